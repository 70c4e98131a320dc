// A dialog built of several controls and run modally: Tab order, hot keys, Enter on the
// default button, Esc, and the data record the dialog hands back.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tv/controls/button.h"
#include "tv/controls/check_boxes.h"
#include "tv/controls/input_line.h"
#include "tv/controls/label.h"
#include "tv/controls/radio_buttons.h"
#include "tv/dialogs/dialog.h"
#include "tv/testing/test_program.h"

namespace tv {
namespace {

// A setup-like dialog: two input lines, radio buttons and check boxes with labels, "~O~k"
// (default) and "Cancel".
class DialogControlsTest : public testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    dialog = new TDialog(TRect(10, 4, 70, 16), "Options");
    drive = new TInputLine(TRect(21, 2, 28, 3), 10);
    dialog->Insert(drive);
    dialog->Insert(new TLabel(TRect(7, 2, 20, 3), "Boot Drive ~1~", drive));
    dir = new TInputLine(TRect(21, 3, 52, 4), 30);
    dialog->Insert(dir);
    dialog->Insert(new TLabel(TRect(7, 3, 20, 4), "~D~efault Dir", dir));
    mode = new TRadioButtons(TRect(9, 6, 21, 8), {"~W~arm", "~C~old"});
    dialog->Insert(mode);
    dialog->Insert(new TLabel(TRect(7, 5, 22, 6), "Reboot ~O~ptions", mode));
    flags = new TCheckBoxes(TRect(33, 6, 48, 8), {"~F~ast", "~Q~uiet"});
    dialog->Insert(flags);
    ok = new TButton(TRect(32, 9, 42, 11), "~O~k", cmOK, bfDefault);
    dialog->Insert(ok);
    cancel = new TButton(TRect(45, 9, 55, 11), "Cancel", cmCancel, bfNormal);
    dialog->Insert(cancel);
    dialog->SelectNext(false);
  }
  void TearDown() override {
    delete dialog;
    ProgramTest::TearDown();
  }

  // Runs the dialog with the keys queued; `record` is loaded first and read back unless
  // the dialog was cancelled.
  uint16_t Run(std::span<uint8_t> record) {
    dialog->SetData(record);
    const uint16_t result = TProgram::deskTop->ExecView(dialog);
    if (result != cmCancel) dialog->GetData(record);
    return result;
  }
  void Keys(const std::vector<std::pair<KeyCode, uint16_t>>& keys) {
    for (auto [code, shift] : keys) terminal->PushKey(code, shift);
  }

  // Drive (11 bytes), directory (31), reboot mode (2), flags (2).
  using Record = std::array<uint8_t, 46>;
  static Record MakeRecord() {
    Record record{};
    record[0] = 3;
    record[1] = 'C';
    record[2] = ':';
    record[3] = '\\';
    record[11] = 2;
    record[12] = 'D';
    record[13] = 'X';
    record[42] = 1;  // cold
    record[44] = 0x02;
    return record;
  }

  TDialog* dialog = nullptr;
  TInputLine* drive = nullptr;
  TInputLine* dir = nullptr;
  TRadioButtons* mode = nullptr;
  TCheckBoxes* flags = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
};

TEST_F(DialogControlsTest, TabAndShiftTabGoThroughTheControlsInTheOrderTheyWereInserted) {
  EXPECT_EQ(dialog->Current(), drive);
  const std::vector<TView*> forwards = {dir, mode, flags, ok, cancel, drive};
  std::vector<TView*> seen;
  for (size_t i = 0; i < forwards.size(); ++i) {
    terminal->WhenIdle([&] {
      seen.push_back(dialog->Current());
      terminal->PushKey(kbTab);
    });
  }
  terminal->WhenIdle([&] {
    seen.push_back(dialog->Current());
    terminal->PushKey(kbShiftTab, kbLeftShift);
  });
  terminal->WhenIdle([&] {
    seen.push_back(dialog->Current());
    terminal->PushKey(kbEsc);
  });
  Record record = MakeRecord();
  EXPECT_EQ(Run(record), cmCancel);
  const std::vector<TView*> expected = {drive, dir, mode, flags, ok, cancel, drive, cancel};
  EXPECT_EQ(seen, expected);
}

TEST_F(DialogControlsTest, EnterInAnInputLinePressesTheDefaultButtonAndTheRecordComesBack) {
  Keys({{kbAltD, kbAltShift}});
  terminal->PushText("C:\\QVL\r");
  Record record = MakeRecord();
  EXPECT_EQ(Run(record), cmOK);
  EXPECT_EQ(record[11], 6);
  EXPECT_EQ(std::string(record.begin() + 12, record.begin() + 18), "C:\\QVL");
  // The rest of the record went through unchanged.
  EXPECT_EQ(std::string(record.begin() + 1, record.begin() + 4), "C:\\");
  EXPECT_EQ(record[42], 1);
  EXPECT_EQ(record[44], 0x02);
}

TEST_F(DialogControlsTest, HotKeysReachEveryKindOfControl) {
  // Alt+1 focuses the drive line through its label; Alt+W chooses "Warm"; Alt+F ticks
  // "Fast"; typing replaces the drive line's text; Alt+O presses "~O~k" (the label
  // "Reboot ~O~ptions" is behind the button in the dialog's order).
  Keys({{kbAltW, kbAltShift}, {kbAltF, kbAltShift}, {kbAlt1, kbAltShift}});
  terminal->PushText("A:\\");
  Keys({{kbAltO, kbAltShift}});
  Record record = MakeRecord();
  EXPECT_EQ(Run(record), cmOK);
  EXPECT_EQ(std::string(record.begin(), record.begin() + 4),
            "\x03"
            "A:\\");
  EXPECT_EQ(record[42], 0);
  EXPECT_EQ(record[44], 0x03);
}

TEST_F(DialogControlsTest, EscCancelsAndLeavesTheRecordUntouched) {
  terminal->PushText("changed");
  Keys({{kbAltC, kbAltShift}, {kbEsc, 0}});
  Record record = MakeRecord();
  EXPECT_EQ(Run(record), cmCancel);
  EXPECT_EQ(record, MakeRecord());
}

TEST_F(DialogControlsTest, EnterOnAFocusedNonDefaultButtonPressesThatButton) {
  Keys({{kbShiftTab, kbLeftShift}, {kbEnter, 0}});
  Record record = MakeRecord();
  // "~O~k" is the default button, but the focused "Cancel" took the role.
  EXPECT_EQ(Run(record), cmCancel);
}

}  // namespace
}  // namespace tv
