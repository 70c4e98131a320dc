// The screen with its character styles, read from tmux's capture with escape sequences: per
// cell its glyph and the attributes the program gave it (bold, reverse, the 16 colours).
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct StyledCell {
  std::string glyph;  // UTF-8
  bool bold = false;
  bool reverse = false;
  int foreground = -1;  // 0..255, -1 for the terminal's default
  int background = -1;
};

using StyledRow = std::vector<StyledCell>;

// Rows of the capture (one per line); the style carries on from one line to the next, as
// tmux writes only changes.
std::vector<StyledRow> ParseStyledScreen(const std::string& capture);

// The cells of `row` from column `from`, `count` of them, as their glyphs.
std::string Glyphs(const StyledRow& row, size_t from, size_t count);

}  // namespace e2e
