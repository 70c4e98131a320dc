// TLabel, the one-line caption of a control: its "~" hot key (Alt+key anywhere in the
// dialog, the plain key when no focused control took it) and a mouse click focus the linked
// control, and the label is shown highlighted while that control has the focus.
#pragma once

#include <string_view>

#include "tv/controls/static_text.h"

namespace tv {

class TLabel : public TStaticText {
 public:
  // Normal text, highlighted text, normal hot key, highlighted hot key.
  static constexpr std::string_view kPalette = "\x07\x08\x09\x09";

  // `link` may be null: the label then only shows its text.
  TLabel(const TRect& bounds, std::string_view text, TView* link);

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  TView* link;
  bool light = false;

 private:
  bool CanFocusLink() const;
};

}  // namespace tv
