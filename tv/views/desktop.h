// TDeskTop, the group that holds the program's windows in front of a background. It
// selects the next window on cmNext, sends the current one to the back on cmPrev, and tiles
// or cascades its tileable windows in a rectangle.
#pragma once

#include "tv/views/group.h"

namespace tv {

class TBackground;

// The desktop has no palette of its own: colour indices of its windows pass through to the
// application's palette unchanged (a one-entry palette would turn every window colour into
// errorAttr).
class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);

  // The background inserted at construction.
  virtual TBackground* InitBackground(TRect bounds);
  // Lays the visible ofTileable windows side by side in `r` (rows first unless
  // tileColumnsFirst), as equal as their number allows.
  void Tile(const TRect& r);
  // Stacks them in `r`, each one row and column further in than the one behind it.
  void Cascade(const TRect& r);
  // Called when `r` is too small to tile or cascade the windows; does nothing by default.
  virtual void TileError();

  void HandleEvent(TEvent& event) override;

  TBackground* background = nullptr;
  bool tileColumnsFirst = false;
};

}  // namespace tv
