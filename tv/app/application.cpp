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
  Repaint(true);
}

}  // namespace tv
