// TStaticText, fixed text in a dialog: lines of words wrapped at the view's width, a line
// that begins with kCentreCode centred (with its wrapped continuations), kLineBreak starting
// a new line; nothing is drawn beyond the view.
#pragma once

#include <string>
#include <string_view>

#include "tv/views/view.h"

namespace tv {

// Control codes inside static texts.
inline constexpr char kCentreCode = '\x03';
inline constexpr char kLineBreak = '\r';

class TStaticText : public TView {
 public:
  // Entry 6 of the dialog palette.
  static constexpr std::string_view kPalette = "\x06";

  TStaticText(const TRect& bounds, std::string_view text);

  void Draw() override;
  TPalette GetPalette() const override;
  // The text drawn; descendants whose text is computed override it.
  virtual std::string GetText() const;

  std::string text;
};

}  // namespace tv
