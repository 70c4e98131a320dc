// Record files: reading one object, replacing a file as a whole (or only when its bytes
// change), and the typed read that sets damaged files aside.
#include "core/record_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/records.h"
#include "core/side_name.h"
#include "core/tests/test_support.h"
#include "platform/fake_file_system.h"

namespace qvl {
namespace {

using platform::DosError;
using testing::ByteImage;

// Drives the reading and writing of record files against an in-memory file system and compares the
// results with the bytes testing::Stored gives for the same record. The types are registered
// before each test, because a file's first word is a type number that has to lead to a loader.
// Plain reads give an object or null, while typed reads also report an outcome, and among those
// outcomes Damaged is the one that moves the file. Tests that run a table of cases build a new
// file system for each row, so one row's changes cannot reach the next.
class RecordFileTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so RegisterAllTypes has to bear being called again in
  // the same process.
  void SetUp() override { testing::RegisterAllTypes(); }

  // Files in the current directory other than the ones the test put there.
  size_t FileCount() {
    // The whole listing is counted, the test's own files included, so a test that put one file
    // expects 1. A failed listing also counts as 0.
    platform::Result<std::vector<platform::FileInfo>> entries = files_.ListDirectory(".");
    return entries ? entries->size() : 0;
  }

  // Puts the same text into both descriptions and leaves the rest at the defaults. "Work" and
  // "Old" therefore give two valid images of equal length that differ only in those two fields.
  std::string StateBytes(std::string_view description) {
    TConfigState state = DefaultConfigState();
    state.SetActiveDescription(description);
    state.SetCopiedDescription(description);
    return testing::Stored(state);
  }

  platform::FakeFileSystem files_;
};

TEST_F(RecordFileTest, WrittenRecordReadsBack) {
  TConfigState state = DefaultConfigState();
  state.SetCopiedDescription("Work");
  ASSERT_EQ(WriteRecordFile(files_, "QVLMGR.CFG", state), DosError::None);
  EXPECT_EQ(files_.Contents("QVLMGR.CFG"), testing::Stored(state));
  EXPECT_EQ(FileCount(), 1u);  // no temporary file left behind

  std::unique_ptr<tv::TStreamable> object = ReadRecordFile(files_, "QVLMGR.CFG");
  // The object's class is chosen by the number in the file, so the cast is the check that a
  // TConfigState came back. The assertion below it stops the test before a null pointer is used.
  auto* read = dynamic_cast<TConfigState*>(object.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->CopiedDescription(), "Work");
  // This description was not set above, so the default text must come through the file unchanged.
  EXPECT_EQ(read->ActiveDescription(), "Standard Configuration");
}

TEST_F(RecordFileTest, FilesWithoutARecordReadAsNone) {
  // The explicit length is needed because the literal starts with zero bytes, which would
  // otherwise end it at once. The first word, 0, means no object; the bytes 1B 27 behind it are
  // 10011, the number of TConfigState, and must not be taken up instead.
  files_.PutFile("ZERO.DAT", std::string("\0\0\x1B\x27", 4));
  files_.PutFile("ONE.DAT", "\x1B");
  files_.PutFile("EMPTY.DAT", "");
  // This row needs 4321 to stay unregistered; giving the number to a type would change what the
  // row tests.
  files_.PutFile("ALIEN.DAT", ByteImage(10).Word(0, 4321).bytes());
  for (const char* name : {"ZERO.DAT", "ONE.DAT", "EMPTY.DAT", "ALIEN.DAT", "MISSING.DAT"}) {
    // All five cases look alike to the caller of the plain read. Code that must tell a missing
    // file from a damaged one needs ReadRecordFileOf.
    EXPECT_EQ(ReadRecordFile(files_, name), nullptr) << name;
  }
}

TEST_F(RecordFileTest, ARecordCutShortReadsZerosFromTheCrossingFieldOn) {
  // AutoexecCopy starts at offset 94, so 100 bytes hold both descriptions whole and only six bytes
  // of this field. A field that crosses the end reads as empty, not as its first few characters.
  files_.PutFile("QVLMGR.CFG", StateBytes("Work").substr(0, 100));  // ends inside AutoexecCopy
  RecordRead<TConfigState> read = ReadRecordFileOf<TConfigState>(files_, "QVLMGR.CFG");
  // A short record still counts as loaded, because its type number was good and an object could be
  // built. The file is therefore not set aside, as the last two checks confirm.
  ASSERT_EQ(read.outcome.status, RecordStatus::Loaded);
  ASSERT_NE(read.record, nullptr);
  EXPECT_EQ(read.record->ActiveDescription(), "Work");
  EXPECT_EQ(read.record->CopiedDescription(), "Work");
  EXPECT_EQ(read.record->AutoexecCopy(), "");
  EXPECT_EQ(read.record->ConfigCopy(), "");
  // The stored default is 1, so the 0 shows that fields past the cut are zeros and are not filled
  // from the defaults.
  EXPECT_EQ(read.record->ClockFormat(), 0);
  EXPECT_EQ(read.record->ClockUpdateText(), "");
  EXPECT_TRUE(files_.FileExists("QVLMGR.CFG"));
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(RecordFileTest, SavingAShorterListReplacesTheWholeFile) {
  TConfigList list;
  for (const char* d : {"One", "Two", "Three"}) {
    list.Insert(std::make_unique<TConfigEntry>(d, "F", 0, 1, "", "", ""));
  }
  ASSERT_EQ(WriteRecordFile(files_, "QVLMGR.DAT", list), DosError::None);
  // Eight bytes of list header and 193 for each entry: 8 + 3 * 193 = 587, and after one removal 8
  // + 2 * 193 = 394. Writing over the old file without shortening it would leave 587.
  EXPECT_EQ(files_.Contents("QVLMGR.DAT")->size(), 587u);
  // Removes "Two" from the middle, so the read below also shows that the remaining entries keep
  // their order.
  list.AtFree(1);
  ASSERT_EQ(WriteRecordFile(files_, "QVLMGR.DAT", list), DosError::None);
  EXPECT_EQ(files_.Contents("QVLMGR.DAT")->size(), 394u);
  RecordRead<TConfigList> read = ReadRecordFileOf<TConfigList>(files_, "QVLMGR.DAT");
  ASSERT_EQ(read.outcome.status, RecordStatus::Loaded);
  ASSERT_EQ(read.record->Count(), 2);
  EXPECT_EQ(read.record->EntryAt(0)->Description(), "One");
  EXPECT_EQ(read.record->EntryAt(1)->Description(), "Three");
}

TEST_F(RecordFileTest, TypedReadOfAMissingFile) {
  RecordRead<TSetupRecord> read = ReadRecordFileOf<TSetupRecord>(files_, "QVLMGR.STP");
  EXPECT_EQ(read.outcome.status, RecordStatus::Missing);
  EXPECT_EQ(read.record, nullptr);
  // A missing file is an ordinary case with nothing to tell the user, hence the empty message.
  EXPECT_EQ(RecordProblemMessage(read.outcome), "");
  EXPECT_EQ(FileCount(), 0u);
}

TEST_F(RecordFileTest, DamagedFilesAreSetAsideWithTheirBytes) {
  // The rows reach Damaged by different ways: a number that leads to no object, a sound record of
  // a type other than the one asked for, a zero type word, and files too short to hold a type
  // word.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unknown type number", ByteImage(321).Word(0, 777).bytes()},
      {"another record type", testing::Stored(DefaultSetupRecord())},
      {"type number of a framework view", ByteImage(40).Word(0, 1).bytes()},
      {"first word 0", StateBytes("Work").replace(0, 2, std::string(2, '\0'))},
      {"one byte", "\x1B"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    platform::FakeFileSystem files;
    files.PutFile("QVLMGR.CFG", c.bytes);
    // With CF0 taken, the damaged file must go to CF1. The last check of the loop makes sure that
    // the earlier file was not overwritten.
    files.PutFile("QVLMGR.CF0", "an earlier one");
    RecordRead<TConfigState> read = ReadRecordFileOf<TConfigState>(files, "QVLMGR.CFG");
    EXPECT_EQ(read.outcome.status, RecordStatus::Damaged) << c.what;
    EXPECT_EQ(read.record, nullptr) << c.what;
    EXPECT_EQ(read.outcome.fileName, "QVLMGR.CFG") << c.what;
    EXPECT_EQ(read.outcome.sideName, "QVLMGR.CF1") << c.what;
    EXPECT_FALSE(files.FileExists("QVLMGR.CFG")) << c.what;
    // The bytes are kept exactly as they were, so whatever is left in the file can still be looked
    // at.
    EXPECT_EQ(files.Contents("QVLMGR.CF1"), c.bytes) << c.what;
    EXPECT_EQ(files.Contents("QVLMGR.CF0"), "an earlier one") << c.what;
  }
}

TEST_F(RecordFileTest, DamagedMessageNamesBothFiles) {
  files_.PutFile("QVLMGR.CFG", "\x01");
  RecordRead<TConfigState> read = ReadRecordFileOf<TConfigState>(files_, "QVLMGR.CFG");
  ASSERT_EQ(read.outcome.status, RecordStatus::Damaged);
  // Each line of a message opens with \x03 and closes with \r. CF0 is free in this test, so it is
  // the name that appears.
  EXPECT_EQ(RecordProblemMessage(read.outcome),
            "\x03QVLMGR.CFG Is Damaged.\r\x03It Was Kept As QVLMGR.CF0.\r");
}

TEST_F(RecordFileTest, DamagedFileThatCannotBeMovedStaysAndSaysSo) {
  files_.PutFile("QVLMGR.CFG", "\x01");
  // Occupies each name of the series, which leaves SetAside nowhere to move the file.
  for (int i = 0; i < kSideNameCount; ++i) files_.PutFile(SideName("QVLMGR.CFG", i), "");
  RecordRead<TConfigState> read = ReadRecordFileOf<TConfigState>(files_, "QVLMGR.CFG");
  EXPECT_EQ(read.outcome.status, RecordStatus::Damaged);
  // An empty side name is how the outcome tells that the file is still in its place. The status
  // remains Damaged, and the message changes to match.
  EXPECT_EQ(read.outcome.sideName, "");
  EXPECT_EQ(read.outcome.error, DosError::FileExists);
  EXPECT_EQ(files_.Contents("QVLMGR.CFG"), "\x01");
  EXPECT_EQ(RecordProblemMessage(read.outcome),
            "\x03QVLMGR.CFG Is Damaged And Could Not Be Set Aside.\r");
}

TEST_F(RecordFileTest, AFileThatCannotBeOpenedIsUnreadableAndLeftInPlace) {
  files_.PutFile("QVLMGR.CFG", StateBytes("Work"));
  files_.FailOpens("QVLMGR.CFG", 1, DosError::AccessDenied);
  RecordRead<TConfigState> read = ReadRecordFileOf<TConfigState>(files_, "QVLMGR.CFG");
  // A failed open says nothing about the file's bytes, so it is kept apart from Damaged and the
  // file is not renamed. Treating it as damage would move a good configuration away because of a
  // passing error.
  EXPECT_EQ(read.outcome.status, RecordStatus::Unreadable);
  EXPECT_EQ(read.outcome.error, DosError::AccessDenied);
  EXPECT_EQ(read.record, nullptr);
  EXPECT_EQ(files_.Contents("QVLMGR.CFG"), StateBytes("Work"));
  EXPECT_EQ(RecordProblemMessage(read.outcome), "\x03QVLMGR.CFG Cannot Be Read.\r");
}

TEST_F(RecordFileTest, FailedWritesLeaveTheOldFileIntact) {
  const std::string old = StateBytes("Old");
  const TConfigState fresh = DefaultConfigState();
  const struct {
    const char* what;
    // The fault is a function and not a value, because it has to be applied to the file system
    // that the loop creates for its row.
    std::function<void(platform::FakeFileSystem&)> fault;
    DosError error;
  } cases[] = {
      {"disk full", [](platform::FakeFileSystem& f) { f.SetDiskSpaceLimit(f.UsedBytes() + 100); },
       DosError::DiskFull},
      {"replace fails",
       [](platform::FakeFileSystem& f) { f.FailReplaces(1, DosError::WriteFault); },
       DosError::WriteFault},
      {"flush fails", [](platform::FakeFileSystem& f) { f.FailFlushes(1, DosError::WriteFault); },
       DosError::WriteFault},
      {"read-only file",
       [](platform::FakeFileSystem& f) { f.SetAttribute("QVLMGR.CFG", platform::kAttrReadOnly); },
       DosError::AccessDenied},
  };
  for (const auto& c : cases) {
    platform::FakeFileSystem files;
    files.PutFile("QVLMGR.CFG", old);
    // The fault goes in after the old file exists: the disk limit is worked out from the bytes in
    // use, and the read-only attribute needs a file to sit on.
    c.fault(files);
    EXPECT_EQ(WriteRecordFile(files, "QVLMGR.CFG", fresh), c.error) << c.what;
    EXPECT_EQ(files.Contents("QVLMGR.CFG"), old) << c.what;
    platform::Result<std::vector<platform::FileInfo>> entries = files.ListDirectory(".");
    ASSERT_TRUE(entries.ok());
    // One entry means that only the old file is there and that the failed write removed any file
    // it had begun.
    EXPECT_EQ(entries->size(), 1u) << c.what;
  }
}

TEST_F(RecordFileTest, AnUnregisteredObjectIsNotWritten) {
  // A local class that is given to no registry, so there is no type number to write in front of
  // it.
  class TStranger : public tv::TStreamable {
   public:
    void Store(tv::TStream& stream) const override { stream.WriteWord(1); }
  };
  files_.PutFile("QVLMGR.CFG", "old");
  // The error comes back as a DosError although the file system itself did nothing wrong, so
  // callers have a single kind of result to check.
  EXPECT_EQ(WriteRecordFile(files_, "QVLMGR.CFG", TStranger()), DosError::WriteFault);
  EXPECT_EQ(files_.Contents("QVLMGR.CFG"), "old");
  EXPECT_EQ(FileCount(), 1u);
}

// An unchanged record costs no change at all; any other file is replaced by the record.
TEST_F(RecordFileTest, ChangedRecordWriteSkipsOnlyAFileHoldingTheSameBytes) {
  TConfigState state = DefaultConfigState();
  state.SetCopiedDescription("Work");
  const std::string bytes = testing::Stored(state);
  const struct {
    const char* what;
    // No value means that the file does not exist before the write.
    std::optional<std::string> before;
    bool written;
  } cases[] = {
      {"same bytes", bytes, false},
      {"missing", std::nullopt, true},
      {"other record", StateBytes("Old"), true},
      {"one byte differs", bytes.substr(0, bytes.size() - 1) + "\x01", true},
      {"cut short", bytes.substr(0, bytes.size() - 1), true},
      {"longer", bytes + std::string(1, '\0'), true},
  };
  for (const auto& c : cases) {
    platform::FakeFileSystem files;
    // Files written from here on get this stamp, while the file put below carries {1, 2}. The
    // stamp found at the end thus tells whether the file was replaced.
    files.SetCurrentStamp({0x5A21, 0x6000});
    if (c.before) files.PutFile("QVLMGR.CFG", *c.before, platform::kAttrArchive, {{1, 2}});
    // Taken after PutFile, so that the setup is not counted as a change.
    const int changesBefore = files.changeCount();
    EXPECT_EQ(WriteChangedRecordFile(files, "QVLMGR.CFG", state), DosError::None) << c.what;
    EXPECT_EQ(files.Contents("QVLMGR.CFG"), bytes) << c.what;
    EXPECT_EQ(files.changeCount() != changesBefore, c.written) << c.what;
    const platform::DosStamp expectedStamp =
        c.written ? platform::DosStamp{0x5A21, 0x6000} : platform::DosStamp{1, 2};
    EXPECT_EQ(files.GetStamp("QVLMGR.CFG").value(), expectedStamp) << c.what;
  }
}

TEST_F(RecordFileTest, ChangedRecordWriteStillRefusesAReadOnlyFile) {
  const TConfigState state = DefaultConfigState();
  files_.PutFile("QVLMGR.CFG", testing::Stored(state), platform::kAttrReadOnly);
  // The bytes are already equal and nothing would need writing, yet the call fails. A caller thus
  // learns that the file is read-only whether or not the record changed.
  EXPECT_EQ(WriteChangedRecordFile(files_, "QVLMGR.CFG", state), DosError::AccessDenied);
  EXPECT_EQ(files_.Contents("QVLMGR.CFG"), testing::Stored(state));
}

// Deferred durability does not force the bytes to the device, so a failing flush cannot
// stop it; forced durability reports it and keeps the old file.
TEST_F(RecordFileTest, DeferredWritesDoNotWaitForTheDevice) {
  const std::string old = StateBytes("Old");
  const TConfigState fresh = DefaultConfigState();
  for (const RecordDurability durability : {RecordDurability::Deferred, RecordDurability::Forced}) {
    const bool deferred = durability == RecordDurability::Deferred;
    // Both ways of writing take the durability, so each is run with both settings.
    for (const bool onlyChanged : {false, true}) {
      platform::FakeFileSystem files;
      files.PutFile("QVLMGR.CFG", old);
      files.FailFlushes(1, DosError::WriteFault);
      const DosError written = onlyChanged
                                   ? WriteChangedRecordFile(files, "QVLMGR.CFG", fresh, durability)
                                   : WriteRecordFile(files, "QVLMGR.CFG", fresh, durability);
      EXPECT_EQ(written, deferred ? DosError::None : DosError::WriteFault);
      EXPECT_EQ(files.Contents("QVLMGR.CFG"), deferred ? testing::Stored(fresh) : old);
    }
  }
}

}  // namespace
}  // namespace qvl
