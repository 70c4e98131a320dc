/*
 * Builds an editor window by inserting two scroll bars and an indicator, all hidden, and handing
 * them to the file editor, which shows and hides them as its own state changes. Closing and
 * titling both depend on whether that editor is the clipboard.
 */
#include "tv/editor/edit_window.h"

#include "tv/controls/scroll_bar.h"
#include "tv/editor/indicator.h"

namespace tv {

TEditWindow::TEditWindow(const TRect& bounds, std::string_view fileName, short aNumber)
    : TWindow(bounds, "", aNumber) {
  options |= ofTileable;
  auto* hScrollBar = new TScrollBar(TRect(kHScrollBarLeft, size.y - 1, size.x - 2, size.y));
  hScrollBar->Hide();
  Insert(hScrollBar);
  auto* vScrollBar = new TScrollBar(TRect(size.x - 1, 1, size.x, size.y - 1));
  vScrollBar->Hide();
  Insert(vScrollBar);
  auto* indicator = new TIndicator(TRect(kIndicatorLeft, size.y - 1, kIndicatorRight, size.y));
  indicator->Hide();
  Insert(indicator);
  TRect inside = GetExtent();
  inside.Grow(-1, -1);
  editor = new TFileEditor(inside, hScrollBar, vScrollBar, indicator, fileName);
  Insert(editor);
}

void TEditWindow::Close() {
  if (editor->IsClipboard()) {
    Hide();
  } else {
    TWindow::Close();
  }
}

std::string TEditWindow::GetTitle(int) {
  if (editor->IsClipboard()) return "Clipboard";
  if (editor->fileName.empty()) return "Untitled";
  return editor->fileName;
}

void TEditWindow::SizeLimits(TPoint& min, TPoint& max) {
  TWindow::SizeLimits(min, max);
  // Replaces just the minimum width; the other limits stay as TWindow set them.
  min.x = kMinWidth;
}

}  // namespace tv
