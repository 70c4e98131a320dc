/*
 * Adds frames, lines of text and the two closing buttons to a dialog, all as views inserted in a
 * fixed order. Edges, sides and lines go through InsertText, while the title and the buttons are
 * inserted directly. No pointer to an inserted view is kept here.
 */
#include "sysinfo/dialog_box.h"

#include <string>

#include "tv/controls/button.h"
#include "tv/controls/label.h"
#include "tv/controls/static_text.h"
#include "tv/views/commands.h"

namespace qvl {

namespace {

constexpr char kUpperLeft = '\xDA';
constexpr char kUpperRight = '\xBF';
constexpr char kLowerLeft = '\xC0';
constexpr char kLowerRight = '\xD9';
constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';

std::string Edge(char leftCorner, int lines, char rightCorner) {
  return leftCorner + std::string(static_cast<size_t>(lines), kHorizontal) + rightCorner;
}

void InsertText(tv::TDialog& dialog, const tv::TRect& bounds, std::string_view text) {
  dialog.Insert(new tv::TStaticText(bounds, text));
}

}  // namespace

void InsertBox(tv::TDialog& dialog, const DialogBox& box) {
  InsertText(dialog, tv::TRect(box.left, box.top, box.right, box.top + 1),
             Edge(kUpperLeft, box.lines, kUpperRight));
  InsertText(dialog, tv::TRect(box.left, box.bottom, box.right, box.bottom + 1),
             Edge(kLowerLeft, box.lines, kLowerRight));
  // The side stands under the right corner: left 2 and 30 lines put both in column 33, whatever
  // box.right says.
  const int rightSide = box.left + box.lines + 1;
  const std::string side(1, kVertical);
  // The corner rows belong to the edges, so a box whose bottom is top + 1 gets no sides.
  for (int row = box.top + 1; row < box.bottom; ++row) {
    InsertText(dialog, tv::TRect(box.left, row, box.left + 1, row + 1), side);
    InsertText(dialog, tv::TRect(rightSide, row, rightSide + 1, row + 1), side);
  }
  dialog.Insert(new tv::TLabel(box.titleBounds, box.title, nullptr));
}

void InsertLine(tv::TDialog& dialog, int x, int y, int right, std::string_view text) {
  InsertText(dialog, tv::TRect(x, y, right, y + 1), text);
}

void InsertOkCancel(tv::TDialog& dialog, int row) {
  dialog.Insert(new tv::TButton(tv::TRect(40, row, 50, row + 2), "~O~k", tv::cmOK, tv::bfDefault));
  dialog.Insert(new tv::TButton(tv::TRect(55, row, 65, row + 2), "Cancel", tv::cmCancel, 0));
  // The choice is made once, here, so the dialog's other controls have to be inserted before this
  // call.
  dialog.SelectNext(false);
}

}  // namespace qvl
