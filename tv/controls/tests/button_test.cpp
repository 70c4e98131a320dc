// Buttons: face, shadow and colours; pressing by keyboard, mouse and the default broadcast;
// disabling with the command.
#include "tv/controls/button.h"

#include <gtest/gtest.h>

#include <vector>

#include "tv/controls/input_line.h"
#include "tv/testing/control_fixture.h"

namespace tv {
namespace {

using testing::ControlTest;

constexpr uint16_t cmPlay = 150;
constexpr uint16_t cmStop = 151;

class ButtonTest : public ControlTest {
 protected:
  // A 10 x 2 button at (5,5) of the dialog.
  TButton* AddButton(std::string_view title, uint16_t command, uint8_t flags,
                     TRect bounds = TRect(5, 5, 15, 7)) {
    return Add(new TButton(bounds, title, command, flags));
  }
  std::vector<uint16_t>& Commands() { return dialog->commands; }
};

TEST_F(ButtonTest, FaceTitleAndShadowAreDrawnAtTheirCells) {
  AddButton("O~K~", cmOK, bfNormal);
  Paint();
  // Face row: the left column in the shadow colour, the title centred in the face, the
  // right column the shadow's top.
  EXPECT_EQ(RowText(5, 5, 10), std::string("    OK   \xDC"));
  EXPECT_EQ(AttrAt(5, 5), testing::kButtonShadowAttr);
  EXPECT_EQ(AttrAt(14, 5), testing::kButtonShadowAttr);
  EXPECT_EQ(AttrAt(9, 5), testing::kButtonSelectedAttr);  // the only button has the focus
  EXPECT_EQ(AttrAt(10, 5), testing::kButtonHotAttr);      // 'K', the hot key
  // Shadow row: two blanks, then the bottom half blocks under the face, one column right.
  EXPECT_EQ(RowText(5, 6, 10), std::string("  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF"));
  EXPECT_EQ(AttrAt(7, 6), testing::kButtonShadowAttr);
}

TEST_F(ButtonTest, TallerButtonsShowTheSideShadowAndTheTitleOnTheRowAboveTheMiddle) {
  AddButton("Go", cmOK, bfNormal, TRect(5, 5, 15, 9));
  Paint();
  EXPECT_EQ(CharAt(14, 5), TButton::kShadowTop);
  EXPECT_EQ(CharAt(14, 6), TButton::kShadowSide);
  EXPECT_EQ(CharAt(14, 7), TButton::kShadowSide);
  EXPECT_EQ(RowText(5, 6, 9), "    Go   ");
  EXPECT_EQ(CharAt(7, 8), TButton::kShadowBottom);
}

TEST_F(ButtonTest, LeftJustifiedTitleStartsAfterOneColumnOfFace) {
  AddButton("Go", cmOK, bfLeftJust);
  Paint();
  EXPECT_EQ(RowText(5, 5, 5), "  Go ");
}

TEST_F(ButtonTest, ColoursShowNormalDefaultFocusedAndDisabledButtons) {
  TButton* normal = AddButton("A", cmPlay, bfNormal, TRect(2, 2, 12, 4));
  TButton* byDefault = AddButton("B", cmOK, bfDefault, TRect(14, 2, 24, 4));
  TButton* focused = AddButton("C", cmStop, bfNormal, TRect(26, 2, 36, 4));
  TView::DisableCommand(cmYes);
  TButton* disabled = AddButton("D", cmYes, bfNormal, TRect(38, 2, 48, 4));
  focused->Select();
  Paint();
  EXPECT_EQ(AttrAt(normal->origin.x + 1, 2), testing::kButtonNormalAttr);
  // The focused button took the default role, so the default one shows as normal.
  EXPECT_EQ(AttrAt(byDefault->origin.x + 1, 2), testing::kButtonNormalAttr);
  EXPECT_EQ(AttrAt(focused->origin.x + 1, 2), testing::kButtonSelectedAttr);
  EXPECT_EQ(AttrAt(disabled->origin.x + 1, 2), testing::kButtonDisabledAttr);

  normal->Select();
  normal->SetState(sfDisabled, false);
  Add(new TInputLine(TRect(2, 8, 20, 9), 10))->Select();
  Paint();
  // With the focus on a control that is no button, the default button shows its colour.
  EXPECT_EQ(AttrAt(byDefault->origin.x + 1, 2), testing::kButtonDefaultAttr);
  EXPECT_EQ(AttrAt(normal->origin.x + 1, 2), testing::kButtonNormalAttr);
}

struct PressCase {
  const char* name;
  KeyCode key;
  uint16_t shift;
  bool focusOnInputLine;  // else the focus is on another button
  std::vector<uint16_t> expected;
};

class ButtonPressTest : public ButtonTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressTest, KeysPressTheRightButton) {
  const PressCase& c = GetParam();
  AddButton("~P~lay", cmPlay, bfNormal, TRect(2, 2, 12, 4));
  AddButton("O~K~", cmOK, bfDefault, TRect(14, 2, 24, 4));
  TButton* stop = AddButton("~S~top", cmStop, bfNormal, TRect(26, 2, 36, 4));
  auto* line = Add(new TInputLine(TRect(2, 6, 20, 7), 10));
  if (c.focusOnInputLine) {
    line->Select();
  } else {
    stop->Select();
  }
  terminal->PushKey(c.key, c.shift);
  RunScript();
  EXPECT_EQ(Commands(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ButtonPressTest,
    ::testing::Values(
        PressCase{"SpacePressesTheFocusedButton", kbSpace, 0, false, {cmStop}},
        PressCase{"EnterPressesTheFocusedButton", kbEnter, 0, false, {cmStop}},
        PressCase{"EnterInAnInputLinePressesTheDefaultButton", kbEnter, 0, true, {cmOK}},
        PressCase{"AltHotKeyFromAnInputLine", kbAltP, kbAltShift, true, {cmPlay}},
        PressCase{"AltHotKeyInsideTheTitle", kbAltK, kbAltShift, false, {cmOK}},
        PressCase{"PlainHotKeyWhenAButtonIsFocused", 0x1970 /* p */, 0, false, {cmPlay}},
        PressCase{"PlainHotKeyInAnInputLineIsText", 0x1970 /* p */, 0, true, {}},
        PressCase{"SpaceInAnInputLineIsText", kbSpace, 0, true, {}}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return info.param.name; });

TEST_F(ButtonTest, BroadcastButtonsBroadcastTheirCommand) {
  AddButton("~P~lay", cmPlay, bfBroadcast)->Select();
  terminal->PushKey(kbSpace);
  RunScript();
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(dialog->broadcasts, std::vector<uint16_t>{cmPlay});
}

TEST_F(ButtonTest, DisabledCommandMakesTheButtonDeadUntilItIsEnabledAgain) {
  TView::DisableCommand(cmPlay);
  TButton* play = AddButton("~P~lay", cmPlay, bfNormal);
  EXPECT_TRUE(play->GetState(sfDisabled));
  terminal->PushKey(kbAltP, kbAltShift);
  terminal->PushClick(ScreenX(8), ScreenY(5));
  terminal->WhenIdle([] { TView::EnableCommand(cmPlay); });
  // The command set change is broadcast at the next idle call, before the key.
  terminal->WhenIdle([this] { terminal->PushKey(kbAltP, kbAltShift); });
  RunScript();
  EXPECT_FALSE(play->GetState(sfDisabled));
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmPlay});
}

TEST_F(ButtonTest, MouseShowsThePressedLookWhileHeldAndPressesOnReleaseInside) {
  AddButton("~P~lay", cmPlay, bfNormal);
  AddButton("~S~top", cmStop, bfNormal, TRect(20, 5, 30, 7))->Select();
  terminal->PushMouse(ScreenX(8), ScreenY(5), mbLeftButton);
  terminal->WhenIdle([this] {
    // Pressed: the face moves right by one, the right column keeps no shadow character.
    EXPECT_EQ(RowText(5, 5, 10), "    Play  ");
    EXPECT_EQ(AttrAt(6, 5), testing::kButtonShadowAttr);
    EXPECT_EQ(RowText(5, 6, 10), "          ");
    terminal->PushMouse(ScreenX(8), ScreenY(5), 0);
  });
  RunScript();
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmPlay});
  EXPECT_EQ(RowText(5, 5, 10), std::string("   Play  \xDC"));
}

TEST_F(ButtonTest, MouseReleasedOutsideOrPressedOnTheShadowDoesNothing) {
  AddButton("~P~lay", cmPlay, bfNormal);
  terminal->PushMouse(ScreenX(8), ScreenY(5), mbLeftButton);
  terminal->PushMouse(ScreenX(8), ScreenY(9), mbLeftButton);
  terminal->PushMouse(ScreenX(8), ScreenY(9), 0);
  terminal->PushClick(ScreenX(8), ScreenY(6));   // shadow row
  terminal->PushClick(ScreenX(14), ScreenY(5));  // shadow column
  RunScript();
  EXPECT_TRUE(Commands().empty());
}

}  // namespace
}  // namespace tv
