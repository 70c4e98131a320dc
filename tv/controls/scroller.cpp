/*
 * Keeps delta, the cursor and two optional scroll bars in agreement. The bars hold the position:
 * ScrollTo and the wheel set a bar, its cmScrollBarChanged broadcast comes back through
 * HandleEvent, and ScrollDraw copies the values into delta. While drawLock is above zero a move
 * only sets drawFlag, and CheckDraw redraws once the count is back at zero.
 */
#include "tv/controls/scroller.h"

#include <algorithm>

#include "tv/controls/scroll_bar.h"

namespace tv {

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
  options |= ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
}

TPalette TScroller::GetPalette() const {
  return TPalette(kPalette);
}

void TScroller::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  ++drawLock;
  SetLimit(limit.x, limit.y);
  --drawLock;
  // The whole view is redrawn next, so a redraw noted during SetLimit is dropped.
  drawFlag = false;
  DrawView();
}

void TScroller::CheckDraw() {
  if (drawLock == 0 && drawFlag) {
    drawFlag = false;
    DrawView();
  }
}

void TScroller::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  // Without the null test, a broadcast that names no sender would match a bar that is absent.
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
      event.message.infoPtr != nullptr &&
      (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
    ScrollDraw();
  } else if (event.what == evMouseWheel) {
    const bool sideways = (event.mouse.controlKeyState & kbShift) != 0 || vScrollBar == nullptr;
    TScrollBar* bar = sideways ? hScrollBar : vScrollBar;
    if (bar != nullptr) {
      bar->WheelScroll(event.mouse.wheel);
      ClearEvent(event);
    }
  }
}

void TScroller::ScrollDraw() {
  const TPoint now{hScrollBar != nullptr ? hScrollBar->value : 0,
                   vScrollBar != nullptr ? vScrollBar->value : 0};
  if (now == delta) return;
  // The cursor stays on its text: when delta.y goes from 0 to 3, a cursor on row 5 moves to row 2.
  SetCursor(cursor.x + delta.x - now.x, cursor.y + delta.y - now.y);
  delta = now;
  if (drawLock != 0) {
    drawFlag = true;
  } else {
    DrawView();
  }
}

void TScroller::ScrollTo(int x, int y) {
  ++drawLock;
  if (hScrollBar != nullptr) hScrollBar->SetValue(x);
  if (vScrollBar != nullptr) vScrollBar->SetValue(y);
  --drawLock;
  CheckDraw();
}

void TScroller::SetLimit(int x, int y) {
  limit = {x, y};
  // A page is the view's size less the line kept in sight; never less than one line.
  ++drawLock;
  // With 100 columns in a view of 20, the range is 0 to 80 and the page 19. Content narrower than
  // the view gives a negative maximum, which SetParams raises to 0.
  if (hScrollBar != nullptr) {
    hScrollBar->SetParams(hScrollBar->value, 0, x - size.x, std::max(size.x - 1, 1),
                          hScrollBar->arStep);
  }
  if (vScrollBar != nullptr) {
    vScrollBar->SetParams(vScrollBar->value, 0, y - size.y, std::max(size.y - 1, 1),
                          vScrollBar->arStep);
  }
  --drawLock;
  CheckDraw();
}

void TScroller::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if ((aState & (sfActive | sfSelected)) != 0) {
    ShowScrollBar(hScrollBar);
    ShowScrollBar(vScrollBar);
  }
}

void TScroller::ShowScrollBar(TScrollBar* bar) {
  if (bar == nullptr) return;
  if (GetState(sfActive | sfSelected)) {
    bar->Show();
  } else {
    bar->Hide();
  }
}

}  // namespace tv
