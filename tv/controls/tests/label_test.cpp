// Labels: their text and highlight, and focusing their control by hot key and mouse.
#include "tv/controls/label.h"

#include <gtest/gtest.h>

#include "tv/controls/button.h"
#include "tv/controls/input_line.h"
#include "tv/testing/control_fixture.h"

namespace tv {
namespace {

class LabelTest : public testing::ControlTest {
 protected:
  // "~N~ame" at (2,2) labelling an input line at (10,2); a second line and a button below.
  void SetUp() override {
    ControlTest::SetUp();
    name = Add(new TInputLine(TRect(10, 2, 30, 3), 20));
    label = Add(new TLabel(TRect(2, 2, 9, 3), "~N~ame", name));
    other = Add(new TInputLine(TRect(10, 4, 30, 5), 20));
    button = Add(new TButton(TRect(10, 6, 20, 8), "O~K~", cmOK, bfDefault));
  }

  TInputLine* name = nullptr;
  TLabel* label = nullptr;
  TInputLine* other = nullptr;
  TButton* button = nullptr;
};

TEST_F(LabelTest, TextStartsAfterABlankAndLightsUpWhileItsControlHasTheFocus) {
  other->Select();
  Paint();
  EXPECT_EQ(RowText(2, 2, 7), " Name  ");
  EXPECT_EQ(AttrAt(3, 2), testing::kLabelHotAttr);
  EXPECT_EQ(AttrAt(4, 2), testing::kLabelNormalAttr);
  EXPECT_FALSE(label->light);

  name->Select();
  Paint();
  EXPECT_TRUE(label->light);
  EXPECT_EQ(AttrAt(2, 2), testing::kLabelLightAttr);
  EXPECT_EQ(AttrAt(3, 2), testing::kLabelHotAttr);
  EXPECT_EQ(AttrAt(4, 2), testing::kLabelLightAttr);
}

struct FocusCase {
  const char* name;
  bool startOnButton;  // else on the other input line
  KeyCode key;
  uint16_t shift;
  bool focusesTheLink;
};

class LabelKeyTest : public LabelTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(LabelKeyTest, HotKeyFocusesTheLinkedControl) {
  const FocusCase& c = GetParam();
  if (c.startOnButton) {
    button->Select();
  } else {
    other->Select();
  }
  terminal->PushKey(c.key, c.shift);
  RunScript();
  EXPECT_EQ(name->GetState(sfFocused), c.focusesTheLink);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LabelKeyTest,
    ::testing::Values(FocusCase{"AltLetterFromAnInputLine", false, kbAltN, kbAltShift, true},
                      FocusCase{"AltLetterFromAButton", true, kbAltN, kbAltShift, true},
                      // The button does not take letters: the label sees it afterwards.
                      FocusCase{"PlainLetterFromAButton", true, 0x316E /* n */, 0, true},
                      FocusCase{"CapitalLetterFromAButton", true, 0x314E /* N */, kbLeftShift,
                                true},
                      // The input line takes the letter as text.
                      FocusCase{"PlainLetterInAnInputLineIsText", false, 0x316E, 0, false},
                      FocusCase{"OtherAltLetter", true, kbAltM, kbAltShift, false}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return info.param.name; });

TEST_F(LabelTest, ClickFocusesTheLinkedControl) {
  other->Select();
  terminal->PushClick(ScreenX(4), ScreenY(2));
  RunScript();
  EXPECT_TRUE(name->GetState(sfFocused));
  EXPECT_EQ(other->text(), "");
}

TEST_F(LabelTest, ALabelLinkedToNothingLeavesItsHotKeyToTheOthers) {
  // A heading in front of the "~N~ame" label with the same hot key.
  Add(new TLabel(TRect(2, 10, 30, 11), "~Notes~", nullptr));
  other->Select();
  terminal->PushKey(kbAltN, kbAltShift);
  RunScript();
  EXPECT_TRUE(name->GetState(sfFocused));
}

TEST_F(LabelTest, DigitHotKeysAnswerToAltDigit) {
  auto* drive = Add(new TInputLine(TRect(10, 12, 20, 13), 10));
  Add(new TLabel(TRect(2, 12, 9, 13), "Drive ~1~", drive));
  other->Select();
  terminal->PushKey(kbAlt1, kbAltShift);
  RunScript();
  EXPECT_TRUE(drive->GetState(sfFocused));
}

}  // namespace
}  // namespace tv
