// Backups that leave the file in place: the old bytes and stamp under the backup name, an
// older backup replaced, the file itself never touched, on both file systems (the host's
// makes a second name, the fake a copy).
#include "platform/backup_copy.h"

#include <gtest/gtest.h>

#include "platform/tests/file_system_fixtures.h"

namespace platform::testing {
namespace {

constexpr DosStamp kOldStamp{0x2A21, 0x6000};

template <class Drives>
class BackupCopyTest : public ::testing::Test {
 protected:
  FileSystem& fs() { return drives_.files(); }
  void Write(std::string_view name, std::string_view contents) {
    ASSERT_EQ(WriteWholeFile(fs(), name, contents), DosError::None) << name;
  }
  Drives drives_;
};

using Implementations = ::testing::Types<HostDrives, FakeDrives>;
TYPED_TEST_SUITE(BackupCopyTest, Implementations);

TYPED_TEST(BackupCopyTest, BackupHoldsTheOldBytesAndStampAndTheFileStays) {
  FileSystem& fs = this->fs();
  this->Write("C:\\EDIT.TXT", std::string(5000, 'o'));
  ASSERT_EQ(fs.SetStamp("C:\\EDIT.TXT", kOldStamp), DosError::None);
  this->Write("C:\\EDIT.BAK", "older backup");
  ASSERT_EQ(MakeBackupCopy(fs, "C:\\EDIT.TXT", "C:\\EDIT.BAK"), DosError::None);
  EXPECT_EQ(ReadWholeFile(fs, "C:\\EDIT.BAK"), std::string(5000, 'o'));
  EXPECT_EQ(fs.GetStamp("C:\\EDIT.BAK").value(), kOldStamp);
  EXPECT_EQ(ReadWholeFile(fs, "C:\\EDIT.TXT"), std::string(5000, 'o'));

  // The file replaced afterwards, as a save does, leaves the backup as it was.
  this->Write("C:\\NEW.TMP", "new");
  ASSERT_EQ(fs.Replace("C:\\NEW.TMP", "C:\\EDIT.TXT"), DosError::None);
  EXPECT_EQ(ReadWholeFile(fs, "C:\\EDIT.BAK"), std::string(5000, 'o'));
  EXPECT_EQ(EntryNames(fs, "C:\\"), (std::vector<std::string>{"EDIT.BAK", "EDIT.TXT"}));
}

TYPED_TEST(BackupCopyTest, AReadOnlyOlderBackupOrAMissingFileIsReported) {
  FileSystem& fs = this->fs();
  this->Write("C:\\EDIT.TXT", "now");
  this->Write("C:\\EDIT.BAK", "kept");
  ASSERT_EQ(fs.SetAttribute("C:\\EDIT.BAK", kAttrReadOnly), DosError::None);
  EXPECT_EQ(MakeBackupCopy(fs, "C:\\EDIT.TXT", "C:\\EDIT.BAK"), DosError::AccessDenied);
  EXPECT_EQ(ReadWholeFile(fs, "C:\\EDIT.BAK"), "kept");
  EXPECT_EQ(MakeBackupCopy(fs, "C:\\NONE.TXT", "C:\\NONE.BAK"), DosError::FileNotFound);
  EXPECT_FALSE(fs.FileExists("C:\\NONE.BAK"));
}

TEST(BackupCopy, AFullDiskLeavesNoHalfBackupAndTheFileWhole) {
  FakeFileSystem fs;
  ASSERT_EQ(fs.PutFile("C:\\EDIT.TXT", std::string(3000, 'o')), DosError::None);
  fs.SetDiskSpaceLimit(4000);
  EXPECT_EQ(MakeBackupCopy(fs, "C:\\EDIT.TXT", "C:\\EDIT.BAK"), DosError::DiskFull);
  EXPECT_EQ(EntryNames(fs, "C:\\"), std::vector<std::string>{"EDIT.TXT"});
  EXPECT_EQ(fs.Contents("C:\\EDIT.TXT"), std::string(3000, 'o'));
}

}  // namespace
}  // namespace platform::testing
