// TScreenOwner: what the views need of the program that shows them. A view asks it to
// repaint (everything, or only the cells it covers), paints into its screen image, within the
// areas being painted, while it paints, asks whether input is waiting and
// which screen mode is on; message boxes run in its modal host. The program is the owner
// while it exists, so views never depend on the program; with no owner nothing is drawn.
#pragma once

#include <cstdint>
#include <span>

#include "tv/terminal/terminal.h"
#include "tv/views/geometry.h"

namespace tv {

class TGroup;
class TView;

class TScreenOwner {
 public:
  // The owner of the screen while there is one, else null.
  static TScreenOwner* instance;
  // Counts the paint passes of every owner: a number names one pass.
  static inline uint64_t paintPasses = 0;

  virtual ~TScreenOwner() = default;

  // The root of the view tree on the screen: a view is exposed only below it.
  virtual const TView* RootView() const = 0;
  // Marks the whole screen as needing a repaint: what is shown may have moved, appeared or
  // gone.
  virtual void Invalidate() = 0;
  // Marks the cells of `area` (screen coordinates) as needing a repaint: a view there shows
  // something else in its own place.
  virtual void InvalidateArea(const TRect& area) = 0;
  // Asks for the cursor to be placed again, with no cell to repaint.
  virtual void InvalidateCursor() = 0;
  // True while the view tree is being painted; Write* calls reach the screen only then.
  virtual bool Painting() const = 0;
  virtual ScreenImage& PaintTarget() = 0;
  // The screen areas being painted (disjoint or not); nothing outside them is written.
  virtual std::span<const TRect> PaintAreas() const = 0;
  // True when an event is waiting (nothing blocks).
  virtual bool EventWaiting() = 0;
  virtual ScreenMode Mode() const = 0;
  // The group modal boxes run in: the desktop, or the root when there is none.
  virtual TGroup* ModalHost() = 0;
};

}  // namespace tv
