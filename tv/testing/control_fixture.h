// A program on the memory terminal with one dialog on its desktop for the controls' tests:
// the dialog records the commands that reach it, and screen positions are given relative
// to it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tv/dialogs/dialog.h"
#include "tv/testing/test_program.h"

namespace tv::testing {

// A dialog that keeps the commands and broadcasts its controls send instead of acting on
// them (so a pressed OK button does not close it).
class RecordingDialog : public TDialog {
 public:
  using TDialog::TDialog;

  void HandleEvent(TEvent& event) override {
    if (event.what == evCommand && event.message.command != cmQuit && (state & sfModal) == 0) {
      commands.push_back(event.message.command);
      ClearEvent(event);
      return;
    }
    TDialog::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command >= 100) {
      broadcasts.push_back(event.message.command);
      ClearEvent(event);
    }
  }

  std::vector<uint16_t> commands;
  std::vector<uint16_t> broadcasts;
};

class ControlTest : public ProgramTest {
 protected:
  // The dialog's place on the desktop, which covers the whole 80 x 25 screen.
  static constexpr int kDialogX = 10;
  static constexpr int kDialogY = 4;

  void SetUp() override {
    ProgramTest::SetUp();
    dialog = new RecordingDialog(TRect(kDialogX, kDialogY, kDialogX + 62, kDialogY + 16), "Test");
    TProgram::deskTop->Insert(dialog);
  }

  // Inserts a control into the dialog (dialog coordinates) and returns it.
  template <typename Control>
  Control* Add(Control* control) {
    dialog->Insert(control);
    return control;
  }

  // Repaints the screen as the program does before it waits for input.
  void Paint() { app->Repaint(true); }

  // Screen coordinates of a dialog-relative point.
  static int ScreenX(int x) { return kDialogX + x; }
  static int ScreenY(int y) { return kDialogY + y; }
  uint8_t CharAt(int x, int y) const { return terminal->Char(ScreenX(x), ScreenY(y)); }
  uint8_t AttrAt(int x, int y) const { return terminal->Attr(ScreenX(x), ScreenY(y)); }
  // `width` characters of a dialog row from column x, as code page 437 bytes.
  std::string RowText(int x, int y, int width) const {
    return terminal->RawText(ScreenY(y))
        .substr(static_cast<size_t>(ScreenX(x)), static_cast<size_t>(width));
  }

  RecordingDialog* dialog = nullptr;
};

// Attributes of the gray dialog palette in the colour application palette.
inline constexpr uint8_t kStaticTextAttr = 0x70;
inline constexpr uint8_t kLabelNormalAttr = 0x70;
inline constexpr uint8_t kLabelLightAttr = 0x7F;
inline constexpr uint8_t kLabelHotAttr = 0x7E;
inline constexpr uint8_t kButtonNormalAttr = 0x20;
inline constexpr uint8_t kButtonDefaultAttr = 0x2B;
inline constexpr uint8_t kButtonSelectedAttr = 0x2F;
inline constexpr uint8_t kButtonDisabledAttr = 0x78;
inline constexpr uint8_t kButtonHotAttr = 0x2E;
inline constexpr uint8_t kButtonShadowAttr = 0x70;
inline constexpr uint8_t kClusterNormalAttr = 0x30;
inline constexpr uint8_t kClusterSelectedAttr = 0x3F;
inline constexpr uint8_t kClusterHotAttr = 0x3E;
inline constexpr uint8_t kInputNormalAttr = 0x1F;
inline constexpr uint8_t kInputSelectedAttr = 0x2F;
inline constexpr uint8_t kInputArrowAttr = 0x1A;

}  // namespace tv::testing
