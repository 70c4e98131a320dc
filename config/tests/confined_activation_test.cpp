// Activation on a host drive whose links lead off it: a configuration file, the boot drive's
// directory or a root file that is such a link makes the activation stop with a message
// naming that file, and the file outside the drive is neither read into the root nor
// changed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "config/activation.h"
#include "config/tests/activation_fixture.h"
#include "platform/tests/host_file_bytes.h"

namespace qvl {
namespace {

namespace fsys = std::filesystem;
using platform::testing::ReadHostFile;

constexpr std::string_view kSecret = "REM outside the drive\r\n";

struct LinkCase {
  const char* name;
  const char* bootDrive;
  const char* link;    // below the drive's host root
  const char* target;  // below the temporary directory
  const char* named;   // the file the message names
};

void PrintTo(const LinkCase& c, std::ostream* out) {
  *out << c.name;
}

class ConfinedActivationTest : public testing::ActivationFixture,
                               public ::testing::WithParamInterface<LinkCase> {
 protected:
  void SetUp() override {
    Prepare(testing::Drives::Host);
    outside_ = hostBase / "OUTSIDE";
    fsys::create_directories(outside_);
    std::ofstream(outside_ / "SECRET.TXT", std::ios::binary) << kSecret;
    chmod((outside_ / "SECRET.TXT").c_str(), 0644);
  }
  fsys::perms SecretPermissions() const {
    return fsys::status(outside_ / "SECRET.TXT").permissions();
  }
  std::vector<std::string> OutsideEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fsys::directory_iterator(outside_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  fsys::path outside_;
};

TEST_P(ConfinedActivationTest, StopsWithTheFileNamedAndLeavesTheOutsideAlone) {
  const LinkCase& c = GetParam();
  PutSetup(c.bootDrive, "", kRootFilesProtected);
  const TConfigEntry& work = MakeConfig("Work", "WORK");
  const fsys::path link = hostBase / "C" / c.link;
  fsys::remove(link);
  fsys::create_symlink(hostBase / c.target, link);
  const fsys::perms before = SecretPermissions();

  TSetupRecord setup = ReadSetup();
  AnswerBoxes(1);
  EXPECT_FALSE(ActivateConfig(services(), setup, work));

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(c.named), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("Access denied."), std::string::npos) << boxes[0].text;
  EXPECT_EQ(ReadHostFile(outside_ / "SECRET.TXT"), kSecret);
  EXPECT_EQ(SecretPermissions(), before);
  EXPECT_EQ(OutsideEntries(), std::vector<std::string>{"SECRET.TXT"});
  EXPECT_TRUE(fsys::is_symlink(link));
  EXPECT_NE(Contents(testing::kRootConfigSys), Contents("WORK.C"));
}

INSTANTIATE_TEST_SUITE_P(
    Links, ConfinedActivationTest,
    ::testing::Values(
        LinkCase{"ConfigurationFile", "C:\\", "QVLMGR/WORK.A", "OUTSIDE/SECRET.TXT", "WORK.A"},
        LinkCase{"BootDriveDirectory", "C:\\OUT\\", "OUT", "OUTSIDE", "C:\\OUT\\AUTOEXEC.BAT"},
        LinkCase{"RootFile", "C:\\", "AUTOEXEC.BAT", "OUTSIDE/SECRET.TXT", "C:\\AUTOEXEC.BAT"}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qvl
