// Message boxes: the box centred on the desktop, its title, text and buttons by flags, the
// command it returns; and the parameter formatting.
#include "tv/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/controls/button.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"
#include "tv/testing/test_program.h"

namespace tv {
namespace {

// The name labels the test; params may mix text and numbers, and their count need not match the
// format.
struct FormatCase {
  const char* name;
  std::string format;
  std::vector<FormatArg> params;
  std::string expected;
};

class FormatStrTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatStrTest, ReplacesTheParametersInTurn) {
  EXPECT_EQ(FormatStr(GetParam().format, GetParam().params), GetParam().expected);
}

// The odd cases show the rules. A "%s" or "%d" without a parameter left gives nothing, so
// "[%s][%d]" with "x" becomes "[x][]". "%%" gives one percent sign, while an unknown "%x" and a
// '%' at the very end are copied unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatStrTest,
    ::testing::Values(
        FormatCase{"Text", "Error reading file %s.", {"A.TXT"}, "Error reading file A.TXT."},
        FormatCase{
            "NumbersAndTextInOrder", "%d of %d in %s", {3, 7L, std::string("C:")}, "3 of 7 in C:"},
        FormatCase{"NegativeNumber", "%d", {-12}, "-12"},
        FormatCase{"MissingParametersGiveNothing", "[%s][%d]", {"x"}, "[x][]"},
        FormatCase{"SurplusParametersAreIgnored", "none", {"x", 1}, "none"},
        FormatCase{"PercentSigns", "100%% %x %", {}, "100% %x %"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// MessageBox blocks until the box is closed, so the tests look at the box from a WhenIdle callback
// registered beforehand. That callback must also push the key that closes the box.
class MessageBoxTest : public testing::ProgramTest {
 protected:
  // The modal box while it waits for input.
  static TDialog* Box() { return dynamic_cast<TDialog*>(TProgram::deskTop->Current()); }
  static std::vector<TButton*> Buttons(TDialog* box) {
    std::vector<TButton*> buttons;
    // Backwards through SubViews, which gives the buttons from left to right as the cases list
    // them.
    for (auto it = box->SubViews().rbegin(); it != box->SubViews().rend(); ++it) {
      if (auto* button = dynamic_cast<TButton*>(*it)) buttons.push_back(button);
    }
    return buttons;
  }
  // Returns the first static text it meets, or null if the box has none; the caller has to check.
  static TStaticText* Text(TDialog* box) {
    for (TView* view : box->SubViews()) {
      if (auto* text = dynamic_cast<TStaticText*>(view)) return text;
    }
    return nullptr;
  }
};

struct BoxCase {
  const char* name;
  uint16_t options;
  std::string title;
  std::vector<std::string> buttons;
  // The row of buttons is centred in the 40 columns, each button 10 wide with 2 between. Three
  // take 34 and start at (40-34)/2=3, then 15 and 27; two take 22 and start at 9, then 21; one
  // starts at 15.
  std::vector<int> buttonColumns;  // within the box
  // Key code and shift state, pushed in this order.
  std::vector<std::pair<KeyCode, uint16_t>> keys;
  uint16_t result;
};

class MessageBoxKindTest : public MessageBoxTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxKindTest, TitleButtonsAndResultFollowTheFlags) {
  const BoxCase& c = GetParam();
  terminal->WhenIdle([&] {
    TDialog* box = Box();
    // Inside a lambda an ASSERT leaves the lambda alone; it protects the uses of box that follow.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, c.title);
    std::vector<std::string> titles;
    std::vector<int> columns;
    for (TButton* button : Buttons(box)) {
      titles.push_back(button->title);
      columns.push_back(button->origin.x);
      // The box is 9 rows high and the buttons start three rows above its bottom: 9-3=6.
      EXPECT_EQ(button->origin.y, 6);
      EXPECT_EQ(button->size, (TPoint{10, 2}));
    }
    EXPECT_EQ(titles, c.buttons);
    EXPECT_EQ(columns, c.buttonColumns);
    // The first button is the default one and has the focus.
    ASSERT_FALSE(Buttons(box).empty());
    EXPECT_TRUE(Buttons(box).front()->amDefault);
    EXPECT_TRUE(Buttons(box).front()->GetState(sfFocused));
    // Pushed after the checks, as these keys end the box that box points to.
    for (auto [code, shift] : c.keys) terminal->PushKey(code, shift);
  });
  EXPECT_EQ(MessageBox("Something happened.", c.options), c.result);
  EXPECT_EQ(TProgram::deskTop->Current(), nullptr);  // the box is gone
}

// Beyond the plain Enter cases: Esc gives cmCancel even if the box has just an OK button, Tab
// moves from the default button to the next, and No answers to Alt+N as well as to the bare
// letter.
INSTANTIATE_TEST_SUITE_P(Kinds, MessageBoxKindTest,
                         ::testing::Values(BoxCase{"WarningWithOk",
                                                   mfWarning | mfOKButton,
                                                   "Warning",
                                                   {"O~K~"},
                                                   {15},
                                                   {{kbEnter, 0}},
                                                   cmOK},
                                           BoxCase{"ErrorWithOkEscapes",
                                                   mfError | mfOKButton,
                                                   "Error",
                                                   {"O~K~"},
                                                   {15},
                                                   {{kbEsc, 0}},
                                                   cmCancel},
                                           BoxCase{"InformationYesNoCancelEnterIsYes",
                                                   mfInformation | mfYesNoCancel,
                                                   "Information",
                                                   {"~Y~es", "~N~o", "Cancel"},
                                                   {3, 15, 27},
                                                   {{kbEnter, 0}},
                                                   cmYes},
                                           BoxCase{"ConfirmationAltNIsNo",
                                                   mfConfirmation | mfYesNoCancel,
                                                   "Confirm",
                                                   {"~Y~es", "~N~o", "Cancel"},
                                                   {3, 15, 27},
                                                   {{kbAltN, kbAltShift}},
                                                   cmNo},
                                           BoxCase{"OkCancelTabThenEnterIsCancel",
                                                   mfConfirmation | mfOKCancel,
                                                   "Confirm",
                                                   {"O~K~", "Cancel"},
                                                   {9, 21},
                                                   {{kbTab, 0}, {kbEnter, 0}},
                                                   cmCancel},
                                           BoxCase{"YesNoPlainLetter",
                                                   mfWarning | mfYesButton | mfNoButton,
                                                   "Warning",
                                                   {"~Y~es", "~N~o"},
                                                   {9, 21},
                                                   {{0x316E /* n */, 0}},
                                                   cmNo}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                           return info.param.name;
                         });

TEST_F(MessageBoxTest, TheBoxIsFortyByNineCentredOnTheDesktopWithItsTextInside) {
  terminal->WhenIdle([&] {
    TDialog* box = Box();
    ASSERT_NE(box, nullptr);
    // 40 by 9, with 20 columns left free on both sides.
    EXPECT_EQ(box->GetBounds(), TRect(20, 8, 60, 17));
    TStaticText* text = Text(box);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetBounds(), TRect(3, 2, 38, 6));
    EXPECT_EQ(text->text, "Error reading file A.TXT.");
    // The text's place inside the box, 3,2, added to the box's corner, 20,8, gives screen column
    // 23 and row 10. The text has 25 characters.
    EXPECT_EQ(terminal->RawText(10).substr(23, 25), "Error reading file A.TXT.");
    EXPECT_NE(terminal->RawText(8).find(" Error "), std::string::npos);
    // The button is at 15,6 in the box, so at column 35 of row 14. Its ten cells end in 0xDC, the
    // lower half block of code page 437, which draws the shadow.
    EXPECT_EQ(terminal->RawText(14).substr(35, 10), "    OK   \xDC");
    terminal->PushKey(kbEnter);
  });
  EXPECT_EQ(MessageBox("Error reading file %s.", {"A.TXT"}, mfError | mfOKButton), cmOK);
}

TEST_F(MessageBoxTest, MessageBoxRectUsesTheGivenBounds) {
  terminal->WhenIdle([&] {
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->GetBounds(), TRect(20, 1, 60, 8));
    // The buttons sit three rows above the bottom of the box.
    EXPECT_EQ(Buttons(Box()).front()->origin.y, 4);
    terminal->PushKey(kbEsc);
  });
  EXPECT_EQ(
      MessageBoxRect(TRect(20, 1, 60, 8), "Replace this occurence?", mfInformation | mfYesNoCancel),
      cmCancel);
}

TEST_F(MessageBoxTest, TheBoxFitsASmallerDesktopCentred) {
  // On 60 by 15 the box keeps its size and moves: (60-40)/2=10 and (15-9)/2=3.
  MakeApp(60, 15);
  terminal->WhenIdle([&] {
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->GetBounds(), TRect(10, 3, 50, 12));
    terminal->PushKey(kbEnter);
  });
  EXPECT_EQ(MessageBox("Small", mfInformation | mfOKButton), cmOK);
}

}  // namespace
}  // namespace tv
