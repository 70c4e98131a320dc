// The boxes of the system report dialogs: edges drawn as static texts of code page 437 line
// characters, and a title label over the top edge that is linked to no control.
#pragma once

#include <string_view>

#include "tv/dialogs/dialog.h"
#include "tv/views/geometry.h"

namespace qvl {

struct DialogBox {
  // Columns of the edge views (right exclusive) and the rows of the top and bottom edges.
  int left;
  int right;
  int top;
  int bottom;
  // Horizontal lines between the corners; the right side stands one column after them.
  int lines;
  tv::TRect titleBounds;
  std::string_view title;
};

// Inserts the top edge, the bottom edge, the sides row by row (left, then right) and the
// title, in this order.
void InsertBox(tv::TDialog& dialog, const DialogBox& box);

// A static text from (x, y) to (right, y + 1).
void InsertLine(tv::TDialog& dialog, int x, int y, int right, std::string_view text);

// The "~O~k" (default) and "Cancel" buttons of the report dialogs on `row`, then the first
// control made current.
void InsertOkCancel(tv::TDialog& dialog, int row);

}  // namespace qvl
