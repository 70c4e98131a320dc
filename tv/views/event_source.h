// Turns the terminal's input reports into events: keys with their code, character and shift
// state; mouse presses, releases, moves and wheel steps, with double-click detection
// (DoubleDelay), left/right button swap (MouseReverse) and evMouseAuto repeats while a button
// is held. Times come from platform::Clock::Ticks().
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/clock.h"
#include "tv/terminal/terminal.h"
#include "tv/views/event.h"

namespace tv {

// Ticks of the PC timer (18.2 a second) within which a second press is a double click.
inline uint16_t DoubleDelay = 8;
// True when the left and right mouse buttons are swapped.
inline bool MouseReverse = false;

// One tick of the PC timer.
inline constexpr std::chrono::microseconds kTimerTick{54945};

class TEventSource {
 public:
  // Ticks a button must be held before the first evMouseAuto; then one per tick.
  static constexpr int kRepeatDelayTicks = 8;

  explicit TEventSource(platform::Clock& clock);

  // The event an input report stands for; false when it stands for none (a mouse report
  // with nothing changed). Resize and wake reports are not events: the program handles them.
  bool Translate(const TerminalInput& input, TEvent& event);
  // How long until the next evMouseAuto is due; none while no button is held.
  std::optional<std::chrono::milliseconds> AutoRepeatTimeout();
  // An evMouseAuto event when one is due.
  bool TakeAutoEvent(TEvent& event);

  TPoint MousePosition() const { return where_; }
  uint8_t MouseButtons() const { return buttons_; }

 private:
  bool TranslateMouse(const TerminalInput& input, TEvent& event);
  uint8_t Reversed(uint8_t buttons) const;
  void FillMouse(TEvent& event, uint16_t what, uint16_t shiftState) const;

  platform::Clock& clock_;
  TPoint where_;
  uint8_t buttons_ = 0;
  uint16_t shiftState_ = 0;
  // The last press, for double clicks.
  std::chrono::steady_clock::time_point lastDownTime_{};
  TPoint lastDownWhere_{-1, -1};
  uint8_t lastDownButtons_ = 0;
  bool lastDownWasDouble_ = false;
  bool hadDown_ = false;
  // Auto repeat while a button is held.
  std::chrono::steady_clock::time_point autoTime_{};
  int autoDelayTicks_ = kRepeatDelayTicks;
};

}  // namespace tv
