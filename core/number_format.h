// Number and text routines of the reports: kilobyte figures, grouped decimal numbers,
// hexadecimal digits, two-digit bytes, packed decimal bytes, words from bytes, and the
// success test of a BIOS or DOS call.
#pragma once

#include <cstdint>
#include <string>

#include "core/registers.h"

namespace qvl {

// N right-aligned in six columns with a comma before every group of three digits (from four
// digits up), then "K": 640 gives "   640K", 1024 " 1,024K", 15360 "15,360K".
std::string FormatKilobytes(int64_t n);
// One to three digits right-aligned in four columns, four digits unchanged, more digits
// grouped by commas: 7 "   7", 1234 "1234", 12345 "12,345", 1234567890 "1,234,567,890".
std::string FormatNumber(int64_t n);
// The last `count` hexadecimal digits of value, capitals, most significant first; zeros
// beyond the fourth digit; empty for a count of 0 or less.
std::string HexDigits(uint16_t value, int count);
// high * 256 + low.
uint16_t MakeWord(uint8_t low, uint8_t high);
// The byte in decimal, with a leading "0" below 10.
std::string TwoDigitByte(uint8_t value);
// A packed decimal byte as a number: (value / 16) * 10 + value % 16.
int BcdToInt(uint8_t value);
// True when the carry flag of the returned register set is clear: the call succeeded.
bool CarryClear(const Registers& registers);

}  // namespace qvl
