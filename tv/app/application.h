// TApplication, the program with the desktop's window arrangement (Tile, Cascade) and the
// suspension of the full screen (for a DOS shell).
#pragma once

#include "tv/app/program.h"

namespace tv {

class TApplication : public TProgram {
 public:
  TApplication(Terminal& terminal, platform::Clock& clock);

  // The rectangle Tile and Cascade arrange windows in: the desktop's extent.
  virtual TRect GetTileRect();
  void Tile();
  void Cascade();
  // Gives the screen back to the text console, and takes it again with a full repaint at the
  // terminal's size then.
  void Suspend();
  void Resume();
};

}  // namespace tv
