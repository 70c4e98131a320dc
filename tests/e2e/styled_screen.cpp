/*
 * Turns a terminal capture into rows of styled cells in a single pass. Escape sequences ending in
 * 'm' go through Parameters and ApplySgr to change one running style, other bracket sequences are
 * skipped, and each character becomes a cell stamped with the style in force at that point.
 */
#include "tests/e2e/styled_screen.h"

#include <cstdlib>

namespace e2e {

namespace {

struct Style {
  bool bold = false;
  bool reverse = false;
  int foreground = -1;
  int background = -1;
};

// An empty field counts as 0, so the bare reset "ESC[m" yields {0} just as "ESC[0m" does; "1;31"
// yields {1, 31}.
std::vector<int> Parameters(const std::string& text) {
  std::vector<int> numbers;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(';', start);
    numbers.push_back(std::atoi(text.substr(start, end - start).c_str()));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return numbers;
}

// Select Graphic Rendition, the subset tmux writes.
void ApplySgr(const std::vector<int>& codes, Style& style) {
  for (size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0) {
      style = Style();
    } else if (code == 1) {
      style.bold = true;
    } else if (code == 22) {
      style.bold = false;
    } else if (code == 7) {
      style.reverse = true;
    } else if (code == 27) {
      style.reverse = false;
    } else if (code >= 30 && code <= 37) {
      style.foreground = code - 30;
    } else if (code == 39) {
      style.foreground = -1;
    } else if (code >= 40 && code <= 47) {
      style.background = code - 40;
    } else if (code == 49) {
      style.background = -1;
    } else if (code >= 90 && code <= 97) {
      // The bright colours follow the eight plain ones: 90 becomes 8, 97 becomes 15.
      style.foreground = code - 90 + 8;
    } else if (code >= 100 && code <= 107) {
      style.background = code - 100 + 8;
    } else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (code == 38 ? style.foreground : style.background) = codes[i + 2];
      // Skips the two arguments, or "38;5;1" would also be read as blink and bold.
      i += 2;
    }
  }
}

// Length in bytes from the lead byte alone: 0xE2, which starts "║", gives 3.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::vector<StyledRow> ParseStyledScreen(const std::string& capture) {
  std::vector<StyledRow> rows(1);
  Style style;
  size_t i = 0;
  while (i < capture.size()) {
    const char c = capture[i];
    if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else if (c == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      const size_t end = capture.find_first_of("ABCDEFGHJKSTfmhlnsu", i + 2);
      // A sequence cut off by the end of the capture ends the parse; the rows so far are kept.
      if (end == std::string::npos) break;
      if (capture[end] == 'm') ApplySgr(Parameters(capture.substr(i + 2, end - i - 2)), style);
      i = end + 1;
    } else {
      const size_t length = Utf8Length(static_cast<unsigned char>(c));
      rows.back().push_back(StyledCell{capture.substr(i, length), style.bold, style.reverse,
                                       style.foreground, style.background});
      i += length;
    }
  }
  // A final line end has opened one row too many; blank rows before it stay, so row numbers still
  // match the screen.
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

std::string Glyphs(const StyledRow& row, size_t from, size_t count) {
  std::string text;
  // Counts cells, not bytes, and stops early at the end of a short row.
  for (size_t x = from; x < from + count && x < row.size(); ++x) text += row[x].glyph;
  return text;
}

}  // namespace e2e
