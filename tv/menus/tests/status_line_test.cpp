// The status line: its items and colours, keys (hidden items' too) and clicks becoming
// commands, greyed items, the definition chosen by the help context, and the hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/testing/menu_test_app.h"

namespace tv {
namespace {

using testing::cmViewActive;
using testing::MenuTest;
using testing::TestStatusDefs;

// The last row of the 25-row screen.
constexpr int kRow = 24;

using StatusLineTest = MenuTest;

TEST_F(StatusLineTest, ItemsFollowEachOtherFromColumnZeroWithTheirKeyNamesHighlighted) {
  app->Repaint();
  // The items take 9, 10 and 12 columns, each with a blank on both sides, so they start at columns
  // 0, 9 and 19 and end at 30. The other 49 columns are blank.
  EXPECT_EQ(terminal->RawText(kRow), " F1 Help  F10 Menu  Alt-X Exit " + std::string(49, ' '));
  const std::pair<int, uint8_t> colours[] = {{0, 0x70},  {1, 0x74},  {2, 0x74},  {3, 0x70},
                                             {4, 0x70},  {10, 0x74}, {12, 0x74}, {13, 0x70},
                                             {20, 0x74}, {24, 0x74}, {25, 0x70}, {79, 0x70}};
  for (auto [x, attr] : colours) EXPECT_EQ(terminal->Attr(x, kRow), attr) << "column " << x;
}

struct StatusKeyCase {
  const char* what;
  KeyCode key;
  bool enable;  // cmResize is disabled while no window is open
  std::vector<uint16_t> commands;
};

TEST_F(StatusLineTest, KeysOfEnabledItemsBecomeTheirCommands) {
  const StatusKeyCase cases[] = {
      {"shown item", kbF1, false, {cmHelp}},
      {"hidden item", kbCtrlF5, true, {cmResize}},
      {"hidden item with its command disabled", kbCtrlF5, false, {}},
      {"a key of no item", kbF9, false, {}},
  };
  for (const StatusKeyCase& c : cases) {
    // Each case gets a new program, because the second one enables cmResize and the third expects
    // it to be disabled again. The enabling has to come after this call for the same reason.
    MakeApp();
    if (c.enable) TView::EnableCommand(cmResize);
    terminal->PushKey(c.key);
    RunScript();
    EXPECT_EQ(Commands(), c.commands) << c.what;
  }
}

TEST_F(StatusLineTest, F10OpensTheMenuBar) {
  terminal->PushKey(kbF10);
  // Column 1 of row 1 is the first cell of the first bar item, here in the highlight colour.
  terminal->WhenIdle([this] { EXPECT_EQ(terminal->Attr(1, 1), 0x20); });
  RunScript();
}

TEST_F(StatusLineTest, AnItemIsShownPressedWhileTheButtonIsDownAndChosenOnRelease) {
  terminal->PushMouse(5, kRow, mbLeftButton);
  terminal->WhenIdle([this] {
    EXPECT_EQ(terminal->Attr(0, kRow), 0x20);
    EXPECT_EQ(terminal->Attr(1, kRow), 0x24);
    // Column 9 is the first cell of the next item: the pressed colour must stop at column 8.
    EXPECT_EQ(terminal->Attr(9, kRow), 0x70);
    // Pressing alone must not send the command; it comes only with the release below.
    EXPECT_TRUE(Commands().empty());
    terminal->PushMouse(5, kRow, 0);
  });
  RunScript();
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmHelp});
  EXPECT_EQ(terminal->Attr(0, kRow), 0x70);
}

TEST_F(StatusLineTest, ReleasingAwayFromTheItemsChoosesNothing) {
  terminal->PushMouse(5, kRow, mbLeftButton);
  // The items end at column 30, so the drag leaves them all with the button still down.
  terminal->PushMouse(50, kRow, mbLeftButton);
  terminal->WhenIdle([this] {
    EXPECT_EQ(terminal->Attr(0, kRow), 0x70);  // no longer shown pressed
    terminal->PushMouse(50, kRow, 0);
    // This click both starts and ends on the empty part of the row, where no item is found at
    // either point.
    terminal->PushClick(60, kRow);
  });
  RunScript();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(StatusLineTest, AnItemWithItsCommandDisabledIsGreyedAndDead) {
  TView::DisableCommand(cmHelp);
  terminal->PushKey(kbF1);
  terminal->PushClick(5, kRow);
  RunScript();
  EXPECT_TRUE(Commands().empty());
  // Column 1 is part of the key name, which is greyed like the rest of the item. Column 10, in the
  // next item, keeps its key name colour.
  for (int x : {0, 1, 4, 8}) EXPECT_EQ(terminal->Attr(x, kRow), 0x78) << x;
  EXPECT_EQ(terminal->Attr(10, kRow), 0x74);
}

// Two ranges that meet between 9 and 10 and leave everything from 21 up uncovered.
std::vector<TStatusDef> DefsByContext() {
  return {TStatusDef(0, 9, {TStatusItem("~F1~ Help", kbF1, cmHelp)}),
          TStatusDef(10, 20, {TStatusItem("~F3~ View", kbF3, cmViewActive)})};
}

TEST_F(StatusLineTest, TheDefinitionIsChosenByTheHelpContext) {
  // Both ends of each range are tried, since the limits are included. Context 21 lies in no range
  // and must give a blank row, not the items shown before.
  const std::pair<uint16_t, std::string> cases[] = {
      {0, " F1 Help "}, {9, " F1 Help "}, {10, " F3 View "}, {20, " F3 View "}, {21, ""}};
  for (const auto& [context, text] : cases) {
    MakeApp(80, 25, DefsByContext());
    // Set before the program runs; the line picks up the new context while the script is running.
    app->helpCtx = context;
    RunScript();
    EXPECT_EQ(terminal->RawText(kRow), text + std::string(80 - text.size(), ' '))
        << "context " << context;
  }
}

TEST_F(StatusLineTest, TheDefinitionFollowsTheHighlightedMenuItemAndOnlyItsKeysWork) {
  MakeApp(80, 25, DefsByContext());
  terminal->PushKey(kbAltO);
  terminal->PushKey(kbDown);  // "View Active", help context 10
  terminal->WhenIdle([this] {
    EXPECT_EQ(terminal->RawText(kRow).substr(0, 9), " F3 View ");
    terminal->PushKey(kbEsc);
    terminal->PushKey(kbEsc);
  });
  terminal->WhenIdle([this] {
    EXPECT_EQ(terminal->RawText(kRow).substr(0, 9), " F1 Help ");
    // F3 belongs to the definition that is no longer shown, so it must do nothing, while F1 works
    // again. That leaves cmHelp as the only command.
    terminal->PushKey(kbF3);
    terminal->PushKey(kbF1);
  });
  RunScript();
  EXPECT_EQ(Commands(), std::vector<uint16_t>{cmHelp});
}

class HintedStatusLine : public TStatusLine {
 public:
  using TStatusLine::TStatusLine;
  // Gives a text for one context only, so the hint depends on the context passed in.
  std::string Hint(uint16_t helpCtx) override {
    return helpCtx == hcNoContext ? "Ready" : std::string();
  }
};

TEST_F(StatusLineTest, AHintFollowsTheItemsAfterASeparator) {
  // Placed on the row above the program's own status line, so both are on the screen without
  // overlapping.
  app->Insert(new HintedStatusLine(TRect(0, 23, 80, 24), TestStatusDefs()));
  app->Repaint();
  EXPECT_EQ(terminal->RawText(23),
            " F1 Help  F10 Menu  Alt-X Exit \xB3 Ready" + std::string(42, ' '));
  // Items fill columns 0 to 30 and the separator 31 and 32, so column 33 is the "R" of "Ready",
  // drawn in the normal colour.
  EXPECT_EQ(terminal->Attr(33, 23), 0x70);
}

}  // namespace
}  // namespace tv
