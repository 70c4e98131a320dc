// The number and text routines of the reports.
#include "core/number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace qvl {
namespace {

// Holds the report formatting and byte helpers to fixed results. The two number tests walk a table
// of inputs and expected texts and add the input to the failure message, so a broken row can be
// told from the rest. The padding seen here is a minimum width: longer numbers push the text wider
// and are not cut.
TEST(NumberFormatTest, FormatKilobytes) {
  const struct {
    int64_t n;
    const char* text;
  } cases[] = {
      {0, "     0K"},     {7, "     7K"},       {64, "    64K"},
      {640, "   640K"},   {1024, " 1,024K"},    {15360, "15,360K"},
      {99999, "99,999K"}, {100000, "100,000K"}, {4194304, "4,194,304K"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatKilobytes(c.n), c.text) << c.n;
}

// Grouping starts at five digits here: 1234 stays "1234" and 12345 becomes "12,345", whereas
// FormatKilobytes already groups 1024.
TEST(NumberFormatTest, FormatNumber) {
  const struct {
    int64_t n;
    const char* text;
  } cases[] = {
      {5, "   5"},
      {42, "  42"},
      {999, " 999"},
      {1234, "1234"},
      {12345, "12,345"},
      {123456, "123,456"},
      {1234567, "1,234,567"},
      {12345678, "12,345,678"},
      {123456789, "123,456,789"},
      {1234567890, "1,234,567,890"},
      {4294967295, "4,294,967,295"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.n), c.text) << c.n;
}

TEST(NumberFormatTest, HexDigits) {
  EXPECT_EQ(HexDigits(0x3F8, 4), "03F8");
  // A count below the number's length drops the high digits, so 0xABCD with 2 gives "CD".
  EXPECT_EQ(HexDigits(0xABCD, 2), "CD");
  EXPECT_EQ(HexDigits(0xABCD, 0), "");
  EXPECT_EQ(HexDigits(0xABCD, -3), "");
  EXPECT_EQ(HexDigits(0xABCD, 6), "00ABCD");
  EXPECT_EQ(HexDigits(0xF, 1), "F");
}

TEST(NumberFormatTest, BytesAndWords) {
  // The low byte comes first.
  EXPECT_EQ(MakeWord(0x34, 0x12), 0x1234);
  EXPECT_EQ(MakeWord(0xFF, 0xFF), 0xFFFF);
  EXPECT_EQ(TwoDigitByte(5), "05");
  EXPECT_EQ(TwoDigitByte(0), "00");
  EXPECT_EQ(TwoDigitByte(10), "10");
  EXPECT_EQ(TwoDigitByte(255), "255");
  // Each hex digit is one decimal digit: 0x59 is 5 * 10 + 9.
  EXPECT_EQ(BcdToInt(0x59), 59);
  EXPECT_EQ(BcdToInt(0x00), 0);
  EXPECT_EQ(BcdToInt(0x99), 99);
}

TEST(NumberFormatTest, CarryClearLooksAtBitZeroOnly) {
  Registers registers;
  registers.flags = 0xFFFE;
  EXPECT_TRUE(CarryClear(registers));
  registers.flags = 0x0001;
  EXPECT_FALSE(CarryClear(registers));
}

}  // namespace
}  // namespace qvl
