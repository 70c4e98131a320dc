/*
 * Turns numbers into report text and takes apart or joins bytes and words. The two decimal
 * formatters choose by the length of the digits whether to pad with PaddedLeft or to insert commas
 * with Grouped.
 */
#include "core/number_format.h"

#include <string_view>

namespace qvl {

namespace {

// Digits grouped by commas in threes from the right; a leading sign stays in front.
std::string Grouped(std::string_view decimal) {
  std::string sign;
  if (!decimal.empty() && decimal.front() == '-') {
    sign = "-";
    decimal.remove_prefix(1);
  }
  std::string grouped;
  for (size_t i = 0; i < decimal.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: for 12345 that is i = 2, giving
    // 12,345. The sign was removed first, so -123456 does not become "-,123,456".
    if (i > 0 && (decimal.size() - i) % 3 == 0) grouped += ',';
    grouped += decimal[i];
  }
  return sign + grouped;
}

std::string PaddedLeft(const std::string& text, size_t width) {
  // The size test also keeps the unsigned subtraction from wrapping; longer text is returned
  // uncut.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string FormatKilobytes(int64_t n) {
  const std::string decimal = std::to_string(n);
  const std::string body = decimal.size() <= 3 ? decimal : Grouped(decimal);
  return PaddedLeft(body, 6) + "K";
}

std::string FormatNumber(int64_t n) {
  const std::string decimal = std::to_string(n);
  if (decimal.size() <= 3) return PaddedLeft(decimal, 4);
  if (decimal.size() == 4) return decimal;
  return Grouped(decimal);
}

std::string HexDigits(uint16_t value, int count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int position = count - 1; position >= 0; --position) {
    const unsigned shift = static_cast<unsigned>(position) * 4;
    // The guard keeps large counts from shifting beyond the word. For 0x1A2B, a count of 2 gives
    // "2B" and 6 gives "001A2B".
    text += shift < 16 ? kDigits[(value >> shift) & 0xF] : '0';
  }
  return text;
}

uint16_t MakeWord(uint8_t low, uint8_t high) {
  return static_cast<uint16_t>(high * 256 + low);
}

std::string TwoDigitByte(uint8_t value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

int BcdToInt(uint8_t value) {
  // 0x59 gives 5 * 10 + 9 = 59. Digits above 9 are not rejected: 0x1F gives 25.
  return (value / 16) * 10 + value % 16;
}

bool CarryClear(const Registers& registers) {
  return (registers.flags & 0x0001) == 0;
}

}  // namespace qvl
