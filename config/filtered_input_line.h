// TFilteredInputLine, an input line that takes from the keyboard only the characters of its
// set, turns typed letters into capitals when its set is the name set or the path set, and
// drops leading blanks from its text whenever it is drawn without the focus; and
// TPasswordInputLine, the same line showing one '*' for each character of its text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tv/controls/input_line.h"

namespace qvl {

// A set of the 256 character codes: code n is bit n mod 8 of byte n div 8.
using TCharSet = std::array<uint8_t, 32>;

bool InCharSet(const TCharSet& set, uint8_t code);

// Every control code and printable character except the lower-case letters (1 to 96 and
// 123 to 126): names and passwords.
const TCharSet& NameSet();
// The control codes, digits, letters and ! # $ % & ' ( ) - . : @ \ ^ _ ` { } ~ (1 to 31, 33,
// 35 to 41, 45, 46, 48 to 58, 64 to 90, 92, 94 to 123, 125, 126): paths of programs.
const TCharSet& PathSet();

class TFilteredInputLine : public tv::TInputLine {
 public:
  // Flags bits.
  static constexpr uint16_t kTrimLeadingBlanks = 0x0001;
  static constexpr uint16_t kCapitals = 0x0004;

  // A line of `maxLen` characters; kTrimLeadingBlanks always, kCapitals for the name and
  // path sets.
  TFilteredInputLine(const tv::TRect& bounds, int maxLen, const TCharSet& charSet);

  // A key with a character outside the set is dropped before the line sees it; keys
  // without a character always pass.
  void HandleEvent(tv::TEvent& event) override;
  // Without the focus, leading blanks leave the text itself, not only its display.
  void Draw() override;

  TCharSet charSet;
  uint16_t flags;
};

class TPasswordInputLine : public TFilteredInputLine {
 public:
  using TFilteredInputLine::TFilteredInputLine;

  std::string DisplayText() const override;
};

}  // namespace qvl
