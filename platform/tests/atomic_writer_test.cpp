/*
 * Checks that a file being rewritten holds either its old contents or its complete new ones, and
 * that no temporary file is left in its directory. The typed tests run the same steps against the
 * host's drives and the fake's: begin a writer, write through its file, then commit it or let it
 * go out of scope. The fault tests use the fake alone, because they arm a failure before the
 * writer begins. Directory listings are compared after the writer has finished, so that a leftover
 * file shows as an extra entry.
 */
#include "platform/atomic_writer.h"

#include <gtest/gtest.h>

#include "platform/tests/file_system_fixtures.h"

namespace platform::testing {
namespace {

// Reports only a write that fails outright. A write the disk cuts short still returns None, since
// the count is not compared with the text's size.
DosError WriteText(File& file, std::string_view text) {
  Result<size_t> written =
      file.Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  return written ? DosError::None : written.error();
}

// Each test gets fresh drives. The fixture depends on a template parameter, so the test bodies
// must reach its members through this->.
template <class Drives>
class AtomicWriterTest : public ::testing::Test {
 protected:
  // Leaves exactly one entry in the directory, which the later listings count on: a name besides
  // QVLMGR.CFG is one the test itself made or a leftover.
  void SetUp() override {
    ASSERT_EQ(fs().MakeDirectory("C:\\QVLMGR"), DosError::None);
    ASSERT_EQ(WriteWholeFile(fs(), "C:\\QVLMGR\\QVLMGR.CFG", "old"), DosError::None);
  }
  FileSystem& fs() { return drives_.files(); }

  Drives drives_;
};

using Implementations = ::testing::Types<HostDrives, FakeDrives>;
TYPED_TEST_SUITE(AtomicWriterTest, Implementations);

TYPED_TEST(AtomicWriterTest, CommitReplacesTheTarget) {
  Result<AtomicWriter> writer = AtomicWriter::Begin(this->fs(), "C:\\QVLMGR\\QVLMGR.CFG");
  ASSERT_TRUE(writer);
  ASSERT_EQ(WriteText(writer->file(), "new contents"), DosError::None);
  // Until Commit the new bytes are only in the temporary file, so a reader of the target still
  // sees the old ones.
  EXPECT_EQ(ReadWholeFile(this->fs(), "C:\\QVLMGR\\QVLMGR.CFG"), "old");
  EXPECT_EQ(writer->Commit(), DosError::None);
  EXPECT_EQ(ReadWholeFile(this->fs(), "C:\\QVLMGR\\QVLMGR.CFG"), "new contents");
  EXPECT_EQ(EntryNames(this->fs(), "C:\\QVLMGR"), std::vector<std::string>{"QVLMGR.CFG"});
}

TYPED_TEST(AtomicWriterTest, AbandonedWriterLeavesTargetAndNoTemporaryFile) {
  {
    Result<AtomicWriter> writer = AtomicWriter::Begin(this->fs(), "C:\\QVLMGR\\QVLMGR.CFG");
    ASSERT_TRUE(writer);
    ASSERT_EQ(WriteText(writer->file(), "half"), DosError::None);
    // The target and the temporary file; without this check the test could pass with a writer that
    // never made one.
    EXPECT_EQ(EntryNames(this->fs(), "C:\\QVLMGR").size(), 2u);
  }
  EXPECT_EQ(ReadWholeFile(this->fs(), "C:\\QVLMGR\\QVLMGR.CFG"), "old");
  EXPECT_EQ(EntryNames(this->fs(), "C:\\QVLMGR"), std::vector<std::string>{"QVLMGR.CFG"});
}

TYPED_TEST(AtomicWriterTest, ReadOnlyTargetIsRefused) {
  ASSERT_EQ(this->fs().SetAttribute("C:\\QVLMGR\\QVLMGR.CFG", kAttrReadOnly), DosError::None);
  Result<AtomicWriter> writer = AtomicWriter::Begin(this->fs(), "C:\\QVLMGR\\QVLMGR.CFG");
  // The refusal has to come from Begin, before the caller writes anything, and must leave no
  // temporary file.
  EXPECT_EQ(writer.error(), DosError::AccessDenied);
  EXPECT_EQ(EntryNames(this->fs(), "C:\\QVLMGR"), std::vector<std::string>{"QVLMGR.CFG"});
}

TYPED_TEST(AtomicWriterTest, DirectoryInTheTargetsPlaceIsRefused) {
  ASSERT_EQ(this->fs().MakeDirectory("C:\\QVLMGR\\SUB.CFG"), DosError::None);
  // The lower-case name must find SUB.CFG, as DOS names compare without case.
  Result<AtomicWriter> writer = AtomicWriter::Begin(this->fs(), "c:\\qvlmgr\\sub.cfg");
  EXPECT_EQ(writer.error(), DosError::AccessDenied);
  EXPECT_EQ(EntryNames(this->fs(), "C:\\QVLMGR"),
            (std::vector<std::string>{"QVLMGR.CFG", "SUB.CFG"}));
}

TYPED_TEST(AtomicWriterTest, NewTargetIsCreatedAndMovedWriterStillCommits) {
  Result<AtomicWriter> begun = AtomicWriter::Begin(this->fs(), "C:\\QVLMGR\\QVLMGR.STP");
  ASSERT_TRUE(begun);
  // The moved-from writer in begun lives to the end of the test, so its destructor must not
  // disturb the file that now belongs to writer.
  AtomicWriter writer = std::move(*begun);
  ASSERT_EQ(WriteText(writer.file(), "setup"), DosError::None);
  EXPECT_EQ(writer.Commit(), DosError::None);
  EXPECT_EQ(ReadWholeFile(this->fs(), "C:\\QVLMGR\\QVLMGR.STP"), "setup");
  // Commit closes the file: even a write of no bytes then gets InvalidHandle.
  EXPECT_EQ(writer.file().Write(std::span<const uint8_t>()).error(), DosError::InvalidHandle);
  EXPECT_EQ(EntryNames(this->fs(), "C:\\QVLMGR").size(), 2u);
}

TYPED_TEST(AtomicWriterTest, MissingDirectoryIsReported) {
  EXPECT_EQ(AtomicWriter::Begin(this->fs(), "C:\\NODIR\\X.CFG").error(), DosError::PathNotFound);
  EXPECT_EQ(AtomicWriter::Begin(this->fs(), "E:\\X.CFG").error(), DosError::InvalidDrive);
}

// Faults the host cannot be made to show on demand, injected into the fake.
struct FaultCase {
  // Becomes part of the test's name, so it must be unique among the cases and made of letters,
  // digits or underscores.
  const char* what;
  // A plain function pointer, so the lambdas given for it cannot capture anything.
  void (*inject)(FakeFileSystem&);
  DosError expected;
};

class AtomicWriterFaultTest : public ::testing::TestWithParam<FaultCase> {};

// The writer has its own scope so that its destructor has run before the directory and the open
// file count are examined.
TEST_P(AtomicWriterFaultTest, FailedCommitKeepsTargetAndRemovesTemporaryFile) {
  FakeFileSystem fs;
  ASSERT_EQ(fs.PutFile("C:\\QVLMGR\\QVLMGR.DAT", "old list"), DosError::None);
  GetParam().inject(fs);
  {
    Result<AtomicWriter> writer = AtomicWriter::Begin(fs, "C:\\QVLMGR\\QVLMGR.DAT");
    ASSERT_TRUE(writer);
    // The result is ignored because it differs by case. With a limit of 20, the 8 bytes of the old
    // list leave 12 for a text of 35; with a limit of 8 nothing fits. Commit has to report the
    // failure either way.
    WriteText(writer->file(), "a new list, longer than the old one");
    EXPECT_EQ(writer->Commit(), GetParam().expected);
    // The flush and replace faults strike only once, so a second attempt would not meet them. The
    // writer must repeat its first outcome instead of trying again.
    EXPECT_EQ(writer->Commit(), GetParam().expected);
  }
  EXPECT_EQ(fs.Contents("C:\\QVLMGR\\QVLMGR.DAT"), "old list");
  EXPECT_EQ(EntryNames(fs, "C:\\QVLMGR"), std::vector<std::string>{"QVLMGR.DAT"});
  EXPECT_EQ(fs.openFileCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AtomicWriterFaultTest,
    ::testing::Values(
        FaultCase{"DiskFull", [](FakeFileSystem& fs) { fs.SetDiskSpaceLimit(20); },
                  DosError::DiskFull},
        FaultCase{"NoSpaceAtAll", [](FakeFileSystem& fs) { fs.SetDiskSpaceLimit(8); },
                  DosError::DiskFull},
        FaultCase{"FlushFails", [](FakeFileSystem& fs) { fs.FailFlushes(1, DosError::WriteFault); },
                  DosError::WriteFault},
        FaultCase{"ReplaceFails",
                  [](FakeFileSystem& fs) { fs.FailReplaces(1, DosError::AccessDenied); },
                  DosError::AccessDenied}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.what; });

// A scratch file is not forced to the device: a flush that would fail is never asked for,
// and the replacement is still whole.
TEST(AtomicWriterDeferred, CommitsWithoutForcingTheContents) {
  FakeFileSystem fs;
  ASSERT_EQ(fs.PutFile("TEMP.$$$", "old report"), DosError::None);
  fs.FailFlushes(1, DosError::WriteFault);
  Result<AtomicWriter> writer =
      AtomicWriter::Begin(fs, "TEMP.$$$", AtomicWriter::Durability::Deferred);
  ASSERT_TRUE(writer);
  ASSERT_EQ(WriteText(writer->file(), "new report"), DosError::None);
  EXPECT_EQ(writer->Commit(), DosError::None);
  EXPECT_EQ(fs.Contents("TEMP.$$$"), "new report");
  // The flush fault is still waiting for a writer that forces its contents.
  Result<AtomicWriter> forced = AtomicWriter::Begin(fs, "TEMP.$$$");
  ASSERT_TRUE(forced);
  EXPECT_EQ(forced->Commit(), DosError::WriteFault);
  // Nothing was written to the forced writer, so a commit that went through would have emptied the
  // file.
  EXPECT_EQ(fs.Contents("TEMP.$$$"), "new report");
}

}  // namespace
}  // namespace platform::testing
