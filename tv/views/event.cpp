/*
 * Builds event records with only the part that belongs to their class filled in. Broadcast reuses
 * Command and then changes the class, as both carry their data in `message`.
 */
#include "tv/views/event.h"

namespace tv {

TEvent TEvent::Key(KeyCode code, uint16_t controlKeyState) {
  TEvent event;
  event.what = evKeyDown;
  event.keyDown.keyCode = code;
  // The low byte is the character and the high byte the scan code: 0x1C0D gives 0x0D and 0x1C.
  event.keyDown.charCode = static_cast<uint8_t>(code & 0xFF);
  event.keyDown.scanCode = static_cast<uint8_t>(code >> 8);
  event.keyDown.controlKeyState = controlKeyState;
  return event;
}

TEvent TEvent::Command(uint16_t command, void* infoPtr) {
  TEvent event;
  event.what = evCommand;
  event.message.command = command;
  event.message.infoPtr = infoPtr;
  return event;
}

TEvent TEvent::Broadcast(uint16_t command, void* infoPtr) {
  TEvent event = Command(command, infoPtr);
  event.what = evBroadcast;
  return event;
}

}  // namespace tv
