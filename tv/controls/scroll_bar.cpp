/*
 * Turns clicks, drags, wheel turns and keys into a value between minVal and maxVal and reports it
 * to the owner by broadcast. Every change of value, range or step goes through SetParams, which
 * clamps and broadcasts only when the value really changed. GetPos converts the value to a cell
 * for Draw and PartAt, and DragIndicator converts a cell back. Clicked goes out before the value
 * moves, so a listener can take the focus first.
 */
#include "tv/controls/scroll_bar.h"

#include <algorithm>

#include "tv/views/group.h"
#include "tv/views/window.h"

namespace tv {

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  eventMask |= evMouseWheel;
  if (IsVertical()) {
    // A vertical bar follows the right edge of its owner and stretches in height; a horizontal one
    // follows the bottom edge and stretches in width.
    growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    chars = kVerticalChars;
  } else {
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    chars = kHorizontalChars;
  }
}

TPalette TScrollBar::GetPalette() const {
  return TPalette(kPalette);
}

int TScrollBar::GetSize() const {
  // Two arrows and one track cell are the least that Draw and the clamp in DragIndicator can work
  // with.
  return std::max(3, IsVertical() ? size.y : size.x);
}

int TScrollBar::GetPos() const {
  const long long range = static_cast<long long>(maxVal) - minVal;
  if (range == 0) return 1;
  const long long track = GetSize() - 3;
  // Adding half the range rounds to the nearest cell. With size 13, range 0 to 100 and value 50,
  // this is (50 * 10 + 50) / 100 + 1 = 6; the ends map to cells 1 and 11.
  return static_cast<int>(((value - minVal) * track + range / 2) / range) + 1;
}

void TScrollBar::Draw() {
  const int last = GetSize() - 1;
  // During a drag the indicator follows the mouse while value stays unchanged.
  const int indicator = dragPos_.value_or(GetPos());
  TDrawBuffer buffer;
  buffer.MoveChar(0, chars[0], MapColor(2), 1);
  if (maxVal == minVal) {
    buffer.MoveChar(1, chars[4], MapColor(1), static_cast<size_t>(last - 1));
  } else {
    buffer.MoveChar(1, chars[2], MapColor(1), static_cast<size_t>(last - 1));
    buffer.MoveChar(static_cast<size_t>(indicator), chars[3], MapColor(3), 1);
  }
  buffer.MoveChar(static_cast<size_t>(last), chars[1], MapColor(2), 1);
  WriteBuf(0, 0, size.x, size.y, buffer);
}

void TScrollBar::ScrollDraw() {
  Message(owner, evBroadcast, cmScrollBarChanged, this);
}

int TScrollBar::ScrollStep(int part) {
  // Bit 1 of the part chooses the page step and bit 0 the forward direction: part 3 gives +pgStep,
  // part 0 gives -arStep.
  const int step = (part & 2) == 0 ? arStep : pgStep;
  return (part & 1) == 0 ? -step : step;
}

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
  aMax = std::max(aMax, aMin);
  aValue = std::clamp(aValue, aMin, aMax);
  // The steps come first, so that whoever hears of the change sees the new ones.
  pgStep = aPgStep;
  arStep = aArStep;
  const int oldValue = value;
  if (oldValue != aValue || minVal != aMin || maxVal != aMax) {
    value = aValue;
    minVal = aMin;
    maxVal = aMax;
    DrawView();
    // Sent after all fields are stored, because a listener may read them or call SetValue again. A
    // new range with the same value is redrawn but not announced.
    if (oldValue != aValue) ScrollDraw();
  }
}

void TScrollBar::SetRange(int aMin, int aMax) {
  SetParams(value, aMin, aMax, pgStep, arStep);
}

void TScrollBar::SetStep(int aPgStep, int aArStep) {
  SetParams(value, minVal, maxVal, aPgStep, aArStep);
}

void TScrollBar::SetValue(int aValue) {
  SetParams(aValue, minVal, maxVal, pgStep, arStep);
}

void TScrollBar::WheelScroll(int steps) {
  // Computed in 64 bits and clamped before narrowing, so a large step cannot overflow. An arStep
  // of 0 still scrolls.
  const long long target = static_cast<long long>(value) +
                           static_cast<long long>(steps) * kWheelLines * std::max(arStep, 1);
  SetValue(static_cast<int>(std::clamp<long long>(target, minVal, maxVal)));
}

void TScrollBar::Clicked() {
  Message(owner, evBroadcast, cmScrollBarClicked, this);
}

int TScrollBar::PartAt(TPoint mouse, const TRect& area, int indicator) const {
  if (!area.Contains(mouse)) return -1;
  const int mark = IsVertical() ? mouse.y : mouse.x;
  if (mark == indicator) return sbIndicator;
  int part;
  // The area may extend one cell beyond the bar, so a mark of -1 also counts as the first arrow.
  if (mark < 1) {
    part = sbLeftArrow;
  } else if (mark < indicator) {
    part = sbPageLeft;
  } else if (mark < GetSize() - 1) {
    part = sbPageRight;
  } else {
    part = sbRightArrow;
  }
  return IsVertical() ? part + sbUpArrow : part;
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown:
      TrackMouse(event);
      ClearEvent(event);
      break;
    case evMouseWheel:
      WheelScroll(event.mouse.wheel);
      ClearEvent(event);
      break;
    case evKeyDown:
      if ((state & sfVisible) != 0) HandleKey(event);
      break;
    default:
      break;
  }
}

void TScrollBar::TrackMouse(TEvent& event) {
  Clicked();
  // A press just beside the bar still counts, so that a quick hand does not lose the drag.
  TRect area = GetExtent();
  area.Grow(1, 1);
  const int part = PartAt(MakeLocal(event.mouse.where), area, GetPos());
  if (part < 0) return;
  if (part == sbIndicator) {
    DragIndicator(event, area);
    return;
  }
  do {
    // The indicator moves with each step, so paging stops once it reaches the mouse. Stepping also
    // pauses while the mouse is off the pressed part.
    if (PartAt(MakeLocal(event.mouse.where), area, GetPos()) == part) {
      SetValue(value + ScrollStep(part));
    }
  } while (MouseEvent(event, evMouseAuto));
}

void TScrollBar::DragIndicator(TEvent& event, const TRect& area) {
  const int last = GetSize() - 1;
  const int start = GetPos();
  int pos = start;
  bool tracking = true;
  do {
    const TPoint mouse = MakeLocal(event.mouse.where);
    tracking = area.Contains(mouse);
    // Off the bar the indicator goes back to the cell of the unchanged value.
    int wanted = GetPos();
    if (tracking) wanted = std::clamp(IsVertical() ? mouse.y : mouse.x, 1, last - 1);
    if (wanted != pos) {
      pos = wanted;
      dragPos_ = pos;
      DrawView();
    }
  } while (MouseEvent(event, evMouseMove));
  dragPos_.reset();
  // Dropped off the bar, or where it was picked up: the value stays as it was (a cell stands
  // for a span of values, and a mere click on the indicator must not move it within it).
  if (tracking && pos != start && last > 2) {
    const long long track = last - 2;
    const long long range = static_cast<long long>(maxVal) - minVal;
    // Reverses GetPos with rounding: size 13, range 0 to 100 and cell 6 give (5 * 100 + 5) / 10 =
    // 50.
    SetValue(static_cast<int>(((pos - 1) * range + track / 2) / track + minVal));
  }
  DrawView();
}

void TScrollBar::HandleKey(TEvent& event) {
  // Here sbIndicator means that the key names a target value rather than a step.
  int part = sbIndicator;
  int target = value;
  const KeyCode code = event.keyDown.keyCode;
  if (IsVertical()) {
    switch (code) {
      case kbUp:
        part = sbUpArrow;
        break;
      case kbDown:
        part = sbDownArrow;
        break;
      case kbPgUp:
        part = sbPageUp;
        break;
      case kbPgDn:
        part = sbPageDown;
        break;
      case kbCtrlPgUp:
        target = minVal;
        break;
      case kbCtrlPgDn:
        target = maxVal;
        break;
      default:
        return;
    }
  } else {
    switch (code) {
      case kbLeft:
        part = sbLeftArrow;
        break;
      case kbRight:
        part = sbRightArrow;
        break;
      case kbCtrlLeft:
        part = sbPageLeft;
        break;
      case kbCtrlRight:
        part = sbPageRight;
        break;
      case kbHome:
        target = minVal;
        break;
      case kbEnd:
        target = maxVal;
        break;
      default:
        return;
    }
  }
  Clicked();
  if (part != sbIndicator) target = value + ScrollStep(part);
  SetValue(target);
  ClearEvent(event);
}

TScrollBar* StandardScrollBar(TWindow& window, uint16_t options) {
  const TRect extent = window.GetExtent();
  TRect bounds;
  if ((options & sbVertical) != 0) {
    // Sits on the window's right edge, clear of the corners: a 40 by 12 window gives x 39 and y 1
    // to 10.
    bounds = TRect(extent.b.x - 1, extent.a.y + 1, extent.b.x, extent.b.y - 1);
  } else {
    bounds = TRect(extent.a.x + 2, extent.b.y - 1, extent.b.x - 2, extent.b.y);
  }
  auto* bar = new TScrollBar(bounds);
  window.Insert(bar);
  // The bar then gets only the keys that the focused view left unused.
  if ((options & sbHandleKeyboard) != 0) bar->options |= ofPostProcess;
  return bar;
}

}  // namespace tv
