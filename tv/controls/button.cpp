/*
 * Turns keys, clicks and broadcasts into a button's command and draws the button to match.
 * HandleEvent decides whether an event presses it; accepted ones end in Press, a click by way of
 * TrackMouse, which keeps the pressed look in down_ for Draw. The default role, amDefault, moves
 * through broadcasts to the owner: a button gaining or losing the focus announces it, and the
 * bfDefault button gives the role up or takes it back.
 */
#include "tv/controls/button.h"

#include <algorithm>

#include "tv/controls/hot_key.h"
#include "tv/terminal/draw_buffer.h"
#include "tv/views/group.h"

namespace tv {

TButton::TButton(const TRect& bounds, std::string_view aTitle, uint16_t aCommand, uint8_t aFlags)
    : TView(bounds),
      title(aTitle),
      command(aCommand),
      flags(aFlags),
      amDefault((aFlags & bfDefault) != 0) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  // The default role, the cmDefault press and changes of the enabled commands all arrive as
  // broadcasts.
  eventMask |= evBroadcast;
  if (!CommandEnabled(aCommand)) state |= sfDisabled;
}

TPalette TButton::GetPalette() const {
  return TPalette(kPalette);
}

void TButton::Draw() {
  uint16_t face;
  // Disabled wins over the other looks, and selected over default. The low byte of each pair is
  // for the text, the high byte for the hot key.
  if ((state & sfDisabled) != 0) {
    face = GetColor(0x0404);
  } else if ((state & sfActive) != 0 && (state & sfSelected) != 0) {
    face = GetColor(0x0703);
  } else if ((state & sfActive) != 0 && amDefault) {
    face = GetColor(0x0602);
  } else {
    face = GetColor(0x0501);
  }
  const uint8_t faceAttr = static_cast<uint8_t>(face);
  const uint8_t shadow = MapColor(8);
  const int width = std::max(size.x, 0);
  const int right = width - 1;
  const int titleRow = size.y / 2 - 1;
  for (int y = 0; y <= size.y - 2; ++y) {
    TDrawBuffer buffer;
    buffer.MoveChar(0, ' ', faceAttr, static_cast<size_t>(width));
    buffer.PutAttribute(0, shadow);
    // Pressed, the face moves one column right onto the shadow.
    int indent = 1;
    if (down_) {
      buffer.PutAttribute(1, shadow);
      indent = 2;
    } else if (right > 0) {
      buffer.PutAttribute(static_cast<size_t>(right), shadow);
      buffer.PutChar(static_cast<size_t>(right), y == 0 ? kShadowTop : kShadowSide);
    }
    if (y == titleRow && !title.empty()) {
      int start = 1;
      if ((flags & bfLeftJust) == 0) {
        // At width 10, right is 9 and a title of 2 cells gets start (9 - 2 - 1) / 2 = 3, so it
        // begins in column 4, or 5 while pressed. A title that is too long starts at 1.
        start = std::max((right - static_cast<int>(CStrLen(title)) - 1) / 2, 1);
      }
      buffer.MoveCStr(static_cast<size_t>(indent + start), title, face);
    }
    WriteLine(0, y, width, 1, buffer);
  }
  if (size.y > 0) {
    TDrawBuffer buffer;
    buffer.MoveChar(0, ' ', shadow, 2);
    if (right > 1) {
      buffer.MoveChar(2, down_ ? ' ' : kShadowBottom, shadow, static_cast<size_t>(right - 1));
    }
    WriteLine(0, size.y - 1, width, 1, buffer);
  }
}

void TButton::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if ((aState & sfFocused) != 0) MakeDefault(enable);
}

void TButton::MakeDefault(bool enable) {
  if ((flags & bfDefault) != 0) return;
  // Keeps a repeated call from broadcasting the same change twice.
  if (amDefault == enable) return;
  if (owner != nullptr) {
    Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  }
  amDefault = enable;
  DrawView();
}

void TButton::Press() {
  // Sent before the command, so that the histories have recorded their lines by the time the
  // command is acted on.
  if (owner != nullptr) Message(owner, evBroadcast, cmRecordHistory, nullptr);
  if ((flags & bfBroadcast) != 0) {
    if (owner != nullptr) Message(owner, evBroadcast, command, this);
  } else {
    TEvent event = TEvent::Command(command, this);
    PutEvent(event);
  }
}

void TButton::TrackMouse(TEvent& event) {
  // The face, without the shadow row and the shadow column on the left.
  const TRect face(1, 0, size.x, size.y - 1);
  // The place of the press is tested before any move; afterwards the face is redrawn only when the
  // mouse crosses its edge.
  do {
    const bool inside = face.Contains(MakeLocal(event.mouse.where));
    if (inside != down_) {
      down_ = inside;
      DrawView();
    }
  } while (MouseEvent(event, evMouseMove));
  if (down_) {
    down_ = false;
    DrawView();
    Press();
  }
}

void TButton::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    // At width 10 a press has to begin in columns 1 to 8, while TrackMouse also accepts column 9,
    // which the pressed face covers.
    const TRect clickable(1, 0, size.x - 1, size.y - 1);
    if (!clickable.Contains(MakeLocal(event.mouse.where))) ClearEvent(event);
  }
  if ((flags & bfGrabFocus) != 0) TView::HandleEvent(event);

  const char hot = HotKey(title);
  switch (event.what) {
    case evMouseDown:
      if ((state & sfDisabled) == 0) TrackMouse(event);
      ClearEvent(event);
      break;
    case evKeyDown: {
      // A plain letter counts only after the focused view has had its turn, so typing into an
      // input line does not press buttons.
      const bool postProcess = owner != nullptr && owner->phase == phPostProcess;
      if (IsAltHotKey(event.keyDown.keyCode, hot) ||
          (postProcess && IsPlainHotKey(event.keyDown.charCode, hot)) ||
          ((state & sfFocused) != 0 && event.keyDown.charCode == ' ')) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          if (amDefault && (state & sfDisabled) == 0) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // Only the bfDefault button reacts: cmGrabDefault clears its role, cmReleaseDefault
          // restores it.
          if ((flags & bfDefault) != 0) {
            amDefault = event.message.command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged:
          SetState(sfDisabled, !CommandEnabled(command));
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace tv
