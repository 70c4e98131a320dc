// TScroller, a view onto something larger than itself, moved by a horizontal and a vertical
// scroll bar: `delta` is the position of its top-left corner in what it shows, `limit` the
// size of what it shows. It keeps the bars' ranges and page steps in step with its own size,
// redraws when a bar moves, and scrolls with the mouse wheel (Shift: sideways). Descendants
// draw the part that starts at delta.
#pragma once

#include <string_view>

#include "tv/views/view.h"

namespace tv {

class TScrollBar;

class TScroller : public TView {
 public:
  // Palette: normal text, selected text.
  static constexpr std::string_view kPalette = "\x06\x07";

  // Either bar may be null; the bars belong to the owner, not to the scroller.
  TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

  void ChangeBounds(const TRect& bounds) override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // Shows the bars while the scroller is active and selected, hides them otherwise.
  void SetState(uint16_t aState, bool enable) override;

  // Takes delta from the bars and redraws when it moved (the cursor moves with the text).
  virtual void ScrollDraw();
  // Moves the bars, and so delta, to (x, y); one redraw at most.
  void ScrollTo(int x, int y);
  // The size of what is shown: the bars range from 0 to (x, y) less the scroller's size.
  void SetLimit(int x, int y);

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  TPoint delta;
  TPoint limit;

 protected:
  // Redraws held back while the bars are changed one after the other.
  void CheckDraw();

  int drawLock = 0;
  bool drawFlag = false;

 private:
  void ShowScrollBar(TScrollBar* bar);
};

}  // namespace tv
