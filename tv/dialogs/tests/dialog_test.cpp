// Modal dialogs: the keys that end them, Valid, idle work while they wait, data exchange,
// and the checks ValidView makes on new views.
#include "tv/dialogs/dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "tv/testing/test_program.h"

namespace tv {
namespace {

// Stands for the default button: presses itself on cmDefault.
class DefaultButton : public TView {
 public:
  explicit DefaultButton(uint16_t command) : TView(TRect(1, 1, 10, 2)), command_(command) {
    // Without this bit the cmDefault broadcast would not be delivered to the view.
    eventMask |= evBroadcast;
  }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmDefault) {
      // The command is queued instead of handled on the spot, so it reaches the dialog as a
      // separate event, as a pressed button's would.
      TEvent press = TEvent::Command(command_, this);
      PutEvent(press);
      ClearEvent(event);
    }
  }

 private:
  uint16_t command_;
};

// A control that refuses cmOK until allowed, and holds one byte of data.
class Checked : public TView {
 public:
  // Being selectable lets the control take the focus, which the test of repeated runs looks at.
  Checked() : TView(TRect(1, 2, 10, 3)) { options |= ofSelectable; }
  // Only cmOK can be refused, so cmCancel still gets through while acceptOK is false.
  bool Valid(uint16_t command) override { return command != cmOK || acceptOK; }
  size_t DataSize() override { return 1; }
  void GetData(std::span<uint8_t> record) override { record[0] = value; }
  void SetData(std::span<const uint8_t> record) override { value = record[0]; }
  bool acceptOK = true;
  uint8_t value = 0;
};

// Gives each test a dialog with one default button and one data control. `checked` points into the
// dialog made last and dangles once that dialog is destroyed.
class DialogTest : public testing::ProgramTest {
 protected:
  TDialog* MakeDialog() {
    auto* dialog = new TDialog(TRect(10, 5, 50, 15), "Question");
    dialog->Insert(new DefaultButton(cmOK));
    checked = new Checked;
    dialog->Insert(checked);
    return dialog;
  }
  Checked* checked = nullptr;
};

// `name` becomes the suffix of the generated test's name, so it may hold only letters, digits and
// underscores.
struct EndCase {
  const char* name;
  KeyCode key;
  uint16_t result;
};

class DialogEndTest : public DialogTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DialogEndTest, KeysEndTheModalDialog) {
  TDialog* dialog = MakeDialog();
  // The key has to be waiting beforehand, because ExecView does not return until the dialog ends.
  terminal->PushKey(GetParam().key);
  EXPECT_EQ(TProgram::deskTop->ExecView(dialog), GetParam().result);
  EXPECT_EQ(dialog->owner, nullptr);  // taken out again
  EXPECT_FALSE(dialog->GetState(sfModal));
  Destroy(dialog);
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogEndTest,
                         ::testing::Values(EndCase{"Esc", kbEsc, cmCancel},
                                           EndCase{"EnterPressesTheDefault", kbEnter, cmOK}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, AnyOfTheFourDialogCommandsEndsIt) {
  for (uint16_t command : {cmOK, cmCancel, cmYes, cmNo}) {
    TDialog* dialog = MakeDialog();
    // Posting from the idle action makes the command arrive while the modal loop is already
    // running.
    terminal->WhenIdle([this, command] {
      TEvent event = TEvent::Command(command);
      app->PutEvent(event);
    });
    EXPECT_EQ(TProgram::deskTop->ExecView(dialog), command);
    Destroy(dialog);
  }
}

// Enter becomes cmDefault, the button turns that into cmOK, and the control refuses it. The loop
// then goes idle, where the action sends Esc. One wait together with cmCancel shows that the
// dialog outlived the refusal; an accepted cmOK would have ended it with no wait at all.
TEST_F(DialogTest, AnInvalidControlKeepsTheDialogOpenButCancelAlwaysEnds) {
  TDialog* dialog = MakeDialog();
  checked->acceptOK = false;
  int waits = 0;
  terminal->PushKey(kbEnter);  // cmOK, refused by the control
  terminal->WhenIdle([&] {
    ++waits;
    terminal->PushKey(kbEsc);
  });
  EXPECT_EQ(TProgram::deskTop->ExecView(dialog), cmCancel);
  EXPECT_EQ(waits, 1);
  Destroy(dialog);
}

TEST_F(DialogTest, TheScreenShowsTheDialogAndIdleRunsWhileItWaits) {
  TDialog* dialog = MakeDialog();
  std::string titleRow;
  int idleBefore = 0;
  terminal->WhenIdle([&] {
    titleRow = terminal->Text(5);
    idleBefore = app->idleCalls;
  });
  // The second action runs at a later wait than the first, so the idle count must have grown
  // between the snapshot and the end of the dialog.
  terminal->WhenIdle([&] { terminal->PushKey(kbEsc); });
  TProgram::deskTop->ExecView(dialog);
  EXPECT_NE(titleRow.find(" Question "), std::string::npos) << titleRow;
  EXPECT_GE(idleBefore, 1);
  EXPECT_GT(app->idleCalls, idleBefore);
  Destroy(dialog);
}

TEST_F(DialogTest, TheFocusReturnsToTheWindowThatHadIt) {
  TWindow* window = AddWindow(TRect(0, 0, 30, 10));
  TDialog* dialog = MakeDialog();
  terminal->PushKey(kbEsc);
  TProgram::deskTop->ExecView(dialog);
  Destroy(dialog);
  EXPECT_EQ(TProgram::deskTop->Current(), window);
  EXPECT_TRUE(window->GetState(sfFocused | sfActive));
}

// ExecView does not destroy the dialog, so one object can be run again. A focus flag left set by
// the first run would make the second start from a wrong state.
TEST_F(DialogTest, ADialogRunTwiceLeavesNoStaleFocusBehind) {
  TDialog* dialog = MakeDialog();
  for (int run = 0; run < 2; ++run) {
    terminal->PushKey(kbEsc);
    EXPECT_EQ(TProgram::deskTop->ExecView(dialog), cmCancel);
    EXPECT_FALSE(dialog->GetState(sfFocused));
    EXPECT_FALSE(checked->GetState(sfFocused));
  }
  Destroy(dialog);
}

TEST_F(DialogTest, ExecuteDialogFillsAndReadsTheRecordUnlessCancelled) {
  std::vector<uint8_t> data{42};
  TDialog* dialog = MakeDialog();
  Checked* control = checked;
  uint8_t filled = 0;
  // The action runs between filling and reading back: it sees the 42 from the record, and the 9 it
  // stores must come out after cmOK. ExecuteDialog disposes of the dialog itself, hence no Destroy
  // here and a new dialog for the second half.
  terminal->WhenIdle([&] {
    filled = control->value;
    control->value = 9;
    terminal->PushKey(kbEnter);
  });
  EXPECT_EQ(app->ExecuteDialog(dialog, data), cmOK);
  EXPECT_EQ(filled, 42);
  EXPECT_EQ(data[0], 9);

  dialog = MakeDialog();
  control = checked;
  terminal->WhenIdle([&] {
    control->value = 1;
    terminal->PushKey(kbEsc);
  });
  EXPECT_EQ(app->ExecuteDialog(dialog, data), cmCancel);
  // The control held 1 when Esc came, so the 9 left from the first run proves that nothing was
  // copied back.
  EXPECT_EQ(data[0], 9);
}

// A view that reports its destruction and may be invalid.
class Tracked : public TWindow {
 public:
  // The flag lives in the test and is held by reference, because it is read after the view is
  // gone.
  Tracked(bool valid, bool& destroyed)
      : TWindow(TRect(0, 0, 20, 8), "T", 0), valid_(valid), destroyed_(destroyed) {}
  ~Tracked() override { destroyed_ = true; }
  bool Valid(uint16_t command) override { return command != cmValid || valid_; }

 private:
  bool valid_;
  bool& destroyed_;
};

// A null view and low memory each raise the out-of-memory count, giving 1 and then 2. A view that
// fails its own cmValid check is destroyed as well but leaves the count at 2, since memory was not
// the reason. The accepted window goes to the desktop, which owns it from then on.
TEST_F(DialogTest, ValidViewRefusesMissingInvalidViewsAndViewsMadeInLowMemory) {
  EXPECT_EQ(app->ValidView(nullptr), nullptr);
  EXPECT_EQ(app->outOfMemoryCalls, 1);

  bool destroyed = false;
  app->lowMemory = true;
  EXPECT_EQ(app->ValidView(new Tracked(true, destroyed)), nullptr);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(app->outOfMemoryCalls, 2);

  app->lowMemory = false;
  destroyed = false;
  EXPECT_EQ(app->ValidView(new Tracked(false, destroyed)), nullptr);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(app->outOfMemoryCalls, 2);

  destroyed = false;
  auto* good = new Tracked(true, destroyed);
  EXPECT_EQ(app->InsertWindow(good), good);
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(TProgram::deskTop->Contains(good));
}

TEST_F(DialogTest, ARefusedDialogIsNotRun) {
  app->lowMemory = true;
  // No key or command is queued, so cmCancel can only come from the refusal; a dialog that did run
  // would find nothing to end it.
  EXPECT_EQ(app->ExecuteDialog(MakeDialog()), cmCancel);
  EXPECT_EQ(app->outOfMemoryCalls, 1);
  EXPECT_EQ(terminal->PendingActions(), 0u);
}

}  // namespace
}  // namespace tv
