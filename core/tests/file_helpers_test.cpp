// The shared file routines: existence and attributes, the stamped copy, the text copy with a
// header line, and the size-and-stamp comparison.
#include "core/file_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/fake_file_system.h"

namespace qvl {
namespace {

using platform::DosError;
using platform::DosStamp;
using platform::FakeFileSystem;

constexpr DosStamp kSourceStamp{0x2A21, 0x6000};  // 2001-01-01 12:00:00
// One day later than kSourceStamp: the low five bits of the date word hold the day.
constexpr DosStamp kOtherStamp{0x2A22, 0x6000};

class FileHelpersTest : public ::testing::Test {
 protected:
  // Makes the current stamp differ from kSourceStamp, so a copy that merely received the time of
  // writing would be noticed.
  void SetUp() override { files_.SetCurrentStamp(kOtherStamp); }

  // Counts the files in the current directory, to show up work files left behind by a copy. A
  // failed listing counts as 0.
  size_t FileCount() {
    platform::Result<std::vector<platform::FileInfo>> entries = files_.ListDirectory(".");
    return entries ? entries->size() : 0;
  }

  FakeFileSystem files_;
};

TEST_F(FileHelpersTest, FileExistsForAnyAttributeButNotForDirectories) {
  files_.PutFile("PLAIN.TXT", "x");
  files_.PutFile("LOCKED.TXT", "x", platform::kAttrReadOnly);
  files_.PutDirectory("FOLDER");
  EXPECT_TRUE(FileExists(files_, "PLAIN.TXT"));
  EXPECT_TRUE(FileExists(files_, "LOCKED.TXT"));
  EXPECT_FALSE(FileExists(files_, "FOLDER"));
  EXPECT_FALSE(FileExists(files_, "MISSING.TXT"));
}

// Setting replaces the old attributes instead of adding to them: archive and hidden are both gone
// once read-only is set.
TEST_F(FileHelpersTest, AttributesAreSetAsAWholeWord) {
  files_.PutFile("AUTOEXEC.BAT", "x", platform::kAttrArchive | platform::kAttrHidden);
  EXPECT_EQ(SetAttribute(files_, "AUTOEXEC.BAT", platform::kAttrReadOnly), DosError::None);
  EXPECT_EQ(GetAttribute(files_, "AUTOEXEC.BAT"), platform::kAttrReadOnly);
  EXPECT_EQ(SetAttribute(files_, "AUTOEXEC.BAT", platform::kAttrArchive), DosError::None);
  EXPECT_EQ(GetAttribute(files_, "AUTOEXEC.BAT"), platform::kAttrArchive);
  // A missing file reads as 0, the same as a file with no attribute set, so the result cannot
  // serve as an existence test.
  EXPECT_EQ(GetAttribute(files_, "MISSING.BAT"), 0);
  EXPECT_NE(SetAttribute(files_, "MISSING.BAT", platform::kAttrReadOnly), DosError::None);
  EXPECT_FALSE(files_.FileExists("MISSING.BAT"));
}

TEST_F(FileHelpersTest, CopyFileCopiesEveryByteAndKeepsTheStamp) {
  std::string contents;
  // Since 31 is odd, the low byte runs through all 256 values before repeating. The data therefore
  // holds zeros, line ends and Ctrl-Z, which a copy in text mode would spoil.
  for (int i = 0; i < 5000; ++i) contents += static_cast<char>(i * 31);
  // The second pass copies an empty file over a filled one, so the old contents must be cut off as
  // well.
  for (const std::string& source : {contents, std::string()}) {
    files_.PutFile("SOURCE.A", source, platform::kAttrArchive, kSourceStamp);
    files_.PutFile("TARGET.A", "old contents", platform::kAttrArchive, kOtherStamp);
    ASSERT_EQ(CopyFile(files_, "SOURCE.A", "TARGET.A"), DosError::None);
    EXPECT_EQ(files_.Contents("TARGET.A"), source);
    ASSERT_TRUE(files_.GetStamp("TARGET.A").ok());
    EXPECT_EQ(*files_.GetStamp("TARGET.A"), kSourceStamp);
    EXPECT_EQ(FilesMatch(files_, "SOURCE.A", "TARGET.A"), !source.empty());  // empty never match
    // Source and target only: no work file may remain.
    EXPECT_EQ(FileCount(), 2u);
  }
}

// Every failing copy reports its error and leaves the target as it was.
struct FailingCopy {
  const char* what;
  // Runs after both files are in place and brings about the fault.
  std::function<void(FakeFileSystem&)> arrange;
  DosError error;
};

// The disk-full case leaves 1000 bytes free for a source of 6000, so the copy has to fail
// part-way, whichever routine makes it.
const FailingCopy kFailingCopies[] = {
    {"missing source", [](FakeFileSystem& f) { f.Delete("SOURCE.A"); }, DosError::FileNotFound},
    {"read-only target",
     [](FakeFileSystem& f) { f.SetAttribute("TARGET.A", platform::kAttrReadOnly); },
     DosError::AccessDenied},
    {"disk full", [](FakeFileSystem& f) { f.SetDiskSpaceLimit(f.UsedBytes() + 1000); },
     DosError::DiskFull},
    {"replace fails", [](FakeFileSystem& f) { f.FailReplaces(1, DosError::WriteFault); },
     DosError::WriteFault},
};

class FailingCopyTest : public ::testing::TestWithParam<FailingCopy> {
 protected:
  void SetUp() override {
    std::string source;
    // 100 lines of 58 characters plus CR LF give 6000 bytes. They are proper text lines, so both
    // the plain and the text copy can use them.
    for (int i = 0; i < 100; ++i) source += std::string(58, 's') + "\r\n";
    files_.PutFile("SOURCE.A", source, platform::kAttrArchive, kSourceStamp);
    files_.PutFile("TARGET.A", "old contents", platform::kAttrArchive, kOtherStamp);
    // Comes last because some faults need the files there, such as deleting the source.
    GetParam().arrange(files_);
  }

  void ExpectTargetUntouched() {
    EXPECT_EQ(files_.Contents("TARGET.A"), "old contents");
    EXPECT_EQ(*files_.GetStamp("TARGET.A"), kOtherStamp);
    platform::Result<std::vector<platform::FileInfo>> entries = files_.ListDirectory(".");
    ASSERT_TRUE(entries.ok());
    // Any other name in the directory would be a work file that the failed copy did not remove.
    for (const platform::FileInfo& entry : *entries) {
      EXPECT_TRUE(entry.name == "SOURCE.A" || entry.name == "TARGET.A") << entry.name;
    }
  }

  FakeFileSystem files_;
};

TEST_P(FailingCopyTest, CopyFile) {
  EXPECT_EQ(CopyFile(files_, "SOURCE.A", "TARGET.A"), GetParam().error);
  ExpectTargetUntouched();
}

// The same faults as for CopyFile, so both routines must give the same error and the same
// guarantee about the target.
TEST_P(FailingCopyTest, CopyWithHeader) {
  EXPECT_EQ(CopyWithHeader(files_, "SOURCE.A", "TARGET.A", "REM  X - AUTOEXEC.BAT"),
            GetParam().error);
  ExpectTargetUntouched();
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingCopyTest, ::testing::ValuesIn(kFailingCopies),
                         [](const ::testing::TestParamInfo<FailingCopy>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and the
                           // names must be unique: "disk full" becomes "disk_full".
                           std::string name = info.param.what;
                           for (char& c : name) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can have.
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST_F(FileHelpersTest, CopyWithHeaderLines) {
  const std::string longLine(300, 'L');
  const std::string blockLine(2047, 'B');  // its CR ends one read block, its LF starts the next
  // Expected texts leave out the header line, which is added in the comparison. The literals with
  // Ctrl-Z are split because the letter after \x1A is a hex digit and would otherwise become part
  // of the escape.
  const struct {
    const char* what;
    std::string source;
    std::string expected;
  } cases[] = {
      {"empty source", "", ""},
      {"first line REM dropped", "REM  Old - AUTOEXEC.BAT\r\nPATH C:\\\r\n", "PATH C:\\\r\n"},
      {"REM only on the first line", "ECHO 1\r\nREM keep\r\n", "ECHO 1\r\nREM keep\r\n"},
      {"REMARK begins with REM", "REMARK\r\nX\r\n", "X\r\n"},
      {"lower-case rem kept", "rem lower\r\n", "rem lower\r\n"},
      {"lone REM line without end", "REM", ""},
      {"last line without end", "A\r\nB", "A\r\nB\r\n"},
      {"Ctrl-Z ends the text",
       "A\r\n\x1A"
       "after\r\n",
       "A\r\n"},
      {"Ctrl-Z inside a line",
       "A\x1A"
       "B\r\n",
       "A\r\n"},
      {"LF line ends", "A\nB\n", "A\r\nB\r\n"},
      {"lone CR line ends", "A\rB\r", "A\r\nB\r\n"},
      {"empty lines kept", "\r\n\r\nX\r\n", "\r\n\r\nX\r\n"},
      {"long line cut to 255", longLine + "\r\nNEXT\r\n", std::string(255, 'L') + "\r\nNEXT\r\n"},
      {"CR LF across blocks", blockLine + "\r\nNEXT\r\n", std::string(255, 'B') + "\r\nNEXT\r\n"},
  };
  for (const auto& c : cases) {
    // Replaces the source of the previous case, and WORK.A is likewise overwritten each time, so
    // no text may remain from a longer earlier result.
    files_.PutFile("SOURCE.A", c.source);
    ASSERT_EQ(CopyWithHeader(files_, "SOURCE.A", "WORK.A", "REM  Work - AUTOEXEC.BAT"),
              DosError::None)
        << c.what;
    EXPECT_EQ(files_.Contents("WORK.A"), "REM  Work - AUTOEXEC.BAT\r\n" + c.expected) << c.what;
  }
}

TEST_F(FileHelpersTest, CopyWithHeaderOfALargeFile) {
  std::string source;
  // 2000 lines of 10 to 13 bytes make 24890 bytes. The varying lengths let block boundaries fall
  // at different places within a line.
  for (int i = 0; i < 2000; ++i) source += "SET V" + std::to_string(i) + "=1\r\n";
  files_.PutFile("BIG.C", source);
  ASSERT_EQ(CopyWithHeader(files_, "BIG.C", "COPY.C", "REM  Big - CONFIG.SYS"), DosError::None);
  EXPECT_EQ(files_.Contents("COPY.C"), "REM  Big - CONFIG.SYS\r\n" + source);
}

// Contents are not compared: "12345" and "abcde" match because size and stamp agree. Attributes do
// not count either, but two empty files or a missing one never match.
TEST_F(FileHelpersTest, FilesMatchNeedsSizeAndStampAndSomeBytes) {
  files_.PutFile("A.TXT", "12345", platform::kAttrArchive, kSourceStamp);
  files_.PutFile("SAME.TXT", "abcde", platform::kAttrArchive, kSourceStamp);
  files_.PutFile("LATER.TXT", "12345", platform::kAttrArchive, kOtherStamp);
  files_.PutFile("LONGER.TXT", "123456", platform::kAttrArchive, kSourceStamp);
  files_.PutFile("EMPTY1.TXT", "", platform::kAttrArchive, kSourceStamp);
  files_.PutFile("EMPTY2.TXT", "", platform::kAttrArchive, kSourceStamp);
  files_.PutFile("LOCKED.TXT", "12345", platform::kAttrReadOnly, kSourceStamp);
  const struct {
    const char* first;
    const char* second;
    bool match;
  } cases[] = {
      {"A.TXT", "SAME.TXT", true},         {"A.TXT", "LOCKED.TXT", true},
      {"A.TXT", "LATER.TXT", false},       {"A.TXT", "LONGER.TXT", false},
      {"EMPTY1.TXT", "EMPTY2.TXT", false}, {"MISSING1", "MISSING2", false},
      {"A.TXT", "MISSING1", false},        {"EMPTY1.TXT", "MISSING1", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilesMatch(files_, c.first, c.second), c.match) << c.first << " " << c.second;
  }
}

}  // namespace
}  // namespace qvl
