/*
 * Lays items out in columns, draws them and turns keys and clicks into a selection and a press.
 * Row and Column give an item's place and FindSel goes back from a point to an item, so drawing,
 * the cursor and the mouse share one layout. Derived classes supply the meaning of the value
 * through Mark and Press, while the base moves sel and redraws after each change.
 */
#include "tv/controls/cluster.h"

#include <algorithm>

#include "tv/controls/hot_key.h"
#include "tv/terminal/draw_buffer.h"
#include "tv/views/group.h"

namespace tv {

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items)
    : TView(bounds), strings(std::move(items)) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  cursor = {2, 0};
  state |= sfCursorVis;
}

TPalette TCluster::GetPalette() const {
  return TPalette(kPalette);
}

size_t TCluster::DataSize() {
  return sizeof(uint16_t);
}

void TCluster::GetData(std::span<uint8_t> record) {
  // A record too short for the word is left untouched, and SetData likewise keeps the old value.
  if (record.size() < sizeof(uint16_t)) return;
  record[0] = static_cast<uint8_t>(value_ & 0xFF);
  record[1] = static_cast<uint8_t>(value_ >> 8);
}

void TCluster::SetData(std::span<const uint8_t> record) {
  if (record.size() < sizeof(uint16_t)) return;
  // Goes through the virtual SetValue, so a derived class that overrides it also sees loaded data.
  SetValue(static_cast<uint16_t>(record[0] | (record[1] << 8)));
}

void TCluster::SetValue(uint16_t newValue) {
  value_ = newValue;
  DrawView();
}

void TCluster::MovedTo(int) {}

int TCluster::Row(int item) const {
  return size.y > 0 ? item % size.y : 0;
}

// Walks all items up to this one, adding up the finished columns. With 2 rows and item widths 3, 5
// and 4, item 2 starts at 5 + 5 + 1 = 11.
int TCluster::Column(int item) const {
  if (size.y <= 0 || item < size.y) return 0;
  // Each column starts after the widest item of the one before it, its marker and a gap.
  int column = 0;
  int widest = 0;
  for (int i = 0; i <= item; ++i) {
    if (i > 0 && i % size.y == 0) {
      column += widest + kMarkerWidth + kColumnGap;
      widest = 0;
    }
    if (i < ItemCount()) {
      widest = std::max(widest, static_cast<int>(CStrLen(strings[static_cast<size_t>(i)])));
    }
  }
  return column;
}

int TCluster::FindSel(TPoint local) const {
  if (!GetExtent().Contains(local) || size.y <= 0) return -1;
  // Steps to the first item of the last column that starts at or before the point; the row is then
  // added. A place below the end of a short last column gives -1.
  int first = 0;
  while (first + size.y < ItemCount() && local.x >= Column(first + size.y)) first += size.y;
  const int item = first + local.y;
  return item < ItemCount() ? item : -1;
}

void TCluster::DrawBox(std::string_view icon, uint8_t marker) {
  const uint16_t normal = GetColor(0x0301);
  const uint16_t selected = GetColor(0x0402);
  const int width = std::max(size.x, 0);
  const int count = ItemCount();
  for (int row = 0; row < size.y; ++row) {
    TDrawBuffer buffer;
    buffer.MoveChar(0, ' ', static_cast<uint8_t>(normal), static_cast<size_t>(width));
    // Items of one row lie size.y apart, and once a column starts past the right edge the later
    // ones do too.
    for (int item = row; item < count; item += size.y) {
      const int column = Column(item);
      if (column >= width) break;
      const uint16_t color = (item == sel && (state & sfFocused) != 0) ? selected : normal;
      // The item's colour runs on to the right edge, under any later column.
      buffer.MoveChar(static_cast<size_t>(column), ' ', static_cast<uint8_t>(color),
                      static_cast<size_t>(width - column));
      buffer.MoveStr(static_cast<size_t>(column), icon, static_cast<uint8_t>(color));
      if (Mark(item)) buffer.PutChar(static_cast<size_t>(column + 2), marker);
      buffer.MoveCStr(static_cast<size_t>(column + kMarkerWidth),
                      strings[static_cast<size_t>(item)], color);
    }
    WriteLine(0, row, width, 1, buffer);
  }
  // The cursor sits on the marker's third cell, where the mark is drawn.
  cursor = {Column(sel) + 2, Row(sel)};
}

void TCluster::MoveSelection(int item) {
  sel = item;
  // sel is already set here, so an override of MovedTo can rely on it.
  MovedTo(sel);
  DrawView();
}

void TCluster::HandleMouse(TEvent& event) {
  const int pressed = FindSel(MakeLocal(event.mouse.where));
  // The selection moves as soon as the button goes down, but Press needs the release on the same
  // item. MovedTo is not called for the mouse.
  if (pressed >= 0) sel = pressed;
  DrawView();
  // Only where the button is released counts.
  while (MouseEvent(event, evMouseMove)) continue;
  if (pressed >= 0 && FindSel(MakeLocal(event.mouse.where)) == sel) {
    Press(sel);
    DrawView();
  }
  ClearEvent(event);
}

void TCluster::HandleKey(TEvent& event) {
  const int count = ItemCount();
  // The wrapping below and the use of sel as an index need at least one item.
  if (count == 0) return;
  const bool focused = (state & sfFocused) != 0;
  const int rows = std::max(size.y, 1);
  switch (event.keyDown.keyCode) {
    case kbUp:
      if (!focused) return;
      MoveSelection(sel > 0 ? sel - 1 : count - 1);
      ClearEvent(event);
      return;
    case kbDown:
      if (!focused) return;
      MoveSelection(sel + 1 < count ? sel + 1 : 0);
      ClearEvent(event);
      return;
    case kbRight: {
      if (!focused) return;
      // To the same row of the next column; from the last column to the next row's start.
      int item = sel + rows;
      if (item >= count) {
        // With 5 items in 2 rows, item 3 goes to 4 % 2 = 0 and item 4 to 5 % 2 = 1. With fewer
        // items than rows the result can pass the end, and then item 0 is taken.
        item = (sel + 1) % rows;
        if (item >= count) item = 0;
      }
      MoveSelection(item);
      ClearEvent(event);
      return;
    }
    case kbLeft: {
      if (!focused) return;
      int item = count - 1;
      if (sel > 0) {
        // With 5 items in 2 rows, item 1 gives -1, which becomes 3 * 2 - 1 - 1 = 4. A row missing
        // from the last column falls back to the last item, which is also where item 0 goes.
        item = sel - rows;
        if (item < 0) {
          // From the first column to the previous row of the last column.
          item = ((count + rows - 1) / rows) * rows + item - 1;
          if (item >= count) item = count - 1;
        }
      }
      MoveSelection(item);
      ClearEvent(event);
      return;
    }
    default:
      break;
  }
  for (int item = 0; item < count; ++item) {
    const char hot = HotKey(strings[static_cast<size_t>(item)]);
    if (IsAltHotKey(event.keyDown.keyCode, hot) ||
        (focused && IsPlainHotKey(event.keyDown.charCode, hot))) {
      // If the focus is refused nothing changes, yet the key is still used up.
      if (Focus()) {
        sel = item;
        MovedTo(sel);
        Press(sel);
        DrawView();
      }
      ClearEvent(event);
      return;
    }
  }
  if (focused && event.keyDown.charCode == ' ') {
    Press(sel);
    DrawView();
    ClearEvent(event);
  }
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if ((options & ofSelectable) == 0) return;
  if (event.what == evMouseDown) {
    HandleMouse(event);
  } else if (event.what == evKeyDown) {
    HandleKey(event);
  }
}

}  // namespace tv
