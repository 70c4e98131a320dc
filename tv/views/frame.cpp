/*
 * Paints a window's border and turns mouse presses on it into close and zoom commands or a drag.
 * Draw picks line style and colours from the state flags, then lays title, number and icons over
 * the top row. HandleEvent tests the columns those icons occupy, so the two must change together.
 * The window is the frame's owner, looked up anew on each use, and its flags decide which parts
 * are drawn and respond.
 */
#include "tv/views/frame.h"

#include <algorithm>

#include "tv/views/window.h"

namespace tv {

namespace {

struct FrameStyle {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr FrameStyle kSingle{frame_chars::kSingleTopLeft,    frame_chars::kSingleTopRight,
                             frame_chars::kSingleBottomLeft, frame_chars::kSingleBottomRight,
                             frame_chars::kSingleHorizontal, frame_chars::kSingleVertical};
constexpr FrameStyle kDouble{frame_chars::kDoubleTopLeft,    frame_chars::kDoubleTopRight,
                             frame_chars::kDoubleBottomLeft, frame_chars::kDoubleBottomRight,
                             frame_chars::kDoubleHorizontal, frame_chars::kDoubleVertical};

void FrameLine(TDrawBuffer& buffer, int width, uint8_t left, uint8_t fill, uint8_t right,
               uint8_t attr) {
  // A negative width would become a huge size_t in the casts below.
  if (width <= 0) return;
  buffer.MoveChar(0, fill, attr, static_cast<size_t>(width));
  buffer.PutChar(0, left);
  buffer.PutChar(static_cast<size_t>(width - 1), right);
}

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

TWindow* TFrame::Window() const {
  // Null when there is no owner or it is not a TWindow; callers check before using it.
  return dynamic_cast<TWindow*>(owner);
}

TPalette TFrame::GetPalette() const {
  return TPalette(kPalette);
}

void TFrame::Draw() {
  TWindow* window = Window();
  // Two palette indices per word: the low byte colours the lines, the high byte the part between
  // tildes. Active 0x0503 takes entry 3 of kPalette (2) for the lines and entry 5 (3) for the
  // icons.
  uint16_t frameColors;
  uint16_t titleColors;
  const FrameStyle* style;
  // Tested before sfActive, so an active window being dragged gets the single line.
  if ((state & sfDragging) != 0) {
    frameColors = 0x0505;
    titleColors = 0x0005;
    style = &kSingle;
  } else if ((state & sfActive) == 0) {
    frameColors = 0x0101;
    titleColors = 0x0002;
    style = &kSingle;
  } else {
    frameColors = 0x0503;
    titleColors = 0x0004;
    style = &kDouble;
  }
  frameColors = GetColor(frameColors);
  titleColors = GetColor(titleColors);
  const uint8_t frameAttr = static_cast<uint8_t>(frameColors & 0xFF);
  const int width = size.x;
  if (width <= 0 || size.y <= 0) return;

  TDrawBuffer buffer;
  FrameLine(buffer, width, style->topLeft, style->horizontal, style->topRight, frameAttr);
  if (window != nullptr) {
    // Width 40 with a close icon and a number leaves 40 - 10 - 6 - 4 = 20 columns to offer
    // GetTitle.
    int room = width - 10;
    if ((window->flags & (wfClose | wfZoom)) != 0) room -= 6;
    if (window->number > 0 && window->number < 10) {
      room -= 4;
      // At width 40 the zoom icon covers columns 35 to 37, so the digit goes to 33; without the
      // icon it goes to 37.
      const int at = width - ((window->flags & wfZoom) != 0 ? 7 : 3);
      if (at >= 0)
        buffer.PutChar(static_cast<size_t>(at), static_cast<uint8_t>('0' + window->number));
    }
    const std::string title = window->GetTitle(room);
    if (!title.empty()) {
      // Cut again whatever GetTitle returned; the floor of 0 covers narrow frames, where width 8
      // would give -2.
      const int length = std::max(std::min(static_cast<int>(title.size()), width - 10), 0);
      const int at = (width - length) / 2;
      if (length > 0 && at >= 1) {
        buffer.PutChar(static_cast<size_t>(at - 1), ' ');
        buffer.MoveBuf(static_cast<size_t>(at), title, static_cast<uint8_t>(titleColors & 0xFF),
                       static_cast<size_t>(length));
        buffer.PutChar(static_cast<size_t>(at + length), ' ');
      }
    }
    if ((state & sfActive) != 0) {
      if ((window->flags & wfClose) != 0 && width >= 5) buffer.MoveCStr(2, kCloseIcon, frameColors);
      if ((window->flags & wfZoom) != 0 && width >= 5) {
        TPoint minSize;
        TPoint maxSize;
        window->SizeLimits(minSize, maxSize);
        buffer.MoveCStr(static_cast<size_t>(width - 5),
                        window->size == maxSize ? kUnZoomIcon : kZoomIcon, frameColors);
      }
    }
  }
  WriteBuf(0, 0, width, 1, buffer);
  if (size.y > 1) {
    TDrawBuffer middle;
    // The blank fill clears the interior; this one row serves all size.y - 2 lines between top and
    // bottom.
    FrameLine(middle, width, style->vertical, ' ', style->vertical, frameAttr);
    if (size.y > 2) WriteLine(0, 1, width, size.y - 2, middle);
    TDrawBuffer bottom;
    FrameLine(bottom, width, style->bottomLeft, style->horizontal, style->bottomRight, frameAttr);
    if (window != nullptr && (state & sfActive) != 0 && (window->flags & wfGrow) != 0 &&
        width >= 2) {
      bottom.MoveCStr(static_cast<size_t>(width - 2), kDragIcon, frameColors);
    }
    WriteBuf(0, size.y - 1, width, 1, bottom);
  }
}

void TFrame::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Draw chooses its style from these two flags, so a change in either needs a repaint.
  if ((aState & (sfActive | sfDragging)) != 0) DrawView();
}

void TFrame::DragWindow(TEvent& event, uint8_t mode) {
  TWindow* window = Window();
  if (window == nullptr || window->owner == nullptr) return;
  TPoint min;
  TPoint max;
  window->SizeLimits(min, max);
  window->DragView(event, window->dragMode | mode, window->owner->GetExtent(), min, max);
  ClearEvent(event);
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what != evMouseDown) return;
  TWindow* window = Window();
  if (window == nullptr) return;
  TPoint mouse = MakeLocal(event.mouse.where);
  const bool active = (state & sfActive) != 0;
  if (mouse.y == 0) {
    if ((window->flags & wfClose) != 0 && active && mouse.x >= 2 && mouse.x <= 4) {
      // The window closes when the button is released over the icon.
      while (MouseEvent(event, evMouseMove | evMouseAuto)) mouse = MakeLocal(event.mouse.where);
      // The loop ends without converting the event that stopped it, so the final position is read
      // here.
      mouse = MakeLocal(event.mouse.where);
      if (mouse.y == 0 && mouse.x >= 2 && mouse.x <= 4) {
        TEvent close = TEvent::Command(cmClose, window);
        PutEvent(close);
      }
      ClearEvent(event);
    } else if ((window->flags & wfZoom) != 0 && active &&
               (event.mouse.doubleClick || (mouse.x >= size.x - 5 && mouse.x <= size.x - 3))) {
      // A double click elsewhere on the top row also lands here, not just a press on the icon.
      TEvent zoom = TEvent::Command(cmZoom, window);
      PutEvent(zoom);
      ClearEvent(event);
    } else if ((window->flags & wfMove) != 0) {
      DragWindow(event, dmDragMove);
    }
  } else if (active && mouse.x >= size.x - 2 && mouse.y >= size.y - 1 &&
             (window->flags & wfGrow) != 0) {
    // Reached from the last two columns of the bottom row, where the drag icon is drawn. A frame
    // one row high never gets here, since row 0 is handled above.
    DragWindow(event, dmDragGrow);
  }
}

}  // namespace tv
