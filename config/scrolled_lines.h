// Drawing a list of text lines in a scroller: each row shows the line at the scroll
// position's row plus its own, from the scroll position's column, cut at the view's width,
// with blanks past a line's end and below the last line. Shared by the file viewer and the
// report windows, whose line lists differ.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "tv/controls/scroller.h"
#include "tv/terminal/draw_buffer.h"

namespace qvl {

// `lineAt(i)` gives line i as a string_view for 0 <= i < count.
template <class LineAt>
void DrawScrolledLines(tv::TScroller& view, int count, LineAt lineAt) {
  const uint8_t color = view.MapColor(1);
  for (int row = 0; row < view.size.y; ++row) {
    tv::TDrawBuffer buffer;
    buffer.MoveChar(0, ' ', color, static_cast<size_t>(view.size.x));
    const int index = view.delta.y + row;
    if (index < count) {
      const std::string_view line = lineAt(index);
      const size_t from = static_cast<size_t>(std::max(view.delta.x, 0));
      if (from < line.size()) {
        buffer.MoveStr(0, line.substr(from, static_cast<size_t>(view.size.x)), color);
      }
    }
    view.WriteLine(0, row, view.size.x, 1, buffer);
  }
}

}  // namespace qvl
