/*
 * Lays the text out afresh on each Draw, one row per pass: p walks through the string GetText
 * returned, a row takes as many words as fit, and each row is written at full width, so rows past
 * the end of the text come out blank.
 */
#include "tv/controls/static_text.h"

#include <algorithm>

#include "tv/terminal/draw_buffer.h"

namespace tv {

TStaticText::TStaticText(const TRect& bounds, std::string_view aText)
    : TView(bounds), text(aText) {}

TPalette TStaticText::GetPalette() const {
  return TPalette(kPalette);
}

std::string TStaticText::GetText() const {
  return text;
}

void TStaticText::Draw() {
  const uint8_t color = MapColor(1);
  const std::string s = GetText();
  const int length = static_cast<int>(s.size());
  const int width = std::max(size.x, 0);
  auto isBlank = [&](int at) { return s[static_cast<size_t>(at)] == ' '; };
  auto isBreak = [&](int at) { return s[static_cast<size_t>(at)] == kLineBreak; };
  int p = 0;
  // Stays set across wrapped rows and is cleared at a line break, so each centred line needs its
  // own code.
  bool centre = false;
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer buffer;
    buffer.MoveChar(0, ' ', color, static_cast<size_t>(width));
    if (p < length) {
      if (s[static_cast<size_t>(p)] == kCentreCode) {
        centre = true;
        ++p;
      }
      const int start = p;
      // Takes words (each with the blanks before it) while they fit; `beforeWord` is where
      // the last word taken began, with its blanks.
      int beforeWord = p;
      do {
        beforeWord = p;
        while (p < length && isBlank(p)) ++p;
        while (p < length && !isBlank(p) && !isBreak(p)) ++p;
      } while (p < length && p < start + width && !isBreak(p));
      // With width 8, "one two three" stops at p = 13, past the limit, and falls back to 7,
      // leaving "one two". A first word longer than the row is cut at the width.
      if (p > start + width) p = beforeWord > start ? beforeWord : start + width;
      const int shown = p - start;
      const int indent = centre ? std::max((width - shown) / 2, 0) : 0;
      buffer.MoveBuf(static_cast<size_t>(indent), std::string_view(s).substr(start, shown), color,
                     static_cast<size_t>(shown));
      while (p < length && isBlank(p)) ++p;
      if (p < length && isBreak(p)) {
        centre = false;
        ++p;
        // A carriage return followed by a line feed counts as one break.
        if (p < length && s[static_cast<size_t>(p)] == '\n') ++p;
      }
    }
    WriteLine(0, y, width, 1, buffer);
  }
}

}  // namespace tv
