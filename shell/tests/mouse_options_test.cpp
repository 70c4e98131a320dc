// Setup > Mouse: the dialog as laid out; the scroll bar changing the double-click speed at
// once and Cancel putting it back; the click tester answering to the new speed; the button
// swap taken on OK only; and a swap honoured by the event source and the program's mouse
// filter together.
#include <gtest/gtest.h>

#include "shell/mouse_options_dialog.h"
#include "shell/tests/dialog_layout.h"
#include "shell/tests/shell_test_support.h"
#include "tv/app/application_palettes.h"
#include "tv/views/event_source.h"

namespace qvl::testing {
namespace {

using namespace tv;

// The dialog is centred on the desktop (rows 2 to 23): at 23,5 to 57,17 there, so its
// origin is at column 23, row 7 of the screen.
constexpr int kDialogX = 23;
constexpr int kDialogY = 7;

class MouseOptionsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    DoubleDelay = 8;
    MouseReverse = false;
  }
  void TearDown() override {
    ShellTest::TearDown();
    DoubleDelay = 8;
    MouseReverse = false;
  }
};

TEST_F(MouseOptionsTest, DialogIsLaidOutAndStartsAtTheDoubleClickSpeed) {
  DoubleDelay = 12;
  MakeApp();
  bool looked = false;
  terminal->PushKey(kbAltN);
  WhenIdle(
      [&] {
        looked = true;
        TDialog* dialog = FrontDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetBounds(), TRect(23, 5, 57, 17));
        EXPECT_EQ(dialog->title, "Mouse options");
        EXPECT_EQ(dialog->helpCtx, 79);
        ExpectFrameOnScreen(*terminal, TRect(23, 5, 57, 17), "Mouse options");
        ExpectLayout(dialog,
                     {
                         {TRect(3, 4, 30, 5), "scroll 1..20 page 20 step 1 at 12 selectable"},
                         {TRect(2, 2, 21, 3), "label ~M~ouse double click"},
                         {TRect(3, 3, 30, 4), "static Fast       Medium      Slow"},
                         {TRect(3, 6, 30, 7), "check 0 ~R~everse mouse buttons"},
                         {TRect(9, 9, 19, 11), "button O~K~ 10 default"},
                         {TRect(21, 9, 31, 11), "button Cancel 11"},
                     });
        const std::vector<TView*> controls = Controls(dialog);
        EXPECT_EQ(dynamic_cast<TLabel*>(controls[1])->link, controls[0]);
        EXPECT_NE(dynamic_cast<TClickTester*>(controls[2]), nullptr);
        EXPECT_EQ(dialog->Current(), controls[0]);
      },
      {kbEsc});
  RunScript();
  EXPECT_TRUE(looked);
}

struct DelayCase {
  const char* name;
  std::vector<KeyCode> keys;
  bool byCancelButton;
  KeyCode end;
  uint16_t delayWhileOpen;
  uint16_t delayAfter;
};

class DoubleDelayTest : public MouseOptionsTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DoubleDelayTest, TheScrollBarSetsItAtOnceAndCancelPutsItBack) {
  const DelayCase& c = GetParam();
  MakeApp();
  uint16_t whileOpen = 0;
  terminal->PushKey(kbAltN);
  WhenIdle([] {}, c.keys);
  WhenIdle([&] {
    whileOpen = DoubleDelay;
    if (c.byCancelButton) {
      terminal->PushClick(kDialogX + 23, kDialogY + 9);
    } else {
      terminal->PushKey(c.end);
    }
  });
  WhenIdle([] {});
  RunScript();
  EXPECT_EQ(whileOpen, c.delayWhileOpen);
  EXPECT_EQ(DoubleDelay, c.delayAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleDelayTest,
    ::testing::Values(DelayCase{"SlowerThenEsc", {kbRight, kbRight}, false, kbEsc, 10, 8},
                      DelayCase{"SlowerThenOk", {kbRight, kbRight}, false, kbEnter, 10, 10},
                      DelayCase{"FastestThenCancelButton", {kbHome}, true, kbNoKey, 1, 8},
                      DelayCase{"SlowestThenOk", {kbEnd}, false, kbEnter, 20, 20},
                      DelayCase{"PageFasterThenOk", {kbCtrlLeft}, false, kbEnter, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Two presses 300 ms apart on the tester: a double click at the starting speed (8 ticks,
// 440 ms), two single ones once the bar is at its fastest (1 tick, 55 ms).
TEST_F(MouseOptionsTest, TheClickTesterAnswersToTheSpeedOnTheBar) {
  MakeApp();
  const int x = kDialogX + 5;
  const int y = kDialogY + 3;
  std::vector<uint8_t> attrs;
  auto pressAfter = [&](std::chrono::milliseconds pause) {
    fake.clock.AdvanceTicks(pause);
    terminal->PushClick(x, y);
  };
  terminal->PushKey(kbAltN);
  WhenIdle([&] {
    attrs.push_back(terminal->Attr(x, y));
    pressAfter(std::chrono::seconds(1));
  });
  WhenIdle([&] { pressAfter(std::chrono::milliseconds(300)); });
  WhenIdle([&] {
    attrs.push_back(terminal->Attr(x, y));
    terminal->PushKey(kbHome);
  });
  WhenIdle([&] { pressAfter(std::chrono::seconds(1)); });
  WhenIdle([&] { pressAfter(std::chrono::milliseconds(300)); });
  WhenIdle([&] { attrs.push_back(terminal->Attr(x, y)); }, {kbEsc});
  RunScript();
  ASSERT_EQ(attrs.size(), 3u);
  const TPalette& palette = AppColorPalette();
  EXPECT_EQ(attrs[0], palette[38]);  // the label's normal colour
  EXPECT_EQ(attrs[1], palette[39]);  // a double click: the highlighted one
  EXPECT_EQ(attrs[2], attrs[1]);     // two single presses: no change
}

TEST_F(MouseOptionsTest, TheButtonSwapIsTakenOnOkOnly) {
  for (KeyCode end : {kbEsc, kbEnter}) {
    MakeApp();
    terminal->PushKey(kbAltN);
    WhenIdle([] {}, {kbTab});
    WhenIdle([&] { terminal->PushText(" "); }, {end});
    WhenIdle([] {});
    RunScript();
    EXPECT_EQ(MouseReverse, end == kbEnter) << (end == kbEnter ? "OK" : "Cancel");
  }
  // Shown ticked when the dialog opens again, and untouched by Cancel.
  MakeApp();
  bool ticked = false;
  terminal->PushKey(kbAltN);
  WhenIdle(
      [&] {
        auto* reverse = dynamic_cast<TCheckBoxes*>(Controls(FrontDialog())[3]);
        ticked = reverse != nullptr && reverse->value() == 1;
      },
      {kbEsc});
  RunScript();
  EXPECT_TRUE(ticked);
  EXPECT_TRUE(MouseReverse);
}

// With the buttons swapped, the right button works as the left one does and the left one
// is ignored like a right one.
TEST_F(MouseOptionsTest, SwappedButtonsPassTheMouseFilterTheOtherWayRound) {
  MakeApp();
  MouseReverse = true;
  std::vector<bool> menuOpen;
  terminal->PushClick(4, 1, mbLeftButton);
  WhenIdle([&] {
    menuOpen.push_back(terminal->RawText(3).find("Select") != std::string::npos);
    terminal->PushClick(4, 1, mbRightButton);
  });
  WhenIdle([&] { menuOpen.push_back(terminal->RawText(3).find("Select") != std::string::npos); },
           {kbEsc});
  RunScript();
  EXPECT_EQ(menuOpen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace qvl::testing
