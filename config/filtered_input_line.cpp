/*
 * Input lines that filter typed characters. The sets are bitmaps built from ranges of codes;
 * HandleEvent turns letters into capitals and tests each key against the line's set before
 * TInputLine sees it, while Draw trims the text once the focus is elsewhere.
 */
#include "config/filtered_input_line.h"

#include <initializer_list>
#include <utility>

#include "tv/views/event.h"
#include "tv/views/view.h"

namespace qvl {

namespace {

// Inclusive ranges of codes.
TCharSet MakeSet(std::initializer_list<std::pair<int, int>> ranges) {
  TCharSet set{};
  for (auto [first, last] : ranges) {
    for (int code = first; code <= last; ++code) {
      // Code 65 is 8 * 8 + 1, so it sets bit 1 of byte 8.
      set[static_cast<size_t>(code / 8)] |= static_cast<uint8_t>(1u << (code % 8));
    }
  }
  return set;
}

bool IsLowerCaseLetter(uint8_t code) {
  return code >= 'a' && code <= 'z';
}

}  // namespace

bool InCharSet(const TCharSet& set, uint8_t code) {
  return (set[code / 8] & (1u << (code % 8))) != 0;
}

const TCharSet& NameSet() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const TCharSet set = MakeSet({{1, 96}, {123, 126}});
  return set;
}

const TCharSet& PathSet() {
  static const TCharSet set = MakeSet(
      {{1, 31}, {33, 33}, {35, 41}, {45, 46}, {48, 58}, {64, 90}, {92, 92}, {94, 123}, {125, 126}});
  return set;
}

TFilteredInputLine::TFilteredInputLine(const tv::TRect& bounds, int aMaxLen,
                                       const TCharSet& aCharSet)
    : TInputLine(bounds, aMaxLen), charSet(aCharSet), flags(kTrimLeadingBlanks) {
  // The sets are compared by content, so a copy of either one turns on capitals too.
  if (charSet == NameSet() || charSet == PathSet()) flags |= kCapitals;
}

void TFilteredInputLine::HandleEvent(tv::TEvent& event) {
  if (event.what == tv::evKeyDown) {
    uint8_t code = event.keyDown.charCode;
    // Must come before the set test: NameSet has no lower-case letters, so a typed 'a' would
    // otherwise be dropped instead of becoming 'A'.
    if ((flags & kCapitals) != 0 && IsLowerCaseLetter(code)) {
      code = static_cast<uint8_t>(code - 'a' + 'A');
      event.keyDown.charCode = code;
      // The key code carries the character in its low byte, as a shifted key would.
      event.keyDown.keyCode = static_cast<tv::KeyCode>((event.keyDown.keyCode & 0xFF00) | code);
    }
    if (code != 0 && !InCharSet(charSet, code)) {
      ClearEvent(event);
      return;
    }
  }
  TInputLine::HandleEvent(event);
}

void TFilteredInputLine::Draw() {
  if ((state & tv::sfFocused) == 0 && (flags & kTrimLeadingBlanks) != 0) {
    const size_t firstKept = text().find_first_not_of(' ');
    if (!text().empty() && firstKept != 0) {
      // A text of blanks only has no character to keep and becomes empty; "  AB" becomes "AB".
      const std::string kept = firstKept == std::string::npos ? "" : text().substr(firstKept);
      SetText(kept);
    }
  }
  TInputLine::Draw();
}

std::string TPasswordInputLine::DisplayText() const {
  return std::string(text().size(), '*');
}

}  // namespace qvl
