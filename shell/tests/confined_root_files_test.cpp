// Start-up and shut-down on a host drive whose root AUTOEXEC.BAT is a link to a file off the
// drive: the file it leads to keeps its bytes and permission bits, the link stays, the user
// is told which root file cannot be reached, and the other root file is protected as usual.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/host_file_system.h"
#include "platform/tests/host_file_bytes.h"
#include "shell/tests/shell_test_support.h"

namespace qvl::testing {
namespace {

namespace fsys = std::filesystem;
using platform::testing::ReadHostFile;

constexpr std::string_view kSecret = "REM outside the drive\r\n";

// stat follows links, so a link's path would give the mode of the file it leads to. The mask drops
// the file type and keeps the permission bits.
mode_t ModeOf(const fsys::path& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// Builds a real directory tree in which C plays the drive and OUTSIDE lies next to it, beyond the
// drive's root. Only the file system is the host's; the clock, console and other services are
// fakes.
class ConfinedRootFilesTest : public ShellTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RegisterStreamTypes());
    std::string pattern = (fsys::temp_directory_path() / "qvl-shell-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so `pattern` has to be a writable string and
    // holds the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    fsys::create_directories(base_ / "C" / "QVLMGR");
    fsys::create_directories(base_ / "OUTSIDE");
    std::ofstream(secret(), std::ios::binary) << kSecret;
    // Sets the mode explicitly, since the umask could have given the new file another one and the
    // tests compare with exactly 0644.
    chmod(secret().c_str(), 0644);
    std::ofstream(base_ / "C" / "CONFIG.SYS", std::ios::binary) << "FILES=40\r\n";
    std::ofstream(base_ / "C" / "QVLMGR" / "DEFAULT.A", std::ios::binary) << "REM  A\r\n";
    std::ofstream(base_ / "C" / "QVLMGR" / "DEFAULT.C", std::ios::binary) << "REM  C\r\n";
    // A relative target is resolved from the link's own directory, so this one climbs out of C
    // into OUTSIDE.
    fsys::create_symlink("../OUTSIDE/SECRET.TXT", base_ / "C" / "AUTOEXEC.BAT");

    host_.emplace(std::map<char, std::string>{{'C', (base_ / "C").string()}},
                  (base_ / "C" / "QVLMGR").string());
    TSetupRecord setup = DefaultSetupRecord();
    // Asks for protected root files, which makes start-up try to change the attributes of both,
    // the linked one included. The record has to be on disk before Init runs.
    setup.SetRootAttribute(1);
    ASSERT_EQ(WriteRecordFile(*host_, kSetupRecordFile, setup), platform::DosError::None);
    services_.emplace(platform::Services{*host_, fake.clock, fake.environment, fake.console,
                                         fake.memory, fake.machine, fake.printer,
                                         fake.machineProbe});
  }
  void TearDown() override {
    ShellTest::TearDown();
    // With an error code remove_all does not throw, so a failed removal cannot fail the test.
    std::error_code ignored;
    fsys::remove_all(base_, ignored);
  }
  fsys::path secret() const { return base_ / "OUTSIDE" / "SECRET.TXT"; }

  fsys::path base_;
  std::optional<platform::HostFileSystem> host_;
  std::optional<platform::Services> services_;
};

TEST_F(ConfinedRootFilesTest, ARootFileLinkedOffTheDriveIsReportedAndLeftAlone) {
  terminal.emplace(80, 25);
  app = std::make_unique<RecordingApp>(*services_, *terminal);
  std::string atStartUp;
  // The message box opens inside Init, so its answer is queued beforehand, ahead of the one for
  // the start-up selection.
  WhenIdle([&] { atStartUp = ScreenText(); }, {tv::kbEnter});
  CloseStartUpSelection();
  app->Init();
  EXPECT_NE(atStartUp.find("Cannot Reach"), std::string::npos) << atStartUp;
  EXPECT_NE(atStartUp.find("C:\\AUTOEXEC.BAT"), std::string::npos) << atStartUp;
  // Protection applied through the link would have taken the write bits away from this file.
  EXPECT_EQ(ModeOf(secret()), 0644u);
  // 0222 covers the write bits of owner, group and others; none may be left.
  EXPECT_EQ(ModeOf(base_ / "C" / "CONFIG.SYS") & 0222, 0u) << "protected as the setup asks";

  std::string atShutDown;
  WhenIdle([&] { atShutDown = ScreenText(); }, {tv::kbEnter});
  Finish();
  EXPECT_NE(atShutDown.find("C:\\AUTOEXEC.BAT"), std::string::npos) << atShutDown;
  // Checked a second time because shut-down deals with the root files again and reports the same
  // one.
  EXPECT_EQ(ModeOf(secret()), 0644u);
  EXPECT_EQ(ReadHostFile(secret()), kSecret);
  // A file written in the link's place would leave the outside file intact and still be wrong, so
  // the link itself is checked too.
  EXPECT_TRUE(fsys::is_symlink(base_ / "C" / "AUTOEXEC.BAT"));
}

}  // namespace
}  // namespace qvl::testing
