// What only the fake offers: injected faults, direct access and the stamps it takes from
// its clock.
#include "platform/fake_file_system.h"

#include <gtest/gtest.h>

#include "platform/dos_stamp.h"
#include "platform/fake_services.h"
#include "platform/tests/file_system_fixtures.h"

namespace platform::testing {
namespace {

// A view of the text's own bytes, without a copy, so the text must outlive the span.
std::span<const uint8_t> Bytes(std::string_view text) {
  return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The limit covers all files together. The 4 bytes of OTHER.DAT leave 6 of the 10, so the first
// write stores "abcdef" and reports 6 as a success; only a write that can store nothing fails.
TEST(FakeFileSystem, DiskSpaceLimitWritesShortThenFails) {
  FakeFileSystem fs;
  ASSERT_EQ(fs.PutFile("C:\\OTHER.DAT", "1234"), DosError::None);
  fs.SetDiskSpaceLimit(10);
  Result<std::unique_ptr<File>> file = fs.Open("C:\\BIG.DAT", OpenMode::Create);
  ASSERT_TRUE(file);
  EXPECT_EQ((*file)->Write(Bytes("abcdefghij")).value(), 6u);
  EXPECT_EQ((*file)->Write(Bytes("k")).error(), DosError::DiskFull);
  EXPECT_EQ(fs.UsedBytes(), 10u);
  // Overwriting bytes already there needs no new space.
  ASSERT_EQ((*file)->Seek(0), DosError::None);
  EXPECT_EQ((*file)->Write(Bytes("ABC")).value(), 3u);
  EXPECT_EQ(fs.Contents("C:\\BIG.DAT"), "ABCdef");
}

// The fault is kept for the file, not for the spelling of its name: the relative name, the full
// one and the lower-case one all mean the same file.
TEST(FakeFileSystem, InjectedOpenFailuresHitTheNamedFileOnly) {
  FakeFileSystem fs;
  ASSERT_EQ(fs.PutFile("C:\\QVLMGR\\QVLMGR.CFG", "cfg"), DosError::None);
  ASSERT_EQ(fs.PutFile("C:\\QVLMGR\\QVLMGR.STP", "stp"), DosError::None);
  fs.FailOpens("c:\\qvlmgr\\qvlmgr.cfg", 2, DosError::TooManyOpenFiles);
  ASSERT_EQ(fs.ChangeDirectory("C:\\QVLMGR"), DosError::None);
  EXPECT_EQ(fs.Open("QVLMGR.CFG", OpenMode::Read).error(), DosError::TooManyOpenFiles);
  // Opening another file neither fails nor uses up one of the two failures.
  EXPECT_TRUE(fs.Open("QVLMGR.STP", OpenMode::Read));
  EXPECT_EQ(fs.Open("C:\\QVLMGR\\QVLMGR.CFG", OpenMode::Write).error(), DosError::TooManyOpenFiles);
  // Both failures are spent, so the third attempt gets through.
  EXPECT_TRUE(fs.Open("QVLMGR.CFG", OpenMode::Read));
}

TEST(FakeFileSystem, InjectedFlushAndReplaceFailuresAreCountedDown) {
  FakeFileSystem fs;
  ASSERT_EQ(fs.PutFile("C:\\A", "a"), DosError::None);
  ASSERT_EQ(fs.PutFile("C:\\B", "b"), DosError::None);
  fs.FailFlushes(1, DosError::WriteFault);
  fs.FailReplaces(1, DosError::AccessDenied);
  Result<std::unique_ptr<File>> file = fs.Open("C:\\A", OpenMode::Write);
  ASSERT_TRUE(file);
  // The count of 1 covers just this flush; the next one succeeds on the same open file.
  EXPECT_EQ((*file)->Flush(), DosError::WriteFault);
  EXPECT_EQ((*file)->Flush(), DosError::None);
  EXPECT_EQ(fs.Replace("C:\\A", "C:\\B"), DosError::AccessDenied);
  // A replace that fails must leave the target's contents alone.
  EXPECT_EQ(fs.Contents("C:\\B"), "b");
  EXPECT_EQ(fs.Replace("C:\\A", "C:\\B"), DosError::None);
  EXPECT_EQ(fs.Contents("C:\\B"), "a");
}

TEST(FakeFileSystem, DirectAccessPutsFilesWithAttributeAndStamp) {
  FakeFileSystem fs;
  const DosStamp stamp = PackDosStamp({1994, 6, 1, 0, 12, 0, 0, 0});
  // PutFile makes the missing directory C:\DOS on the way, and gives the file its attribute and
  // stamp at once.
  ASSERT_EQ(fs.PutFile("C:\\DOS\\README.TXT", "text", kAttrReadOnly, stamp), DosError::None);
  EXPECT_TRUE(fs.DirectoryExists("C:\\DOS"));
  EXPECT_EQ(fs.GetAttribute("C:\\DOS\\README.TXT").value(), kAttrReadOnly);
  EXPECT_EQ(fs.GetStamp("C:\\DOS\\README.TXT").value(), stamp);
  EXPECT_EQ(fs.Contents("c:\\dos\\readme.txt"), "text");
  // A directory has no contents, so the answer is nullopt and not an empty string.
  EXPECT_EQ(fs.Contents("C:\\DOS"), std::nullopt);
  // Missing directories are made, but a missing drive is an error.
  EXPECT_EQ(fs.PutFile("E:\\X", "x"), DosError::InvalidDrive);
  ASSERT_EQ(fs.PutDirectory("C:\\A\\B"), DosError::None);
  EXPECT_TRUE(fs.DirectoryExists("C:\\A\\B"));
}

// An open file keeps its contents after its name is deleted, and it is counted until the File
// object is destroyed, here at the end of the inner scope.
TEST(FakeFileSystem, OpenFilesAreCountedAndSurviveDeletion) {
  FakeFileSystem fs;
  ASSERT_EQ(fs.PutFile("C:\\A", "contents"), DosError::None);
  {
    Result<std::unique_ptr<File>> file = fs.Open("C:\\A", OpenMode::Read);
    ASSERT_TRUE(file);
    EXPECT_EQ(fs.openFileCount(), 1);
    ASSERT_EQ(fs.Delete("C:\\A"), DosError::None);
    uint8_t buffer[16];
    // The buffer has room for 16 bytes, but the deleted file still yields just its 8.
    EXPECT_EQ((*file)->Read(buffer).value(), 8u);
  }
  EXPECT_EQ(fs.openFileCount(), 0);
  EXPECT_FALSE(fs.FileExists("C:\\A"));
}

TEST(FakeFileSystem, WrittenFilesTakeTheirStampFromTheClock) {
  FakeServices fake;
  // The clock must be set before the write, as that is when the stamp is taken. Its odd second,
  // 31, is stored as 30.
  fake.clock.SetNow({1995, 3, 4, 0, 10, 20, 31, 0});
  ASSERT_EQ(WriteWholeFile(fake.files, "C:\\NEW.TXT", "x"), DosError::None);
  EXPECT_EQ(fake.files.GetStamp("C:\\NEW.TXT").value(),
            PackDosStamp({1995, 3, 4, 0, 10, 20, 30, 0}));
  fake.files.SyncAll();
  EXPECT_EQ(fake.files.syncCount(), 1);
}

TEST(FakeFileSystem, DirectoryCannotMoveBelowItself) {
  FakeFileSystem fs;
  ASSERT_EQ(fs.PutDirectory("C:\\A\\B"), DosError::None);
  // Moving A below its own subdirectory would cut both off from the root, so it is refused and the
  // tree stays as it was.
  EXPECT_EQ(fs.Rename("C:\\A", "C:\\A\\B\\C"), DosError::AccessDenied);
  EXPECT_TRUE(fs.DirectoryExists("C:\\A\\B"));
}

// Crash points: every kind of change counts, and after the stop nothing changes while reads
// go on.
TEST(FakeFileSystem, AStoppedDiskRefusesEveryChangeAndKeepsWhatWasThere) {
  FakeFileSystem fs;
  ASSERT_EQ(fs.PutFile("C:\\A.TXT", "a"), DosError::None);
  ASSERT_EQ(fs.PutFile("C:\\B.TXT", "b"), DosError::None);
  Result<std::unique_ptr<File>> open = fs.Open("C:\\B.TXT", OpenMode::Write);
  ASSERT_TRUE(open);
  // The two PutFile calls are not counted either, so the limit below applies to the test's own
  // changes.
  EXPECT_EQ(fs.changeCount(), 0);  // opening to write changes nothing yet
  // Lets two changes through, the attribute and the rename; whatever would change the disk after
  // them is refused.
  fs.StopAfterChanges(2);
  EXPECT_EQ(fs.SetAttribute("C:\\A.TXT", kAttrReadOnly), DosError::None);
  EXPECT_EQ(fs.Rename("C:\\B.TXT", "C:\\C.TXT"), DosError::None);
  EXPECT_FALSE(fs.stopped());  // nothing refused yet

  std::string temporary;
  // A file opened before the stop is refused as well, not just calls that start from a name.
  EXPECT_EQ((*open)->Write(Bytes("x")).error(), DosError::WriteFault);
  EXPECT_EQ(fs.Open("C:\\NEW.TXT", OpenMode::Create).error(), DosError::WriteFault);
  EXPECT_EQ(fs.CreateTemporaryBeside("C:\\A.TXT", temporary).error(), DosError::WriteFault);
  EXPECT_EQ(fs.SetAttribute("C:\\A.TXT", kAttrArchive), DosError::WriteFault);
  EXPECT_EQ(fs.SetStamp("C:\\A.TXT", DosStamp{0x2821, 0}), DosError::WriteFault);
  EXPECT_EQ(fs.Rename("C:\\C.TXT", "C:\\D.TXT"), DosError::WriteFault);
  EXPECT_EQ(fs.Replace("C:\\C.TXT", "C:\\A.TXT"), DosError::WriteFault);
  EXPECT_EQ(fs.Delete("C:\\C.TXT"), DosError::WriteFault);
  EXPECT_EQ(fs.MakeDirectory("C:\\SUB"), DosError::WriteFault);
  EXPECT_TRUE(fs.stopped());
  // Refused attempts count too: 2 changes made and 9 refused.
  EXPECT_EQ(fs.changeCount(), 11);
  EXPECT_EQ(EntryNames(fs, "C:\\"), (std::vector<std::string>{"A.TXT", "C.TXT"}));
  EXPECT_EQ(fs.Contents("C:\\C.TXT"), "b");
  // Still the value set before the stop; the refused change to kAttrArchive left no trace.
  EXPECT_EQ(fs.GetAttribute("C:\\A.TXT").value(), kAttrReadOnly);

  // Clears the stopped state and lets changes through again, so a test can go on as after a
  // restart, with the files as the stop left them.
  fs.Resume();
  EXPECT_FALSE(fs.stopped());
  EXPECT_EQ(fs.Delete("C:\\C.TXT"), DosError::None);
  // A limit of 0 refuses the very next change.
  fs.StopAfterChanges(0);
  EXPECT_EQ(fs.Delete("C:\\A.TXT"), DosError::WriteFault);
}

TEST(FakeFileSystem, KeepsNoSecondNames) {
  FakeFileSystem fs;
  ASSERT_EQ(fs.PutFile("C:\\A.TXT", "a"), DosError::None);
  // Link always fails here, so code that wants a second name must be able to fall back on a copy.
  // The refusal must not leave an entry under the new name.
  EXPECT_EQ(fs.Link("C:\\A.TXT", "C:\\A.BAK"), DosError::AccessDenied);
  EXPECT_FALSE(fs.FileExists("C:\\A.BAK"));
}

}  // namespace
}  // namespace platform::testing
