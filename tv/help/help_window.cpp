/*
 * Builds a framed window around a help viewer and its two scroll bars, and adds a way out when it
 * runs modally. The bars are made first because the viewer takes them in its constructor.
 */
#include "tv/help/help_window.h"

#include <utility>

#include "tv/controls/scroll_bar.h"
#include "tv/help/help_viewer.h"

namespace tv {

THelpWindow::THelpWindow(std::shared_ptr<const THelpFile> helpFile, uint16_t context)
    : TWindow(TRect(0, 0, kSize.x, kSize.y), kTitle, wnNoNumber) {
  options |= ofCentered;
  TRect interior = GetExtent();
  // One column and row on each side go to the frame: 60 by 18 leaves 58 by 16.
  interior.Grow(-1, -1);
  TScrollBar* hBar = StandardScrollBar(*this, sbHorizontal | sbHandleKeyboard);
  TScrollBar* vBar = StandardScrollBar(*this, sbVertical | sbHandleKeyboard);
  viewer_ = new THelpViewer(interior, hBar, vBar, std::move(helpFile), context);
  Insert(viewer_);
}

TPalette THelpWindow::GetPalette() const {
  return TPalette(kPalette);
}

void THelpWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if ((state & sfModal) == 0) return;
  const bool escape = event.what == evKeyDown && event.keyDown.keyCode == kbEsc;
  // The close icon of a modal window asks for cmCancel.
  const bool cancel = event.what == evCommand && event.message.command == cmCancel;
  if (escape || cancel) {
    // Both ways out end the modal run with cmClose, so its result does not tell them apart.
    EndModal(cmClose);
    ClearEvent(event);
  }
}

}  // namespace tv
