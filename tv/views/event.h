// The event record every view handles: mouse, keyboard, command and broadcast events, the
// event class masks, and the way a view marks an event as handled.
#pragma once

#include <cstdint>

#include "tv/terminal/keys.h"
#include "tv/views/geometry.h"

namespace tv {

// Event classes (TEvent::what).
inline constexpr uint16_t evNothing = 0x0000;
inline constexpr uint16_t evMouseDown = 0x0001;
inline constexpr uint16_t evMouseUp = 0x0002;
inline constexpr uint16_t evMouseMove = 0x0004;
inline constexpr uint16_t evMouseAuto = 0x0008;
inline constexpr uint16_t evMouseWheel = 0x0020;
inline constexpr uint16_t evKeyDown = 0x0010;
inline constexpr uint16_t evCommand = 0x0100;
inline constexpr uint16_t evBroadcast = 0x0200;

// Event masks.
inline constexpr uint16_t evMouse =
    evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel;
inline constexpr uint16_t evKeyboard = evKeyDown;
inline constexpr uint16_t evMessage = 0xFF00;

// Events routed to the view under the mouse, and those routed along the focus chain.
inline constexpr uint16_t positionalEvents = evMouse;
inline constexpr uint16_t focusedEvents = evKeyboard | evCommand;

// Mouse button bits as events carry them (left first; MouseReverse swaps left and right).
inline constexpr uint8_t mbLeft = 0x01;
inline constexpr uint8_t mbRight = 0x02;
inline constexpr uint8_t mbMiddle = 0x04;

struct MouseEventType {
  TPoint where;  // global (screen) coordinates
  uint8_t buttons = 0;
  bool doubleClick = false;
  uint16_t controlKeyState = 0;
  int wheel = 0;  // evMouseWheel: steps, negative = away from the user (up)
};

struct KeyDownEvent {
  KeyCode keyCode = kbNoKey;
  uint8_t charCode = 0;  // the character in code page 437, 0 for keys without one
  uint8_t scanCode = 0;
  uint16_t controlKeyState = 0;
};

struct MessageEvent {
  uint16_t command = 0;
  void* infoPtr = nullptr;  // the sender, a receiver's answer, or data of the command
  long infoLong = 0;        // a number carried by the command (a window number, ...)
};

struct TEvent {
  uint16_t what = evNothing;
  MouseEventType mouse;
  KeyDownEvent keyDown;
  MessageEvent message;

  // Builders for the common forms.
  static TEvent Key(KeyCode code, uint16_t controlKeyState = 0);
  static TEvent Command(uint16_t command, void* infoPtr = nullptr);
  static TEvent Broadcast(uint16_t command, void* infoPtr = nullptr);
};

}  // namespace tv
