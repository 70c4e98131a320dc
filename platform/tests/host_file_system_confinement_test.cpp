// Symbolic links on a host drive: every name is resolved beneath the drive's root, so a link
// that leads off the drive is refused for reading, writing, attributes and stamps and the
// file it points to is left exactly as it was, while links that stay on the drive keep
// working. Rename and Delete act on a link itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/host_file_system.h"
#include "platform/tests/file_system_fixtures.h"
#include "platform/tests/host_file_bytes.h"

namespace platform::testing {
namespace {

namespace fsys = std::filesystem;

constexpr time_t kOutsideTime = 1'000'000'000;  // 2001-09-09

void MakeHostFile(const std::string& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

// The bytes, permission bits and modification time of a host file, for proving that nothing
// touched it.
struct HostFileState {
  std::string contents;
  mode_t mode = 0;
  time_t modified = 0;
  bool operator==(const HostFileState&) const = default;
};

HostFileState StateOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return {};
  return {ReadHostFile(path), info.st_mode & 07777, info.st_mtime};
}

std::ostream& operator<<(std::ostream& out, const HostFileState& state) {
  return out << "\"" << state.contents << "\" mode " << std::oct << state.mode << std::dec
             << " time " << state.modified;
}

// Drive C (with QVLMGR\GENERIC.C) and, beside it, a directory OUTSIDE holding SECRET.TXT;
// links on C lead to both.
class ConfinementTest : public ::testing::Test {
 protected:
  ConfinementTest()
      : root_(temp_.MakeSubdirectory("C")),
        outside_(temp_.MakeSubdirectory("OUTSIDE")),
        fs_({{'C', root_}}, root_) {
    temp_.MakeSubdirectory("C/QVLMGR");
    MakeHostFile(root_ + "/QVLMGR/GENERIC.C", "FILES=30\r\n");
    MakeHostFile(secret(), "outside");
    chmod(secret().c_str(), 0644);
    const timespec times[2] = {{kOutsideTime, 0}, {kOutsideTime, 0}};
    utimensat(AT_FDCWD, secret().c_str(), times, 0);
  }

  void Link(const std::string& target, const std::string& name) {
    ASSERT_EQ(symlink(target.c_str(), (root_ + "/" + name).c_str()), 0) << name;
  }
  std::string secret() const { return outside_ + "/SECRET.TXT"; }

  TempDir temp_;
  std::string root_;
  std::string outside_;
  HostFileSystem fs_;
};

// Every way a link can lead off the drive: relative or absolute, to a directory or a file,
// directly or by climbing out of a directory, to a file that exists or not.
TEST_F(ConfinementTest, ALinkOffTheDriveIsRefusedForEveryOperationAndTouchesNothing) {
  Link("../OUTSIDE", "OUT");
  Link(outside_, "ABSOUT");
  Link("../OUTSIDE/SECRET.TXT", "AUTOEXEC.BAT");
  Link(secret(), "QVLMGR/DEFAULT.A");
  Link("QVLMGR/../../OUTSIDE", "SNEAK");
  Link("../OUTSIDE/NEW.TXT", "DANGLE.TXT");
  const HostFileState before = StateOf(secret());

  const char* names[] = {
      "C:\\OUT\\SECRET.TXT",   "C:\\ABSOUT\\SECRET.TXT", "C:\\AUTOEXEC.BAT",
      "C:\\QVLMGR\\DEFAULT.A", "C:\\SNEAK\\SECRET.TXT",  "C:\\OUT\\NEW.TXT",
      "C:\\DANGLE.TXT",        "\\OUT\\secret.txt",
  };
  using Operation = std::function<DosError(const std::string&)>;
  const std::pair<const char*, Operation> operations[] = {
      {"open for reading",
       [&](const std::string& n) { return fs_.Open(n, OpenMode::Read).error(); }},
      {"open for writing",
       [&](const std::string& n) { return fs_.Open(n, OpenMode::ReadWrite).error(); }},
      {"create", [&](const std::string& n) { return WriteWholeFile(fs_, n, "written"); }},
      {"stat", [&](const std::string& n) { return fs_.Stat(n).error(); }},
      {"get attribute", [&](const std::string& n) { return fs_.GetAttribute(n).error(); }},
      {"set attribute", [&](const std::string& n) { return fs_.SetAttribute(n, kAttrReadOnly); }},
      {"get stamp", [&](const std::string& n) { return fs_.GetStamp(n).error(); }},
      {"set stamp",
       [&](const std::string& n) {
         return fs_.SetStamp(n, DosStamp{0x2821, 0});
       }},
      {"temporary beside",
       [&](const std::string& n) {
         std::string temporary;
         return fs_.CreateTemporaryBeside(n, temporary).error();
       }},
      {"replace",
       [&](const std::string& n) {
         EXPECT_EQ(WriteWholeFile(fs_, "C:\\NEW.TMP", "replacement"), DosError::None);
         return fs_.Replace("C:\\NEW.TMP", n);
       }},
      {"host path", [&](const std::string& n) { return fs_.HostPath(n).error(); }},
  };
  for (const char* name : names) {
    EXPECT_FALSE(fs_.FileExists(name)) << name;
    for (const auto& [what, operation] : operations) {
      EXPECT_EQ(operation(name), DosError::AccessDenied) << what << " " << name;
    }
  }

  for (const char* directory : {"C:\\OUT", "C:\\ABSOUT\\", "C:\\SNEAK"}) {
    EXPECT_FALSE(fs_.DirectoryExists(directory)) << directory;
    EXPECT_EQ(fs_.ListDirectory(directory).error(), DosError::AccessDenied) << directory;
    EXPECT_EQ(fs_.ChangeDirectory(directory), DosError::AccessDenied) << directory;
    EXPECT_EQ(fs_.MakeDirectory(std::string(directory) + "\\SUB"), DosError::AccessDenied);
  }
  EXPECT_EQ(fs_.CurrentDirectory(), "C:\\");
  EXPECT_EQ(StateOf(secret()), before);
  EXPECT_EQ(EntryNames(fs_, "C:\\OUT\\.."), (std::vector<std::string>{"NEW.TMP", "QVLMGR"}))
      << "links off the drive are not listed";
  std::vector<std::string> outsideEntries;
  for (const auto& entry : fsys::directory_iterator(outside_)) {
    outsideEntries.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(outsideEntries, std::vector<std::string>{"SECRET.TXT"});
}

// Relative and absolute links that stay on the drive, to directories and files, in chains,
// through the drive's own path or the path with its links resolved.
TEST_F(ConfinementTest, LinksThatStayOnTheDriveKeepWorking) {
  Link("QVLMGR", "CFG");
  Link(root_ + "/QVLMGR", "ABSCFG");
  Link(fsys::canonical(root_).string() + "//QVLMGR/", "REALCFG");
  Link("QVLMGR/GENERIC.C", "CONFIG.SYS");
  Link("../CONFIG.SYS", "QVLMGR/UP.C");
  Link("QVLMGR/./../CFG/GENERIC.C", "ROUND.C");

  for (const char* name : {"C:\\CFG\\GENERIC.C", "C:\\ABSCFG\\generic.c", "C:\\REALCFG\\GENERIC.C",
                           "C:\\CONFIG.SYS", "C:\\QVLMGR\\UP.C", "C:\\ROUND.C"}) {
    EXPECT_EQ(ReadWholeFile(fs_, name), "FILES=30\r\n") << name;
    EXPECT_TRUE(fs_.FileExists(name)) << name;
    EXPECT_EQ(fs_.HostPath(name).value(), root_ + "/QVLMGR/GENERIC.C") << name;
  }

  // A replacement built beside the linked name goes where the link leads, and the link
  // stays a link.
  std::string temporary;
  ASSERT_TRUE(fs_.CreateTemporaryBeside("C:\\CONFIG.SYS", temporary).ok());
  EXPECT_TRUE(temporary.starts_with("C:\\QVLMGR\\QV")) << temporary;
  ASSERT_EQ(WriteWholeFile(fs_, temporary, "FILES=40\r\n"), DosError::None);
  ASSERT_EQ(fs_.Replace(temporary, "C:\\CONFIG.SYS"), DosError::None);
  EXPECT_TRUE(fsys::is_symlink(root_ + "/CONFIG.SYS"));
  EXPECT_EQ(ReadHostFile(root_ + "/QVLMGR/GENERIC.C"), "FILES=40\r\n");

  ASSERT_EQ(fs_.SetAttribute("C:\\CONFIG.SYS", kAttrReadOnly), DosError::None);
  EXPECT_EQ(fs_.GetAttribute("C:\\CFG\\GENERIC.C").value(), kAttrReadOnly);
  EXPECT_EQ(fs_.Open("C:\\CONFIG.SYS", OpenMode::Write).error(), DosError::AccessDenied);
  ASSERT_EQ(fs_.SetAttribute("C:\\CONFIG.SYS", kAttrArchive), DosError::None);
  ASSERT_EQ(fs_.SetStamp("C:\\CONFIG.SYS", DosStamp{0x2821, 0x6000}), DosError::None);
  EXPECT_EQ(fs_.GetStamp("C:\\QVLMGR\\GENERIC.C").value(), (DosStamp{0x2821, 0x6000}));

  ASSERT_EQ(fs_.ChangeDirectory("C:\\CFG"), DosError::None);
  EXPECT_EQ(fs_.CurrentDirectory(), "C:\\QVLMGR");
  EXPECT_EQ(EntryNames(fs_, "C:\\"), (std::vector<std::string>{"ABSCFG", "CFG", "CONFIG.SYS",
                                                               "QVLMGR", "REALCFG", "ROUND.C"}));
  Result<std::vector<FileInfo>> listed = fs_.ListDirectory("C:\\");
  ASSERT_TRUE(listed.ok());
  EXPECT_TRUE(listed->at(1).isDirectory);
  EXPECT_EQ(listed->at(2).size, 10u);
}

// A drive mapped through a link of its own: absolute links on it may name either path.
TEST_F(ConfinementTest, ADriveMappedThroughALinkTakesAbsoluteLinksByItsRealPath) {
  const std::string alias = temp_.path() + "/ALIAS";
  ASSERT_EQ(symlink(root_.c_str(), alias.c_str()), 0);
  HostFileSystem aliased({{'C', alias}}, alias);
  Link(root_ + "/QVLMGR/GENERIC.C", "REAL.C");
  Link(alias + "/QVLMGR/GENERIC.C", "ALIASED.C");
  Link(temp_.path() + "/OUTSIDE/SECRET.TXT", "OFF.TXT");
  EXPECT_EQ(ReadWholeFile(aliased, "C:\\REAL.C"), "FILES=30\r\n");
  EXPECT_EQ(ReadWholeFile(aliased, "C:\\ALIASED.C"), "FILES=30\r\n");
  EXPECT_EQ(aliased.Open("C:\\OFF.TXT", OpenMode::Read).error(), DosError::AccessDenied);
}

TEST_F(ConfinementTest, RenameAndDeleteActOnTheLinkItself) {
  Link("../OUTSIDE/SECRET.TXT", "AUTOEXEC.BAT");
  Link("QVLMGR/GENERIC.C", "CONFIG.SYS");
  const HostFileState before = StateOf(secret());

  ASSERT_EQ(fs_.Rename("C:\\CONFIG.SYS", "C:\\CONFIG.OLD"), DosError::None);
  EXPECT_TRUE(fsys::is_symlink(root_ + "/CONFIG.OLD"));
  EXPECT_EQ(ReadWholeFile(fs_, "C:\\CONFIG.OLD"), "FILES=30\r\n");
  EXPECT_EQ(fs_.Rename("C:\\AUTOEXEC.BAT", "C:\\QVLMGR\\AUTOEXEC.OUT"), DosError::None);
  ASSERT_EQ(fs_.Delete("C:\\QVLMGR\\AUTOEXEC.OUT"), DosError::None);
  EXPECT_EQ(StateOf(secret()), before);

  // A link is as protected as the file it leads to.
  chmod((root_ + "/QVLMGR/GENERIC.C").c_str(), 0444);
  EXPECT_EQ(fs_.Delete("C:\\CONFIG.OLD"), DosError::AccessDenied);
  chmod((root_ + "/QVLMGR/GENERIC.C").c_str(), 0644);
  ASSERT_EQ(fs_.Delete("C:\\CONFIG.OLD"), DosError::None);
  EXPECT_FALSE(fsys::is_symlink(root_ + "/CONFIG.OLD"));
  EXPECT_EQ(ReadHostFile(root_ + "/QVLMGR/GENERIC.C"), "FILES=30\r\n");
}

TEST_F(ConfinementTest, LoopsFailAndADanglingLinkOnTheDriveCreatesItsTarget) {
  Link("LOOP.B", "LOOP.A");
  Link("LOOP.A", "LOOP.B");
  Link("QVLMGR/NEW.C", "NEW.LNK");
  EXPECT_EQ(fs_.Open("C:\\LOOP.A", OpenMode::Read).error(), DosError::PathNotFound);
  EXPECT_EQ(fs_.Open("C:\\LOOP.A\\X", OpenMode::Create).error(), DosError::PathNotFound);
  ASSERT_EQ(WriteWholeFile(fs_, "C:\\NEW.LNK", "new"), DosError::None);
  EXPECT_EQ(ReadHostFile(root_ + "/QVLMGR/NEW.C"), "new");
}

// Only regular files are opened, so a pipe on the drive cannot hold the program in open().
TEST_F(ConfinementTest, APipeOnTheDriveIsNotOpened) {
  ASSERT_EQ(mkfifo((root_ + "/PIPE.TXT").c_str(), 0644), 0);
  EXPECT_EQ(fs_.Open("C:\\PIPE.TXT", OpenMode::Read).error(), DosError::AccessDenied);
  EXPECT_EQ(fs_.Open("C:\\PIPE.TXT", OpenMode::Create).error(), DosError::AccessDenied);
  EXPECT_FALSE(fs_.FileExists("C:\\PIPE.TXT"));
}

}  // namespace
}  // namespace platform::testing
