/*
 * Maps a linear item number to rows and columns starting at topItem, and keeps focused, topItem
 * and the vertical scroll bar in step. Keys, wheel and mouse work out a target item and pass it to
 * FocusItemNum, which clamps it for FocusItem. FocusItem sets the bar's value, and the bar's
 * change broadcast comes back through HandleEvent to FocusItemNum. That circle ends because the
 * bar broadcasts only when its value differs. SetRange must follow each change in the number of
 * items, since drawing and clamping rely on range.
 */
#include "tv/controls/list_viewer.h"

#include <algorithm>

#include "tv/controls/scroll_bar.h"
#include "tv/views/group.h"
#include "tv/views/screen_owner.h"

namespace tv {

namespace {

bool ShowMarkers() {
  return TScreenOwner::instance != nullptr &&
         TScreenOwner::instance->Mode() == ScreenMode::Monochrome;
}

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar,
                         TScrollBar* aVScrollBar)
    : TView(bounds),
      numCols(std::max(aNumCols, 1)),
      hScrollBar(aHScrollBar),
      vScrollBar(aVScrollBar) {
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
  UpdateScrollSteps();
}

TPalette TListViewer::GetPalette() const {
  return TPalette(kPalette);
}

int TListViewer::Rows() const {
  return std::max(size.y, 1);
}

int TListViewer::ColumnWidth() const {
  // The extra cell puts the last column's divider outside the view: size.x 20 with one column
  // gives width 21 and a divider at 20.
  return size.x / numCols + 1;
}

void TListViewer::UpdateScrollSteps() {
  if (vScrollBar != nullptr) {
    // One column scrolls by lines, several by whole columns.
    if (numCols == 1) {
      // A page is one line short of the height, so one line stays in sight as context.
      vScrollBar->SetStep(std::max(size.y - 1, 1), 1);
    } else {
      // With 5 rows and 3 columns a page is 15 items and an arrow step is 5, one whole column.
      vScrollBar->SetStep(Rows() * numCols, Rows());
    }
  }
  if (hScrollBar != nullptr) hScrollBar->SetStep(std::max(size.x / numCols, 1), hScrollBar->arStep);
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  // The steps depend on the size, and a smaller view may have left the focused item out of sight,
  // so it is focused again.
  UpdateScrollSteps();
  if (range > 0) FocusItem(focused);
}

void TListViewer::Draw() {
  const bool active = GetState(sfSelected | sfActive);
  const uint8_t normalColor = MapColor(active ? 1 : 2);
  const uint8_t focusedColor = MapColor(3);
  const uint8_t selectedColor = MapColor(4);
  const uint8_t dividerColor = MapColor(5);
  const bool markers = ShowMarkers();
  const int indent = hScrollBar != nullptr ? std::max(hScrollBar->value, 0) : 0;
  const int columnWidth = ColumnWidth();
  for (int row = 0; row < size.y; ++row) {
    TDrawBuffer buffer;
    for (int column = 0; column < numCols; ++column) {
      const int item = column * size.y + row + topItem;
      const size_t left = static_cast<size_t>(column * columnWidth);
      uint8_t color;
      size_t marker;
      // An empty list has focused 0 as well, so without the range test its first row would be
      // drawn as focused. In an inactive list the focused item falls to the next branch and gets
      // the selected colour.
      if (active && item == focused && range > 0) {
        color = focusedColor;
        marker = 0;
        cursor = {column * columnWidth + 1, row};
      } else if (item < range && IsSelected(item)) {
        color = selectedColor;
        marker = 2;
      } else {
        color = normalColor;
        marker = 4;
      }
      buffer.MoveChar(left, ' ', color, static_cast<size_t>(columnWidth));
      if (item < range) {
        // Asks for enough text to cover the part shifted out on the left: with width 11 and indent
        // 3, up to 14 characters are fetched and drawing starts at character 3.
        const std::string text = GetText(item, columnWidth + indent);
        if (static_cast<size_t>(indent) < text.size()) {
          buffer.MoveStr(left + 1,
                         std::string_view(text).substr(static_cast<size_t>(indent),
                                                       static_cast<size_t>(columnWidth - 1)),
                         color);
        }
        if (markers) {
          buffer.PutChar(left, static_cast<uint8_t>(kMarkers[marker]));
          buffer.PutChar(left + static_cast<size_t>(columnWidth - 2),
                         static_cast<uint8_t>(kMarkers[marker + 1]));
        }
      } else if (row == 0 && column == 0) {
        buffer.MoveStr(left + 1, kEmptyText, MapColor(1));
      }
      // Drawn last, because the text may reach into the divider's cell.
      buffer.MoveChar(left + static_cast<size_t>(columnWidth - 1), kDividerChar, dividerColor, 1);
    }
    WriteLine(0, row, size.x, 1, buffer);
  }
}

void TListViewer::FocusItem(int item) {
  focused = item;
  // Focused is already set here, so the bar's broadcast re-enters with the same item and stops
  // there.
  if (vScrollBar != nullptr) vScrollBar->SetValue(item);
  DrawView();
  const int rows = Rows();
  if (item < topItem) {
    topItem = numCols == 1 ? item : item - item % rows;
  } else if (item >= topItem + rows * numCols) {
    // Several columns scroll by whole columns: with 5 rows and 2 columns, item 12 gives topItem 5
    // and shows 5 to 14. With one column of 5 rows, item 7 gives topItem 3.
    topItem = numCols == 1 ? item - rows + 1 : item - item % rows - rows * (numCols - 1);
  }
  topItem = std::max(topItem, 0);
}

void TListViewer::FocusItemNum(int item) {
  if (range <= 0) return;
  FocusItem(std::clamp(item, 0, range - 1));
}

std::string TListViewer::GetText(int, int) {
  return std::string();
}

bool TListViewer::IsSelected(int item) {
  return item == focused;
}

void TListViewer::SelectItem(int) {
  Message(owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::SetRange(int aRange) {
  range = std::max(aRange, 0);
  if (focused >= range) focused = range > 0 ? range - 1 : 0;
  // A shorter list may leave the focused item above the first row shown.
  if (focused < topItem) {
    const int rows = Rows();
    // With one column of 5 rows, topItem 20 and a new range of 12, the focus goes to 11 and
    // topItem to 7, which fills the view.
    topItem = numCols == 1 ? std::max(focused - rows + 1, 0) : focused - focused % rows;
  }
  if (vScrollBar != nullptr) {
    // An empty list passes a maximum of -1, which SetParams raises to the minimum 0.
    vScrollBar->SetParams(focused, 0, range - 1, vScrollBar->pgStep, vScrollBar->arStep);
  }
  DrawView();
}

void TListViewer::SetState(uint16_t aState, bool enable) {
  // The base call must come first, since ShowScrollBar and Draw read the updated state.
  TView::SetState(aState, enable);
  if ((aState & (sfSelected | sfActive | sfVisible)) != 0) {
    ShowScrollBar(hScrollBar);
    ShowScrollBar(vScrollBar);
    DrawView();
  }
}

void TListViewer::ShowScrollBar(TScrollBar* bar) {
  if (bar == nullptr) return;
  if (GetState(sfActive | sfVisible)) {
    bar->Show();
  } else {
    bar->Hide();
  }
}

int TListViewer::ItemAt(TPoint local) const {
  // With 5 rows, column width 11 and topItem 10, a click at x 13, y 2 is item 2 + 5 * 1 + 10 = 17.
  // The result may lie past the end of the list.
  return local.y + size.y * (local.x / ColumnWidth()) + topItem;
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown:
      TrackMouse(event);
      break;
    case evMouseWheel:
      FocusItemNum(focused + event.mouse.wheel * (numCols == 1 ? kWheelLines : Rows()));
      DrawView();
      ClearEvent(event);
      break;
    case evKeyDown:
      HandleKey(event);
      break;
    case evBroadcast:
      // The bars may be null, so a null infoPtr would match a missing bar and the code below would
      // read through it.
      if ((options & ofSelectable) == 0 || event.message.infoPtr == nullptr) break;
      if (event.message.command == cmScrollBarClicked &&
          (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        Focus();
        ClearEvent(event);
      } else if (event.message.command == cmScrollBarChanged) {
        if (event.message.infoPtr == vScrollBar) {
          FocusItemNum(vScrollBar->value);
          DrawView();
        } else if (event.message.infoPtr == hScrollBar) {
          DrawView();
        }
      }
      break;
    default:
      break;
  }
}

void TListViewer::TrackMouse(TEvent& event) {
  // The press carries the double click; the release that ends the loop does not.
  const bool doubleClick = event.mouse.doubleClick;
  int oldItem = focused;
  int newItem = MouseInView(event.mouse.where) ? ItemAt(MakeLocal(event.mouse.where)) : focused;
  do {
    // Each pass focuses the item found by the pass before; the last one found is focused after the
    // loop.
    if (newItem != oldItem) {
      FocusItemNum(newItem);
      DrawView();
    }
    oldItem = newItem;
    const TPoint mouse = MakeLocal(event.mouse.where);
    if (MouseInView(event.mouse.where)) {
      newItem = ItemAt(mouse);
    } else if (event.what == evMouseAuto) {
      // Held outside the view: the focus keeps moving that way, one step per repeat.
      const int rows = Rows();
      if (numCols == 1) {
        if (mouse.y < 0) newItem = focused - 1;
        // May run one past the end; FocusItemNum clamps it, and the focus stays on the last item.
        if (mouse.y >= size.y) newItem = focused + 1;
      } else if (mouse.x < 0) {
        newItem = focused - rows;
      } else if (mouse.x >= size.x) {
        newItem = focused + rows;
      } else if (mouse.y < 0) {
        newItem = focused - focused % rows;
      } else if (mouse.y >= size.y) {
        newItem = focused - focused % rows + rows - 1;
      }
    }
  } while (MouseEvent(event, evMouseMove | evMouseAuto));
  FocusItemNum(newItem);
  DrawView();
  // An empty list has focused 0 and range 0, so nothing is selected.
  if (doubleClick && focused < range) SelectItem(focused);
  ClearEvent(event);
}

void TListViewer::HandleKey(TEvent& event) {
  int newItem = focused;
  const int rows = Rows();
  if (event.keyDown.charCode == ' ' && focused < range) {
    SelectItem(focused);
  } else {
    switch (event.keyDown.keyCode) {
      case kbUp:
        newItem = focused - 1;
        break;
      case kbDown:
        newItem = focused + 1;
        break;
      case kbRight:
        // Returning without clearing leaves the key to others, such as a horizontal scroll bar
        // that handles the keyboard.
        if (numCols == 1) return;
        newItem = focused + rows;
        break;
      case kbLeft:
        if (numCols == 1) return;
        newItem = focused - rows;
        break;
      case kbPgDn:
        newItem = focused + rows * numCols;
        break;
      case kbPgUp:
        newItem = focused - rows * numCols;
        break;
      case kbHome:
        newItem = topItem;
        break;
      case kbEnd:
        // The last item in sight, not the last of the list: 5 rows, 2 columns and topItem 10 give
        // 19, clamped if the list is shorter.
        newItem = topItem + rows * numCols - 1;
        break;
      case kbCtrlPgDn:
        newItem = range - 1;
        break;
      case kbCtrlPgUp:
        newItem = 0;
        break;
      default:
        return;
    }
  }
  FocusItemNum(newItem);
  // FocusItem draws before it moves topItem, so this second draw shows the scrolled items.
  DrawView();
  ClearEvent(event);
}

}  // namespace tv
