/*
 * Checks the text of each listed DOS error and the two states of Result.
 */
#include "platform/dos_error.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DosErrorText, EveryErrorHasItsOwnText) {
  // The table is written by hand, so an error added to DosError is not tested until it gets a row
  // here.
  const std::pair<DosError, std::string_view> cases[] = {
      {DosError::None, "No error"},
      {DosError::FileNotFound, "File not found"},
      {DosError::PathNotFound, "Path not found"},
      {DosError::TooManyOpenFiles, "Too many open files"},
      {DosError::AccessDenied, "Access denied"},
      {DosError::InvalidHandle, "Invalid handle"},
      {DosError::InsufficientMemory, "Insufficient memory"},
      {DosError::InvalidDrive, "Invalid drive"},
      {DosError::NotSameDevice, "Not same device"},
      {DosError::NoMoreFiles, "No more files"},
      {DosError::WriteFault, "Write fault"},
      {DosError::ReadFault, "Read fault"},
      {DosError::SharingViolation, "Sharing violation"},
      {DosError::DiskFull, "Disk full"},
      {DosError::FileExists, "File exists"},
  };
  for (const auto& [error, text] : cases) {
    EXPECT_EQ(DosErrorText(error), text) << static_cast<int>(error);
  }
  // A number outside the list must still give a text, since a caller may print whatever code it
  // holds.
  EXPECT_EQ(DosErrorText(static_cast<DosError>(1234)), "Unknown error");
}

TEST(Result, CarriesAValueOrAnError) {
  // Both a plain value and a DosError convert implicitly, which lets a function return either one
  // directly.
  Result<int> value = 7;
  Result<int> error = DosError::DiskFull;
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, 7);
  EXPECT_FALSE(error);
  EXPECT_EQ(error.error(), DosError::DiskFull);
}

}  // namespace
}  // namespace platform
