// Reading a file whole: every byte across many read blocks, the open error for a missing
// file, and the early stop past the limit a caller gives.
#include "platform/file_bytes.h"

#include <gtest/gtest.h>

#include "platform/tests/file_system_fixtures.h"

namespace platform::testing {
namespace {

TEST(ReadFileBytes, ReadsEveryByteOrTellsWhyNot) {
  FakeDrives drives;
  std::string contents(10'000, 'x');
  contents[9'999] = '\x1a';
  ASSERT_EQ(WriteWholeFile(drives.files(), "C:\\BIG.TXT", contents), DosError::None);
  Result<std::string> read = ReadFileBytes(drives.files(), "C:\\BIG.TXT");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(*read, contents);
  EXPECT_EQ(ReadFileBytes(drives.files(), "C:\\NONE.TXT").error(), DosError::FileNotFound);
}

TEST(ReadFileBytes, StopsOnceMoreThanTheLimitIsIn) {
  FakeDrives drives;
  ASSERT_EQ(WriteWholeFile(drives.files(), "C:\\BIG.TXT", std::string(20'000, 'x')),
            DosError::None);
  Result<std::string> read = ReadFileBytes(drives.files(), "C:\\BIG.TXT", 100);
  ASSERT_TRUE(read.ok());
  EXPECT_GT(read->size(), 100u);
  EXPECT_LT(read->size(), 20'000u);
}

}  // namespace
}  // namespace platform::testing
