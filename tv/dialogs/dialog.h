// TDialog, a gray window for controls: movable and closable but not resizable by default.
// Esc gives cmCancel; Enter broadcasts cmDefault so the default button presses itself;
// cmOK, cmCancel, cmYes and cmNo end it when it runs modally.
#pragma once

#include <string_view>

#include "tv/views/window.h"

namespace tv {

class TDialog : public TWindow {
 public:
  // Entries 32..63 of the application palette.
  static constexpr std::string_view kGrayPalette =
      "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
      "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F";

  TDialog(const TRect& bounds, std::string_view title);

  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  // cmCancel is always accepted; other commands ask every control.
  bool Valid(uint16_t command) override;
};

}  // namespace tv
