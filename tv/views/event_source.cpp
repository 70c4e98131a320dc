/*
 * Turns terminal input into key and mouse events, and uses the clock to detect double clicks and
 * repeat a held button. Translate compares each mouse report with the remembered position and
 * buttons, and returns false when there is no event to deliver. AutoRepeatTimeout tells how long
 * to wait until TakeAutoEvent has a repeat to give; both rely on the state left by the last press.
 */
#include "tv/views/event_source.h"

namespace tv {

namespace {

using Clock = std::chrono::steady_clock;

Clock::duration Ticks(int count) {
  return std::chrono::duration_cast<Clock::duration>(kTimerTick * count);
}

}  // namespace

TEventSource::TEventSource(platform::Clock& clock) : clock_(clock) {}

uint8_t TEventSource::Reversed(uint8_t buttons) const {
  if (!MouseReverse) return buttons;
  // Other buttons keep their bits: with the swap on, left plus middle (0x05) becomes right plus
  // middle (0x06).
  const uint8_t left = buttons & mbLeft;
  const uint8_t right = buttons & mbRight;
  return static_cast<uint8_t>((buttons & ~(mbLeft | mbRight)) | (left ? mbRight : 0) |
                              (right ? mbLeft : 0));
}

void TEventSource::FillMouse(TEvent& event, uint16_t what, uint16_t shiftState) const {
  event = TEvent();
  event.what = what;
  event.mouse.where = where_;
  event.mouse.buttons = buttons_;
  event.mouse.controlKeyState = shiftState;
}

bool TEventSource::Translate(const TerminalInput& input, TEvent& event) {
  switch (input.kind) {
    case TerminalInput::Kind::Key:
      event = TEvent();
      event.what = evKeyDown;
      event.keyDown.keyCode = input.keyCode;
      event.keyDown.charCode = input.charCode;
      event.keyDown.scanCode = static_cast<uint8_t>(input.keyCode >> 8);
      event.keyDown.controlKeyState = input.shiftState;
      shiftState_ = input.shiftState;
      return true;
    case TerminalInput::Kind::Mouse:
      return TranslateMouse(input, event);
    case TerminalInput::Kind::Resize:
    case TerminalInput::Kind::Wake:
      break;
  }
  return false;
}

bool TEventSource::TranslateMouse(const TerminalInput& input, TEvent& event) {
  const TPoint where{input.x, input.y};
  const uint8_t buttons = Reversed(input.buttons);
  shiftState_ = input.shiftState;
  // A wheel step returns before the buttons are compared, so the event carries the buttons already
  // held and the press state does not change.
  if (input.wheel != 0) {
    where_ = where;
    FillMouse(event, evMouseWheel, input.shiftState);
    event.mouse.wheel = input.wheel;
    return true;
  }
  // With left held (0x01), a report of 0x03 gives pressed 0x02 and released 0. A press or release
  // also stores the new position, so no separate move event follows for it.
  const uint8_t pressed = static_cast<uint8_t>(buttons & ~buttons_);
  const uint8_t released = static_cast<uint8_t>(buttons_ & ~buttons);
  const Clock::time_point now = clock_.Ticks();
  if (pressed != 0) {
    // A press that completed a double click cannot start another, so three quick clicks give
    // single, double, single.
    const bool isDouble = hadDown_ && !lastDownWasDouble_ && buttons == lastDownButtons_ &&
                          where == lastDownWhere_ && now - lastDownTime_ <= Ticks(DoubleDelay);
    where_ = where;
    buttons_ = buttons;
    FillMouse(event, evMouseDown, input.shiftState);
    event.mouse.doubleClick = isDouble;
    hadDown_ = true;
    lastDownWasDouble_ = isDouble;
    lastDownTime_ = now;
    lastDownWhere_ = where;
    lastDownButtons_ = buttons;
    // Each press restarts the longer first delay; TakeAutoEvent then shortens it to one tick.
    autoTime_ = now;
    autoDelayTicks_ = kRepeatDelayTicks;
    return true;
  }
  if (released != 0) {
    where_ = where;
    buttons_ = buttons;
    FillMouse(event, evMouseUp, input.shiftState);
    return true;
  }
  if (where != where_) {
    where_ = where;
    FillMouse(event, evMouseMove, input.shiftState);
    return true;
  }
  return false;
}

std::optional<std::chrono::milliseconds> TEventSource::AutoRepeatTimeout() {
  if (buttons_ == 0) return std::nullopt;
  const Clock::duration left = autoTime_ + Ticks(autoDelayTicks_) - clock_.Ticks();
  if (left <= Clock::duration::zero()) return std::chrono::milliseconds(0);
  // Rounded up, so the wait never ends before the repeat is due.
  return std::chrono::ceil<std::chrono::milliseconds>(left);
}

bool TEventSource::TakeAutoEvent(TEvent& event) {
  if (buttons_ == 0) return false;
  const Clock::time_point now = clock_.Ticks();
  if (now - autoTime_ < Ticks(autoDelayTicks_)) return false;
  // Counting from now rather than from the due time means that a late call yields one repeat, not
  // a burst to catch up.
  autoTime_ = now;
  autoDelayTicks_ = 1;
  FillMouse(event, evMouseAuto, shiftState_);
  return true;
}

}  // namespace tv
