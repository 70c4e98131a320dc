// TEditWindow, a tileable window holding a TFileEditor over its whole inside, with a
// horizontal and a vertical scroll bar and the indicator on its frame (shown only while it
// is active). Its title is the editor's file name, "Untitled" for a text without one and
// "Clipboard" for the clipboard's window, which closing only hides.
#pragma once

#include <string>
#include <string_view>

#include "tv/editor/file_editor.h"
#include "tv/views/window.h"

namespace tv {

class TEditWindow : public TWindow {
 public:
  // The narrowest an editor window gets: room for the indicator and a scroll bar.
  static constexpr int kMinWidth = 23;
  // Where the indicator sits on the bottom frame line, and where the scroll bar begins.
  static constexpr int kIndicatorLeft = 2;
  static constexpr int kIndicatorRight = 16;
  static constexpr int kHScrollBarLeft = 18;

  TEditWindow(const TRect& bounds, std::string_view fileName, short aNumber);

  void Close() override;
  std::string GetTitle(int maxSize) override;
  void SizeLimits(TPoint& min, TPoint& max) override;

  TFileEditor* editor;
};

}  // namespace tv
