/*
 * Gives a window its behaviour on top of the group: events go to the group first, and what it
 * leaves unhandled becomes dragging, closing, zooming, focus moves or selection by number. The
 * flags decide both which commands the window obeys and which ones it enables while selected, so
 * the two stay in step only if flags are set before selection changes.
 */
#include "tv/views/window.h"

#include "tv/views/frame.h"

namespace tv {

TWindow::TWindow(const TRect& bounds, std::string_view aTitle, short aNumber)
    : TGroup(bounds), zoomRect(GetBounds()), number(aNumber), title(aTitle) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  frame = InitFrame(GetExtent());
  if (frame != nullptr) Insert(frame);
}

TFrame* TWindow::InitFrame(TRect bounds) {
  return new TFrame(bounds);
}

void TWindow::Close() {
  if (Valid(cmClose)) Destroy(this);
}

std::string TWindow::GetTitle(int) {
  return title;
}

TPalette TWindow::GetPalette() const {
  switch (palette) {
    case wpCyanWindow:
      return TPalette(kCyanPalette);
    case wpGrayWindow:
      return TPalette(kGrayPalette);
    default:
      return TPalette(kBluePalette);
  }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  // Replaces the inherited minimum but keeps the inherited maximum, which Zoom uses as its target
  // size.
  min = minWinSize;
}

void TWindow::Zoom() {
  TPoint minSize;
  TPoint maxSize;
  SizeLimits(minSize, maxSize);
  // Size alone tells whether the window is zoomed. With a maximum of 80x23, a 40x10 window saves
  // its bounds and fills 80x23; the next call finds the sizes equal and restores them.
  if (size != maxSize) {
    zoomRect = GetBounds();
    Locate(TRect(0, 0, maxSize.x, maxSize.y));
  } else {
    Locate(zoomRect);
  }
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what == evCommand) {
    // A null infoPtr addresses whichever window receives the command; otherwise it must name this
    // one.
    const bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
    switch (event.message.command) {
      case cmResize:
        if ((flags & (wfMove | wfGrow)) != 0 && owner != nullptr) {
          TPoint min;
          TPoint max;
          SizeLimits(min, max);
          DragView(event, dragMode | (flags & (wfMove | wfGrow)), owner->GetExtent(), min, max);
          ClearEvent(event);
        }
        break;
      case cmClose:
        if ((flags & wfClose) != 0 && forMe) {
          // Must precede Close, since ClearEvent is called on this window.
          ClearEvent(event);
          if ((state & sfModal) == 0) {
            Close();  // may destroy this window: nothing of it is used afterwards
            return;
          }
          // A modal window is not destroyed here; the close request is turned into cmCancel and
          // queued as a new event.
          TEvent cancel = TEvent::Command(cmCancel);
          PutEvent(cancel);
        }
        break;
      case cmZoom:
        if ((flags & wfZoom) != 0 && forMe) {
          Zoom();
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.what == evKeyDown) {
    switch (event.keyDown.keyCode) {
      case kbTab:
        FocusNext(false);
        ClearEvent(event);
        break;
      case kbShiftTab:
        FocusNext(true);
        ClearEvent(event);
        break;
      default:
        break;
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
             event.message.infoLong == number && number != wnNoNumber &&
             (options & ofSelectable) != 0) {
    // An unnumbered window never gets here, even when infoLong is 0.
    Select();
    ClearEvent(event);
  }
}

void TWindow::SetState(uint16_t aState, bool enable) {
  TGroup::SetState(aState, enable);
  if ((aState & sfSelected) != 0) {
    // This nested call carries only sfActive, so it skips this block and the recursion ends.
    SetState(sfActive, enable);
    if (frame != nullptr) frame->SetState(sfActive, enable);
    TCommandSet windowCommands{cmNext, cmPrev};
    if ((flags & (wfGrow | wfMove)) != 0) windowCommands += cmResize;
    if ((flags & wfClose) != 0) windowCommands += cmClose;
    if ((flags & wfZoom) != 0) windowCommands += cmZoom;
    if (enable) {
      EnableCommands(windowCommands);
    } else {
      DisableCommands(windowCommands);
    }
  }
}

}  // namespace tv
