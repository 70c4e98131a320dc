// "Mouse options": the double-click speed on a scroll bar (1 to 20 timer ticks), a click
// tester to try it on, and the button swap. Moving the scroll bar changes the framework's
// DoubleDelay at once, so the tester answers to the new speed; Cancel puts back the speed the
// dialog found. The button swap (MouseReverse) is the dialog's data and is taken only on OK.
// Neither setting is stored: they last for the run.
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/controls/check_boxes.h"
#include "tv/controls/scroll_bar.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"

namespace qvl {

inline constexpr uint16_t hcMouseOptions = 79;

// A line of text that changes between its two colours at each double click on it; every
// press on it is taken.
class TClickTester : public tv::TStaticText {
 public:
  // The label's normal and highlighted colours of the dialog palette.
  static constexpr std::string_view kPalette = "\x07\x08";

  TClickTester(const tv::TRect& bounds, std::string_view text);

  void Draw() override;
  tv::TPalette GetPalette() const override;
  void HandleEvent(tv::TEvent& event) override;

  bool clicked = false;
};

class TMouseDialog : public tv::TDialog {
 public:
  static constexpr int kSlowestDelay = 20;

  TMouseDialog();

  void HandleEvent(tv::TEvent& event) override;

  tv::TScrollBar* delayBar = nullptr;
  tv::TCheckBoxes* reverse = nullptr;
  // DoubleDelay when the dialog was made.
  uint16_t oldDelay = 0;
};

// Command 121: the dialog on MouseReverse; OK takes the swap.
void MouseOptionsCommand();

}  // namespace qvl
