// The record files and the stamped copy on the host's real file system, in a fresh temporary
// directory per test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/file_helpers.h"
#include "core/records.h"
#include "core/tests/test_support.h"
#include "platform/host_file_system.h"

namespace qvl {
namespace {

class HostFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::RegisterAllTypes();
    // mkdtemp writes the unique name over the six X characters, so it needs a string it can
    // modify.
    std::string pattern = (std::filesystem::temp_directory_path() / "qvl-core-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Drive C and the starting directory both lead to the temporary directory, so "C:\QVLMGR.DAT"
    // and "QVLMGR.DAT" name the same file.
    files_ = std::make_unique<platform::HostFileSystem>(
        std::map<char, std::string>{{'C', root_.string()}}, root_.string());
  }
  void TearDown() override {
    files_.reset();
    std::error_code ignored;
    // Gives the owner full access to the directory again, as removal needs it. Errors go to a
    // variable so that cleaning up does not throw.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root_, ignored);
  }

  // Counts everything in the directory through the host, including names that the DOS-style file
  // system might not list.
  size_t EntriesInRoot() {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(root_),
                                             std::filesystem::directory_iterator()));
  }

  std::filesystem::path root_;
  std::unique_ptr<platform::HostFileSystem> files_;
};

TEST_F(HostFilesTest, RecordFileRoundTripReplacesTheFileWhole) {
  TConfigList list;
  for (const char* d : {"One", "Two", "Three"}) {
    list.Insert(std::make_unique<TConfigEntry>(d, "F", 0, 1, "", "", ""));
  }
  ASSERT_EQ(WriteRecordFile(*files_, "C:\\QVLMGR.DAT", list), platform::DosError::None);
  // 8 bytes of header and three entries of 193 make 587; with one entry freed, 394 are left. The
  // second write must therefore shorten the file.
  EXPECT_EQ(std::filesystem::file_size(root_ / "QVLMGR.DAT"), 587u);
  list.AtFree(0);
  ASSERT_EQ(WriteRecordFile(*files_, "QVLMGR.DAT", list), platform::DosError::None);
  EXPECT_EQ(std::filesystem::file_size(root_ / "QVLMGR.DAT"), 394u);
  // The work of replacing the file must leave nothing else behind.
  EXPECT_EQ(EntriesInRoot(), 1u);

  RecordRead<TConfigList> read = ReadRecordFileOf<TConfigList>(*files_, "QVLMGR.DAT");
  ASSERT_EQ(read.outcome.status, RecordStatus::Loaded);
  ASSERT_EQ(read.record->Count(), 2);
  EXPECT_EQ(read.record->EntryAt(0)->Description(), "Two");
}

TEST_F(HostFilesTest, DamagedRecordIsRenamedBesideIt) {
  // A single byte cannot even hold the type number, which takes two. The temporary stream closes
  // the file at the end of the statement, before it is read.
  std::ofstream(root_ / "QVLMGR.STP", std::ios::binary) << "X";
  RecordRead<TSetupRecord> read = ReadRecordFileOf<TSetupRecord>(*files_, "QVLMGR.STP");
  EXPECT_EQ(read.outcome.status, RecordStatus::Damaged);
  EXPECT_EQ(read.outcome.sideName, "QVLMGR.ST0");
  EXPECT_TRUE(files_->FileExists("QVLMGR.ST0"));
  EXPECT_FALSE(files_->FileExists("QVLMGR.STP"));
}

TEST_F(HostFilesTest, CopyFileKeepsTheStampAndRefusesAReadOnlyTarget) {
  std::ofstream(root_ / "WORK.A", std::ios::binary) << "PATH C:\\DOS\r\n";
  const platform::DosStamp stamp{0x2A21, 0x6000};
  ASSERT_EQ(files_->SetStamp("WORK.A", stamp), platform::DosError::None);
  ASSERT_EQ(CopyFile(*files_, "WORK.A", "AUTOEXEC.BAT"), platform::DosError::None);
  EXPECT_EQ(*files_->GetStamp("AUTOEXEC.BAT"), stamp);
  EXPECT_TRUE(FilesMatch(*files_, "WORK.A", "AUTOEXEC.BAT"));

  // Gives the source new contents, so a copy that went through despite the read-only target would
  // show below.
  std::ofstream(root_ / "WORK.A", std::ios::binary) << "changed\r\n";
  ASSERT_EQ(SetAttribute(*files_, "AUTOEXEC.BAT", platform::kAttrReadOnly),
            platform::DosError::None);
  EXPECT_EQ(CopyFile(*files_, "WORK.A", "AUTOEXEC.BAT"), platform::DosError::AccessDenied);
  ASSERT_EQ(SetAttribute(*files_, "AUTOEXEC.BAT", platform::kAttrArchive),
            platform::DosError::None);
  // Reads through the host's own library, independently of the file system under test.
  std::ifstream copied(root_ / "AUTOEXEC.BAT", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "PATH C:\\DOS\r\n");
  // WORK.A and AUTOEXEC.BAT: the refused copy left no third file.
  EXPECT_EQ(EntriesInRoot(), 2u);
}

}  // namespace
}  // namespace qvl
