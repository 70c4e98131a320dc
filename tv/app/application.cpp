/*
 * Passes window arrangement on to the desktop, if there is one, and stops and restarts the
 * terminal while another program has the screen.
 */
#include "tv/app/application.h"

#include "tv/views/desktop.h"

namespace tv {

TApplication::TApplication(Terminal& terminal, platform::Clock& clock)
    : TProgram(terminal, clock) {}

TRect TApplication::GetTileRect() {
  return deskTop != nullptr ? deskTop->GetExtent() : TRect();
}

void TApplication::Tile() {
  if (deskTop != nullptr) deskTop->Tile(GetTileRect());
}

void TApplication::Cascade() {
  if (deskTop != nullptr) deskTop->Cascade(GetTileRect());
}

void TApplication::Suspend() {
  StopScreen();
}

void TApplication::Resume() {
  StartScreen();
  // The terminal may have been resized while another program had it.
  if (terminal().Width() != size.x || terminal().Height() != size.y) {
    ScreenResized(terminal().Width(), terminal().Height());
  }
  // Forced even at an unchanged size, since the other program may have drawn over the screen.
  Repaint(true);
}

}  // namespace tv
