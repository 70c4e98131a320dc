// The menu bar: drawing, opening it with F10, Alt + a hot letter and the mouse, moving
// through it with the keys, choosing, hot keys while it is closed, greyed items and the
// help context of the highlighted item.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tv/testing/menu_test_app.h"

namespace tv {
namespace {

using testing::cmAbout;
using testing::cmAutoexec;
using testing::cmConfigSys;
using testing::cmSelect;
using testing::cmShowClipboard;
using testing::cmViewActive;
using testing::MenuTest;

// Colours of the menu in the colour palette.
constexpr uint8_t kNormal = 0x70;
constexpr uint8_t kDisabled = 0x78;
constexpr uint8_t kHot = 0x74;
constexpr uint8_t kSelected = 0x20;
constexpr uint8_t kSelectedDisabled = 0x28;
constexpr uint8_t kSelectedHot = 0x24;

// Typed letters: scan code and character.
constexpr KeyCode kbLetterC = 0x2E63;
// The high byte is the scan code and the low byte the character: 0x13 and 'r' (0x72). The letters
// are lower case, so the scripts also check that hot letters match in either case.
constexpr KeyCode kbLetterR = 0x1372;
constexpr KeyCode kbLetterV = 0x2F76;

using MenuBarTest = MenuTest;

TEST_F(MenuBarTest, ItemsSitSideBySideFromColumnOneWithTheirHotLetters) {
  app->Repaint();
  // One blank, then each name with a blank on both sides: 1 + 15 + 6 + 6 = 28 columns, and 52
  // blanks fill the row to 80.
  EXPECT_EQ(terminal->RawText(1), "  Configuration  Edit  Help " + std::string(52, ' '));
  // The hot letters are the "o" of "Configuration" at column 3, the "E" at 17 and the "H" at 23.
  // Their neighbours are checked too, so a highlight one column too wide would fail.
  const std::pair<int, uint8_t> colours[] = {{0, kNormal},  {1, kNormal}, {2, kNormal},
                                             {3, kHot},     {4, kNormal}, {17, kHot},
                                             {18, kNormal}, {23, kHot},   {79, kNormal}};
  for (auto [x, attr] : colours) EXPECT_EQ(terminal->Attr(x, 1), attr) << "column " << x;
  // The bar without a menu is a blank row in the normal colour.
  EXPECT_EQ(terminal->RawText(0), std::string(80, ' '));
  EXPECT_EQ(terminal->Attr(40, 0), kNormal);
}

TEST_F(MenuBarTest, F10HighlightsTheFirstItemAndEscLeavesTheBar) {
  terminal->PushKey(kbF10);
  terminal->WhenIdle([this] {
    // The highlight covers the blanks around the name, columns 1 to 15. Column 16 is the first
    // cell of "Edit" and must stay normal.
    for (int x : {1, 2, 4, 15}) EXPECT_EQ(terminal->Attr(x, 1), kSelected) << x;
    EXPECT_EQ(terminal->Attr(3, 1), kSelectedHot);
    EXPECT_EQ(terminal->Attr(16, 1), kNormal);
    EXPECT_EQ(terminal->Char(1, 2), 0xB0);  // no box open
    EXPECT_EQ(app->GetHelpCtx(), 2);
    terminal->PushKey(kbEsc);
  });
  terminal->WhenIdle([this] {
    EXPECT_EQ(terminal->Attr(1, 1), kNormal);
    EXPECT_EQ(app->GetHelpCtx(), hcNoContext);
  });
  RunScript();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuBarTest, OneEscInABoxOpenedByAltLetterClosesBoxAndBar) {
  terminal->PushKey(kbAltO);
  terminal->WhenIdle([this] {
    // 0xDA is the top left corner of the box frame. The same cell shows the background character
    // 0xB0 when no box covers it, which is how these tests tell open from closed.
    EXPECT_EQ(terminal->Char(1, 2), 0xDA);  // the box is open
    terminal->PushKey(kbEsc);
  });
  terminal->WhenIdle([this] {
    EXPECT_EQ(terminal->Char(1, 2), 0xB0);
    EXPECT_EQ(terminal->Attr(2, 1), kNormal);
    EXPECT_EQ(terminal->Attr(3, 1), kHot);
    EXPECT_EQ(app->GetHelpCtx(), hcNoContext);
  });
  RunScript();
  EXPECT_TRUE(Commands().empty());
}

// One row of the key table. The text in what becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores. An empty commands list means that nothing may be
// chosen.
struct KeyScript {
  const char* what;
  std::vector<KeyCode> keys;
  std::vector<uint16_t> commands;
};

// googletest finds this overload by the argument's type and shows the script's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const KeyScript& script, std::ostream* out) {
  *out << script.what;
}

// MenuTest already serves as a fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base. The leading :: is needed because tv::testing hides
// googletest's namespace here.
class MenuBarKeysTest : public MenuTest, public ::testing::WithParamInterface<KeyScript> {};

TEST_P(MenuBarKeysTest, KeysChooseTheRightItem) {
  // The whole script is queued before the program runs, so keys left over after a menu closes
  // reach the program in its new state.
  for (KeyCode key : GetParam().keys) terminal->PushKey(key);
  RunScript();
  EXPECT_EQ(Commands(), GetParam().commands);
}

// In the first script F10 highlights "Configuration", the first Down opens its box on "Select",
// the second moves to "View Active" and Enter chooses it. In "EndAndHome" the box reopens on "Show
// clipboard", the item last chosen, so Home really has to move back to "Save". In
// "EscInASubmenuClosesOnlyThatLevel" the highlight is on "Root Config" again after Esc, so Up
// reaches "View Active".
INSTANTIATE_TEST_SUITE_P(
    Scripts, MenuBarKeysTest,
    ::testing::Values(
        KeyScript{"DownOpensTheBoxThenMovesInIt", {kbF10, kbDown, kbDown, kbEnter}, {cmViewActive}},
        KeyScript{"EnterOnTheBarOpensTheBox", {kbF10, kbEnter, kbEnter}, {cmSelect}},
        KeyScript{"RightMovesAlongTheBar", {kbF10, kbRight, kbRight, kbEnter, kbEnter}, {cmAbout}},
        KeyScript{"LeftWrapsToTheLastItem", {kbF10, kbLeft, kbEnter, kbEnter}, {cmAbout}},
        KeyScript{"RightInABoxOpensTheNeighboursBox", {kbAltO, kbRight, kbEnter}, {cmSave}},
        KeyScript{"ArrowsSkipSeparators", {kbAltE, kbDown, kbEnter}, {cmCut}},
        KeyScript{"UpWrapsToTheLastItem", {kbAltE, kbUp, kbEnter}, {cmShowClipboard}},
        KeyScript{"EndAndHome",
                  {kbAltE, kbEnd, kbEnter, kbAltE, kbHome, kbEnter},
                  {cmShowClipboard, cmSave}},
        KeyScript{"HotLetterInABox", {kbAltO, kbLetterV}, {cmViewActive}},
        KeyScript{"HotLettersThroughASubmenu", {kbAltO, kbLetterR, kbLetterC}, {cmConfigSys}},
        KeyScript{"EnterOpensASubmenu",
                  {kbAltO, kbDown, kbDown, kbEnter, kbDown, kbEnter},
                  {cmConfigSys}},
        KeyScript{"AltLetterOfAnotherBarItemFromABox", {kbAltO, kbAltH, kbEnter}, {cmAbout}},
        // The keys after the Esc would open "Help" and choose "About" in a bar left active.
        KeyScript{"EscInABoxClosesTheWholeMenu", {kbAltO, kbEsc, kbLeft, kbDown, kbEnter}, {}},
        KeyScript{"EscInABoxOpenedFromF10ClosesTheWholeMenu",
                  {kbF10, kbDown, kbEsc, kbLeft, kbDown, kbEnter},
                  {}},
        KeyScript{"EscInASubmenuClosesOnlyThatLevel",
                  {kbAltO, kbLetterR, kbEsc, kbUp, kbEnter},
                  {cmViewActive}},
        KeyScript{"EscTwiceLeavesTheMenu", {kbAltO, kbEsc, kbEsc, kbEnter}, {}},
        KeyScript{"TheMenuRemembersTheLastItem",
                  {kbAltE, kbEnd, kbEnter, kbAltE, kbEnter},
                  {cmShowClipboard, cmShowClipboard}}),
    [](const ::testing::TestParamInfo<KeyScript>& info) { return info.param.what; });

struct HotKeyCase {
  KeyCode key;
  uint16_t command;
};

// Alt-A belongs to "Autoexec.Bat" inside the "Root Config" submenu, so this also checks that the
// search for a hot key goes down into nested menus.
TEST_F(MenuBarTest, HotKeysOfItemsTriggerTheirCommandsWhileTheMenuIsClosed) {
  const HotKeyCase cases[] = {
      {kbAltF1, cmSelect}, {kbShiftF2, cmShowClipboard}, {kbAltA, cmAutoexec}, {kbF2, cmSave}};
  std::vector<uint16_t> expected;
  for (const HotKeyCase& c : cases) {
    terminal->PushKey(c.key);
    expected.push_back(c.command);
  }
  RunScript();
  EXPECT_EQ(Commands(), expected);
  EXPECT_EQ(terminal->Attr(1, 1), kNormal);  // the menu never opened
}

TEST_F(MenuBarTest, ADisabledItemIsGreyedAndDeadUntilItsCommandIsEnabledAgain) {
  TView::DisableCommand(cmViewActive);
  // Its hot key, then Enter and its hot letter on it in the open box.
  terminal->PushKey(kbAltV);
  terminal->PushKey(kbAltO);
  // Only separators are skipped by the arrows, so the highlight can rest on a disabled item. The
  // two keys after this one need it there.
  terminal->PushKey(kbDown);
  terminal->PushKey(kbEnter);
  terminal->PushKey(kbLetterV);
  terminal->WhenIdle([this] {
    // "View Active" is row 4; highlighted but greyed, its hot letter too.
    EXPECT_EQ(terminal->Attr(3, 4), kSelectedDisabled);
    EXPECT_EQ(terminal->Attr(5, 4), kSelectedDisabled);
    EXPECT_EQ(terminal->Attr(3, 3), kHot);  // "Select" is enabled
    EXPECT_EQ(terminal->Char(1, 2), 0xDA);  // the box is still open
    EXPECT_TRUE(Commands().empty());
    // Moving away shows the item in its plain disabled colour, the other half of the greyed pair.
    terminal->PushKey(kbUp);
  });
  terminal->WhenIdle([this] {
    EXPECT_EQ(terminal->Attr(3, 4), kDisabled);
    EXPECT_EQ(terminal->Attr(5, 4), kDisabled);
    terminal->PushKey(kbEsc);
    // One Esc already closes box and bar; the second arrives with the menu closed and must have no
    // effect.
    terminal->PushKey(kbEsc);
  });
  // The broadcast of the change comes at the next idle call.
  terminal->WhenIdle([] { TView::EnableCommand(cmViewActive); });
  // This step is kept apart from the enabling one, so that the broadcast has gone round before
  // Alt-O opens the box and its colours are checked.
  terminal->WhenIdle([this] {
    EXPECT_TRUE(Commands().empty());
    terminal->PushKey(kbAltO);
  });
  terminal->WhenIdle([this] {
    EXPECT_EQ(terminal->Attr(3, 4), kHot);
    EXPECT_EQ(terminal->Attr(5, 4), kNormal);
    terminal->PushKey(kbEsc);
    terminal->PushKey(kbEsc);
    terminal->PushKey(kbAltV);
  });
  RunScript();
  // Alt-V was pressed twice, once while the command was disabled and once after it was enabled. A
  // single entry shows that the first press was dropped, not held back until later.
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmViewActive});
}

TEST_F(MenuBarTest, TheHelpContextFollowsTheHighlightedItem) {
  terminal->PushKey(kbAltO);
  terminal->PushKey(kbDown);
  terminal->WhenIdle([this] {
    EXPECT_EQ(app->GetHelpCtx(), 10);
    // The hot letter jumps from "View Active" to "Root Config" and opens its submenu in one step,
    // with the submenu's first item highlighted at once.
    terminal->PushKey(kbLetterR);
  });
  terminal->WhenIdle([this] {
    EXPECT_EQ(app->GetHelpCtx(), 12);  // "Autoexec.Bat" in the submenu
    terminal->PushKey(kbEsc);
  });
  terminal->WhenIdle([this] {
    EXPECT_EQ(app->GetHelpCtx(), 11);  // back on "Root Config"
    terminal->PushKey(kbEsc);
    terminal->PushKey(kbEsc);
  });
  terminal->WhenIdle([this] { EXPECT_EQ(app->GetHelpCtx(), hcNoContext); });
  RunScript();
}

TEST_F(MenuBarTest, AClickOnABarItemOpensItsBoxAndAClickOnAnItemChoosesIt) {
  terminal->PushClick(18, 1);  // "Edit"
  terminal->WhenIdle([this] {
    // The box starts at column 15, one to the left of its bar item, and its frame at 16.
    EXPECT_EQ(terminal->Char(16, 2), 0xDA);
    EXPECT_EQ(terminal->Attr(17, 1), kSelectedHot);
    // Row 2 is the frame, 3 "Save", 4 the separator and 5 "Cut".
    terminal->PushClick(20, 5);  // "Cut"
  });
  RunScript();
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmCut});
  EXPECT_EQ(terminal->Char(16, 2), 0xB0);  // the box is gone
}

TEST_F(MenuBarTest, AClickOutsideClosesTheMenu) {
  terminal->PushClick(18, 1);
  // The press lies outside both bar and box, so it ends the menu without a result.
  terminal->PushClick(60, 15);
  terminal->WhenIdle([this] {
    EXPECT_EQ(terminal->Char(16, 2), 0xB0);
    EXPECT_EQ(terminal->Attr(17, 1), kHot);
  });
  RunScript();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuBarTest, ClicksOpenASubmenuAndChooseInIt) {
  terminal->PushClick(5, 1);  // "Configuration"
  terminal->PushClick(5, 5);  // "Root Config"
  // The nested box starts on the row below its item: its frame is on row 6, "Autoexec.Bat" on 7
  // and "Config.Sys" on 8.
  terminal->PushClick(6, 8);  // "Config.Sys" in the nested box
  RunScript();
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmConfigSys});
}

// The button stays down from the first event to the last, so the boxes are switched by movement
// alone and the release makes the choice.
TEST_F(MenuBarTest, DraggingAlongTheBarSwitchesBoxesAndReleasingOnAnItemChoosesIt) {
  terminal->PushMouse(5, 1, mbLeftButton);
  terminal->PushMouse(18, 1, mbLeftButton);
  terminal->WhenIdle([this] {
    EXPECT_EQ(terminal->Char(16, 2), 0xDA);  // the Edit box replaced the first one
    // Column 0 belonged to the "Configuration" box but lies outside the "Edit" box, so background
    // here shows that the first box was removed, not just partly covered.
    EXPECT_EQ(terminal->Char(0, 3), 0xB0);
    terminal->PushMouse(20, 5, mbLeftButton);
    terminal->PushMouse(20, 5, 0);
  });
  RunScript();
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmCut});
}

TEST_F(MenuBarTest, AClickOnADisabledItemLeavesTheBoxOpen) {
  TView::DisableCommand(cmCut);
  terminal->PushClick(18, 1);
  terminal->PushClick(20, 5);
  terminal->WhenIdle([this] {
    EXPECT_EQ(terminal->Char(16, 2), 0xDA);
    // Column 18 is the "C" of "Cut". The click moves the highlight to the disabled item although
    // it cannot choose it.
    EXPECT_EQ(terminal->Attr(18, 5), kSelectedDisabled);
  });
  RunScript();
  EXPECT_TRUE(Commands().empty());
}

}  // namespace
}  // namespace tv
