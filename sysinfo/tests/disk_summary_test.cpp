// The floppy text read from CMOS.DAT and the hard disk megabytes.
#include "sysinfo/disk_summary.h"

#include <gtest/gtest.h>

#include "core/records.h"
#include "platform/fake_file_system.h"

namespace qvl::testing {
namespace {

class DiskSummaryTest : public ::testing::Test {
 protected:
  // Needed before the tests write records into the fake file system.
  void SetUp() override { ASSERT_TRUE(RegisterRecordTypes()); }
  platform::FakeFileSystem files;
};

TEST_F(DiskSummaryTest, FloppiesComeFromTheCmosRecord) {
  // No file exists yet, which gives the same text as an unusable one.
  EXPECT_EQ(DescribeFloppyDisks(files), "Unknown");
  // Fills only the fifth and sixth arguments, the two floppy sizes, which the text joins with a
  // comma.
  TCmosRecord cmos("", "", "", "", "1.44MB", "1.2MB", "", "", "", "", "", "", "", "", "", "", "");
  ASSERT_EQ(WriteRecordFile(files, "CMOS.DAT", cmos), platform::DosError::None);
  EXPECT_EQ(DescribeFloppyDisks(files), "1.44MB, 1.2MB");
}

// A file that holds no CMOS record is left where it is and tells nothing.
TEST_F(DiskSummaryTest, AFileWithoutTheRecordGivesUnknown) {
  files.PutFile("CMOS.DAT", "not a record");
  EXPECT_EQ(DescribeFloppyDisks(files), "Unknown");
  EXPECT_EQ(files.Contents("CMOS.DAT"), "not a record");
  // A well-formed record of another type must be refused just like bytes that are no record.
  TSysInfoRecord other("", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "");
  ASSERT_EQ(WriteRecordFile(files, "CMOS.DAT", other), platform::DosError::None);
  EXPECT_EQ(DescribeFloppyDisks(files), "Unknown");
}

TEST(DiskSummary, HardDiskMegabytesAreRoundedUp) {
  struct Row {
    uint64_t bytes;
    std::string_view expected;
  };
  // A megabyte is 1,000,000 bytes here, and one byte more starts the next: 40,000,001 gives 41MB.
  // The last row exceeds 32 bits and must not be cut off: 2,000,398.9 becomes 2000399.
  const Row rows[] = {
      {0, "0MB"},
      {1, "1MB"},
      {40'000'000, "40MB"},
      {40'000'001, "41MB"},
      {4'294'967'295, "4295MB"},
      {2'000'398'934'016, "2000399MB"},
  };
  for (const Row& row : rows) EXPECT_EQ(DescribeHardDisks(row.bytes), row.expected) << row.bytes;
}

}  // namespace
}  // namespace qvl::testing
