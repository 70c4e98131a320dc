/*
 * Runs a dialog whose two settings travel by different routes. The scroll bar's broadcasts write
 * the double-click delay straight to the framework, and Cancel writes the old value back; the
 * button swap goes through the dialog's data record and reaches MouseReverse only after the dialog
 * has ended.
 */
#include "shell/mouse_options_dialog.h"

#include <algorithm>
#include <array>

#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/label.h"
#include "tv/terminal/draw_buffer.h"
#include "tv/views/event_source.h"

namespace qvl {

namespace {

using tv::TRect;

// Palette indices count from 1: 1 picks the first byte of kPalette, 2 the second.
constexpr uint8_t kNormalColor = 1;
constexpr uint8_t kClickedColor = 2;

}  // namespace

TClickTester::TClickTester(const TRect& bounds, std::string_view text)
    : tv::TStaticText(bounds, text) {}

tv::TPalette TClickTester::GetPalette() const {
  return tv::TPalette(kPalette);
}

void TClickTester::Draw() {
  tv::TDrawBuffer buffer;
  const uint8_t color = MapColor(clicked ? kClickedColor : kNormalColor);
  // Fills the full width first, so the colour also changes behind the blank end of the line. The
  // lower bound of 0 keeps a negative width from becoming a huge size_t.
  buffer.MoveChar(0, ' ', color, static_cast<size_t>(std::max(size.x, 0)));
  buffer.MoveStr(0, text, color);
  WriteLine(0, 0, size.x, 1, buffer);
}

void TClickTester::HandleEvent(tv::TEvent& event) {
  tv::TStaticText::HandleEvent(event);
  if (event.what != tv::evMouseDown) return;
  if (event.mouse.doubleClick) {
    clicked = !clicked;
    DrawView();
  }
  ClearEvent(event);
}

TMouseDialog::TMouseDialog() : tv::TDialog(TRect(0, 0, 34, 12), "Mouse options") {
  options |= tv::ofCentered;
  oldDelay = tv::DoubleDelay;

  delayBar = new tv::TScrollBar(TRect(3, 4, 30, 5));
  // The range is 1 to 20 with an arrow step of 1; the page step of 20 spans the whole range, so
  // paging goes to an end.
  delayBar->SetParams(tv::DoubleDelay, 1, kSlowestDelay, kSlowestDelay, 1);
  // Scroll bars cannot take the focus by default; the label's link and the Select call below need
  // this.
  delayBar->options |= tv::ofSelectable;
  Insert(delayBar);
  Insert(new tv::TLabel(TRect(2, 2, 21, 3), "~M~ouse double click", delayBar));
  Insert(new TClickTester(TRect(3, 3, 30, 4), "Fast       Medium      Slow"));
  reverse = new tv::TCheckBoxes(TRect(3, 6, 30, 7), {"~R~everse mouse buttons"});
  Insert(reverse);
  Insert(new tv::TButton(TRect(9, 9, 19, 11), "O~K~", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(TRect(21, 9, 31, 11), "Cancel", tv::cmCancel, tv::bfNormal));
  delayBar->Select();
}

void TMouseDialog::HandleEvent(tv::TEvent& event) {
  // Compares the sender, so that another scroll bar's broadcast would not change the delay.
  if (event.what == tv::evBroadcast && event.message.command == tv::cmScrollBarChanged &&
      event.message.infoPtr == delayBar) {
    tv::DoubleDelay = static_cast<uint16_t>(delayBar->value);
  } else if (event.what == tv::evCommand && event.message.command == tv::cmCancel) {
    tv::DoubleDelay = oldDelay;
  }
  tv::TDialog::HandleEvent(event);
}

void MouseOptionsCommand() {
  tv::TProgram* app = tv::TProgram::application;
  if (app == nullptr) return;
  auto* dialog = new TMouseDialog();
  dialog->helpCtx = hcMouseOptions;
  // The check boxes' record is a 16-bit word, low byte first, with the first box in bit 0.
  std::array<uint8_t, 2> data = {static_cast<uint8_t>(tv::MouseReverse ? 1 : 0), 0};
  if (app->ExecuteDialog(dialog, data) != tv::cmCancel) tv::MouseReverse = (data[0] & 1) != 0;
}

}  // namespace qvl
