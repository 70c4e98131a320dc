// A date and time as six 16-bit words, as the title row's clock and date remember what they
// last showed; a word never set holds 65535.
#pragma once

#include <cstdint>

namespace qvl {

struct TDateTimeWords {
  static constexpr uint16_t kUnset = 65535;
  uint16_t year = kUnset;
  uint16_t month = kUnset;
  uint16_t day = kUnset;
  uint16_t hour = kUnset;
  uint16_t minute = kUnset;
  uint16_t second = kUnset;
};

}  // namespace qvl
