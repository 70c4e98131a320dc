// List boxes (and the list viewer under them): drawing of the focused, selected and empty
// states and of two columns, focus movement by keys, mouse and wheel with the top item
// following, selecting by double click, the scroll bar in step with the list, and the data
// record.
#include "tv/controls/list_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tv/controls/scroll_bar.h"
#include "tv/dialogs/dialog.h"
#include "tv/testing/test_program.h"

namespace tv {
namespace {

// Numbered from 0, so the number in a text is also its index, and a row's text tells which item is
// shown there.
std::vector<std::string> Items(int count) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.push_back("Item " + std::to_string(i));
  return items;
}

// Remembers the broadcasts its owner hears.
class BroadcastLog : public TView {
 public:
  // The view is empty and takes no room on the screen; adding evBroadcast to its mask is what lets
  // broadcasts reach it.
  BroadcastLog() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    // The event is not cleared, so the other views in the dialog still get it.
    if (event.what == evBroadcast) heard.emplace_back(event.message.command, event.message.infoPtr);
  }
  // Both the command and the sender must match, so the same command from another view is not
  // counted; each match adds 1.
  int Count(uint16_t command, const void* from) const {
    int count = 0;
    for (const auto& [heardCommand, info] : heard) count += heardCommand == command && info == from;
    return count;
  }
  // The pointers serve only for comparison and are not followed, so an entry may outlive its
  // sender.
  std::vector<std::pair<uint16_t, void*>> heard;
};

// A dialog at (8,2)-(72,19) with a list box at (3,3)-(46,13) and its vertical bar at
// (46,3)-(47,13): on the screen the list covers columns 11..53 of rows 5..14, the bar
// column 54. Another selectable control can take the focus away from the list.
class ListBoxTest : public testing::ProgramTest {
 protected:
  // Screen positions are the dialog's origin (8,2) plus the view's own: 8 + 3 = 11, 2 + 3 = 5, and
  // 8 + 46 = 54 for the bar. The width is 46 - 3 = 43. They must change together with the
  // rectangles in BuildDialog.
  static constexpr int kLeft = 11;
  static constexpr int kTop = 5;
  static constexpr int kWidth = 43;
  static constexpr int kBarX = 54;

  void SetUp() override {
    ProgramTest::SetUp();
    BuildDialog();
  }

  // Kept apart from SetUp so that a test can build the same dialog again in a new program; it
  // replaces all the view pointers below.
  void BuildDialog() {
    dialog = new TDialog(TRect(8, 2, 72, 19), "Lists");
    // The bar comes first because the list box is given it on construction.
    bar = new TScrollBar(TRect(46, 3, 47, 13));
    dialog->Insert(bar);
    listBox = new TListBox(TRect(3, 3, 46, 13), 1, bar);
    dialog->Insert(listBox);
    other = new TView(TRect(50, 4, 61, 6));
    other->options |= ofSelectable;
    dialog->Insert(other);
    log = new BroadcastLog;
    dialog->Insert(log);
    // The dialog is inserted rather than executed, so tests can call the controls directly and use
    // RunScript only for queued input. It then belongs to the desktop, and the fixture does not
    // delete it.
    TProgram::deskTop->Insert(dialog);
    // 25 items in 10 rows: the last item is 24 and the top item can go no further than 15.
    listBox->NewList(Items(25));
    listBox->Select();
    app->Repaint();
  }

  // The list's row as shown, code page 437.
  std::string Row(int row) { return terminal->RawText(kTop + row).substr(kLeft, kWidth); }
  // Expected rows cover the full width, so characters left behind from an earlier drawing make the
  // comparison fail.
  static std::string Padded(std::string text, int width = kWidth) {
    text.resize(static_cast<size_t>(width), ' ');
    return text;
  }

  TDialog* dialog = nullptr;
  TScrollBar* bar = nullptr;
  TListBox* listBox = nullptr;
  TView* other = nullptr;
  BroadcastLog* log = nullptr;
};

TEST_F(ListBoxTest, TheFocusedItemIsHighlightedWhileTheListHasTheFocus) {
  EXPECT_EQ(Row(0), Padded(" Item 0"));
  EXPECT_EQ(Row(9), Padded(" Item 9"));
  // Focused: white on green over the whole row; the others black on cyan.
  EXPECT_EQ(terminal->Attr(kLeft, kTop), 0x2F);
  EXPECT_EQ(terminal->Attr(kLeft + kWidth - 1, kTop), 0x2F);
  EXPECT_EQ(terminal->Attr(kLeft + 3, kTop + 1), 0x30);

  // Elsewhere, the focused item is still shown as the selected one.
  other->Select();
  // The list keeps its focused item while another control has the focus; only the colour changes,
  // from 0x2F to 0x3E.
  app->Repaint();
  EXPECT_EQ(terminal->Attr(kLeft + 3, kTop), 0x3E);
  EXPECT_EQ(terminal->Attr(kLeft + 3, kTop + 1), 0x30);
}

TEST_F(ListBoxTest, AnEmptyListSaysSo) {
  listBox->NewList({});
  app->Repaint();
  EXPECT_EQ(Row(0), Padded(" <empty>"));
  EXPECT_EQ(terminal->Attr(kLeft + 1, kTop), 0x30);
  EXPECT_EQ(terminal->Attr(kLeft, kTop), 0x30);  // nothing to focus
  EXPECT_EQ(Row(1), Padded(""));
  EXPECT_EQ(terminal->Char(kBarX, kTop + 1), 0xB2);  // nothing to scroll
  // An empty list also answers 0, so the selection alone does not show that there is an item.
  EXPECT_EQ(listBox->Selection(), 0);
}

TEST_F(ListBoxTest, LongTextsAreCutAtTheRightEdge) {
  // Of the 60 characters 42 fit: the list is 43 columns wide and the first is a blank.
  listBox->NewList({std::string(60, 'x')});
  app->Repaint();
  EXPECT_EQ(Row(0), " " + std::string(kWidth - 1, 'x'));
  EXPECT_EQ(terminal->Char(kBarX, kTop), 0x1E);  // the bar is left as it is
}

TEST_F(ListBoxTest, TwoColumnsAreFilledDownwardsAndDivided) {
  auto* box = new TListBox(TRect(3, 1, 23, 6), 2, nullptr);  // 20 x 5, columns of 11
  dialog->Insert(box);
  box->NewList(Items(12));
  box->Select();
  app->Repaint();
  // This box stands at (3,1) in the dialog, so it begins on screen row 2 + 1 = 3, in the same
  // column as the fixture's list.
  const auto row = [this](int r) { return terminal->RawText(3 + r).substr(kLeft, 20); };
  // Items run down five rows before the next column starts, so the item to the right of item n is
  // n + 5.
  EXPECT_EQ(row(0), " Item 0   \xB3 Item 5  ");
  EXPECT_EQ(row(4), " Item 4   \xB3 Item 9  ");
  EXPECT_EQ(terminal->Attr(kLeft + 10, 3), 0x31);

  terminal->PushKey(kbRight);
  RunScript();
  EXPECT_EQ(box->focused, 5);
  // From 5 the first press reaches 10, and the second would reach 15 but stops at the last item,
  // 11. Items 0 to 9 no longer contain the focus, so the view moves on by one whole column and
  // starts at 5.
  terminal->PushKey(kbRight);
  terminal->PushKey(kbRight);
  RunScript();
  EXPECT_EQ(box->focused, 11);
  EXPECT_EQ(box->topItem, 5);
  EXPECT_EQ(row(0), " Item 5   \xB3 Item 10 ");
  terminal->PushKey(kbLeft);
  RunScript();
  // Left goes back by the height of a column: 11 - 5.
  EXPECT_EQ(box->focused, 6);
}

// A viewer of numbered lines, for a horizontal bar (a list box has none).
class NumberViewer : public TListViewer {
 public:
  using TListViewer::TListViewer;
  // The caller gives the room it has, and the text is cut to it.
  std::string GetText(int item, int maxLen) override {
    return ("Line " + std::to_string(item) + " abcdefghij").substr(0, static_cast<size_t>(maxLen));
  }
};

TEST_F(ListBoxTest, AHorizontalBarShiftsTheTextsSideways) {
  auto* hBar = new TScrollBar(TRect(3, 15, 23, 16));
  dialog->Insert(hBar);
  auto* viewer = new NumberViewer(TRect(3, 1, 23, 3), 1, hBar, nullptr);
  dialog->Insert(viewer);
  viewer->SetRange(2);
  viewer->Select();
  // The viewer sets the bar's page step to its own width of 20; the call below passes that step on
  // and changes only the value and the range.
  EXPECT_EQ(hBar->pgStep, 20);
  hBar->SetParams(5, 0, 10, hBar->pgStep, 1);
  app->Repaint();
  // A bar value of 5 skips the five characters "Line ", while the blank in the first column stays
  // where it is.
  EXPECT_EQ(terminal->RawText(3).substr(kLeft, 20), " 0 abcdefghij       ");
  EXPECT_EQ(terminal->RawText(4).substr(kLeft, 20), " 1 abcdefghij       ");
}

struct KeyCase {
  const char* name;
  std::vector<KeyCode> keys;
  int focused;
  int topItem;
};

class ListBoxKeyTest : public ListBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListBoxKeyTest, KeysMoveTheFocusAndTheTopItemFollows) {
  // Each case starts from the fixture's state: 25 items, ten rows, item 0 focused and on top.
  for (KeyCode key : GetParam().keys) terminal->PushKey(key);
  RunScript();
  EXPECT_EQ(listBox->focused, GetParam().focused);
  EXPECT_EQ(listBox->topItem, GetParam().topItem);
  // The bar follows the focused item and not the top one.
  EXPECT_EQ(bar->value, GetParam().focused);
  // The row is the distance from the top item, so this also checks that the focused item is really
  // on the screen.
  EXPECT_EQ(Row(GetParam().focused - GetParam().topItem),
            Padded(" Item " + std::to_string(GetParam().focused)));
}

// A page is ten items: PgDn from 0 focuses 10, one past the shown 0 to 9, so the top becomes 1.
// Three pages would reach 30, stop at 24, and leave the top at 24 - 9 = 15. End and Home stay
// within the shown rows: 9 from the start, 15 after Ctrl-PgDn. PgUp from 24 focuses 14, just above
// the top 15, which follows to 14.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListBoxKeyTest,
    ::testing::Values(
        KeyCase{"Down", {kbDown}, 1, 0}, KeyCase{"UpAgain", {kbDown, kbDown, kbUp}, 1, 0},
        KeyCase{"UpAtTheTop", {kbUp}, 0, 0}, KeyCase{"RightInOneColumn", {kbRight}, 0, 0},
        KeyCase{"PgDn", {kbPgDn}, 10, 1},
        KeyCase{"PgDnPastTheEnd", {kbPgDn, kbPgDn, kbPgDn}, 24, 15},
        KeyCase{"DownPastTheEnd", {kbCtrlPgDn, kbDown}, 24, 15},
        KeyCase{"EndIsTheLastShown", {kbEnd}, 9, 0}, KeyCase{"CtrlPgDn", {kbCtrlPgDn}, 24, 15},
        KeyCase{"HomeIsTheFirstShown", {kbCtrlPgDn, kbHome}, 15, 15},
        KeyCase{"PgUp", {kbCtrlPgDn, kbPgUp}, 14, 14},
        KeyCase{"CtrlPgUp", {kbCtrlPgDn, kbCtrlPgUp}, 0, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

struct ClickCase {
  const char* name;
  int items;
  int row;
  int focused;
};

class ListBoxClickTest : public ListBoxTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ListBoxClickTest, AClickFocusesTheListAndTheItem) {
  listBox->NewList(Items(GetParam().items));
  // The focus starts elsewhere, so the click has to bring it to the list as well as choose the
  // item.
  other->Select();
  terminal->PushClick(kLeft + 5, kTop + GetParam().row);
  RunScript();
  EXPECT_EQ(dialog->Current(), listBox);
  EXPECT_EQ(listBox->focused, GetParam().focused);
  // A single click only focuses; cmListItemSelected is kept for the double click and the space
  // bar.
  EXPECT_EQ(log->Count(cmListItemSelected, listBox), 0);
}

// Five items fill rows 0 to 4, so a click on row 8 goes to the last one, 4; with no items the
// focus stays at 0.
INSTANTIATE_TEST_SUITE_P(Rows, ListBoxClickTest,
                         ::testing::Values(ClickCase{"OnAnItem", 25, 3, 3},
                                           ClickCase{"BelowTheLast", 5, 8, 4},
                                           ClickCase{"OnAnEmptyList", 0, 2, 0}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                           return info.param.name;
                         });

TEST_F(ListBoxTest, ADoubleClickOrTheSpaceBarSelectsTheItem) {
  terminal->PushDoubleClick(kLeft + 5, kTop + 2);
  RunScript();
  EXPECT_EQ(listBox->focused, 2);
  // The two presses of a double click give one broadcast, not two.
  EXPECT_EQ(log->Count(cmListItemSelected, listBox), 1);
  terminal->PushKey(kbSpace);
  RunScript();
  EXPECT_EQ(log->Count(cmListItemSelected, listBox), 2);

  listBox->NewList({});
  terminal->PushDoubleClick(kLeft + 5, kTop);
  RunScript();
  // The count stays at 2, since there is no item to select in an empty list.
  EXPECT_EQ(log->Count(cmListItemSelected, listBox), 2);
}

TEST_F(ListBoxTest, HoldingTheButtonBelowTheListScrollsOn) {
  // The press on row 9 focuses item 9. The pointer then rests on row 11, below the list, where
  // time alone moves the focus on.
  terminal->PushMouse(kLeft + 5, kTop + 9, mbLeftButton);
  terminal->PushMouse(kLeft + 5, kTop + 11, mbLeftButton);
  // Each advance of the clock has its own idle step, so the program handles one repeat before time
  // moves again.
  terminal->WhenIdle([this] { clock.AdvanceTicks(kTimerTick * TEventSource::kRepeatDelayTicks); });
  terminal->WhenIdle([this] { clock.AdvanceTicks(kTimerTick); });
  terminal->WhenIdle([this] { terminal->PushMouse(kLeft + 5, kTop + 11, 0); });
  RunScript();
  EXPECT_EQ(listBox->focused, 11);
  // Item 11 is held on the bottom row, so the top is 11 - 9.
  EXPECT_EQ(listBox->topItem, 2);
}

TEST_F(ListBoxTest, TheWheelMovesTheFocusThreeItemsAStep) {
  // Two steps down make 2 x 3 = 6, whichever row the pointer is on; five steps up would give 6 -
  // 15 = -9 and stop at 0.
  terminal->PushWheel(kLeft + 5, kTop + 4, 2);
  RunScript();
  EXPECT_EQ(listBox->focused, 6);
  terminal->PushWheel(kLeft + 5, kTop + 4, -5);
  RunScript();
  EXPECT_EQ(listBox->focused, 0);
}

TEST_F(ListBoxTest, TheScrollBarFollowsTheListAndMovesIt) {
  EXPECT_EQ(bar->maxVal, 24);
  // One less than the ten rows, so a page on the bar is shorter than the ten items of PgDn.
  EXPECT_EQ(bar->pgStep, 9);
  terminal->PushKey(kbCtrlPgDn);
  RunScript();
  // The arrows take the bar's rows 0 and 9, which leaves row 8 as the lowest place for the
  // indicator.
  EXPECT_EQ(terminal->Char(kBarX, kTop + 8), 0xFE);

  // A press on the bar gives the list the focus and moves it.
  other->Select();
  terminal->PushClick(kBarX, kTop);  // up arrow
  RunScript();
  EXPECT_EQ(dialog->Current(), listBox);
  EXPECT_EQ(listBox->focused, 23);
  terminal->PushClick(kBarX, kTop + 2);  // the track above the indicator
  RunScript();
  // A press on the track goes back by one page step: 23 - 9 = 14. That is above the top item, 15,
  // so the top moves to 14 too.
  EXPECT_EQ(listBox->focused, 14);
  EXPECT_EQ(listBox->topItem, 14);
  EXPECT_EQ(Row(0), Padded(" Item 14"));
}

TEST_F(ListBoxTest, AShorterListKeepsTheFocusInsideAndInSight) {
  // The focus starts at 24 with the top at 15, both beyond the five items that remain.
  terminal->PushKey(kbCtrlPgDn);
  RunScript();
  listBox->SetRange(5);
  EXPECT_EQ(listBox->focused, 4);
  EXPECT_EQ(listBox->topItem, 0);
  EXPECT_EQ(bar->maxVal, 4);
  EXPECT_EQ(bar->value, 4);
  listBox->SetRange(0);
  // With no items the focus and the bar's maximum rest at 0 and do not become -1.
  EXPECT_EQ(listBox->focused, 0);
  EXPECT_EQ(bar->maxVal, 0);
}

TEST_F(ListBoxTest, TheDataRecordCarriesTheListAndTheSelection) {
  // The bar, the plain view and the log add no bytes, so the dialog's record is the list box's
  // alone.
  ASSERT_EQ(dialog->DataSize(), sizeof(TListBoxRec));
  std::vector<std::string> given{"Alpha", "Beta", "Gamma"};
  std::vector<uint8_t> record(sizeof(TListBoxRec));
  // The record holds a pointer to the vector and not the texts, so the vector must be alive when
  // SetData runs.
  const TListBoxRec in{&given, 2};
  // Copied byte by byte, because a byte vector is not a TListBoxRec object and may not simply be
  // read as one.
  std::memcpy(record.data(), &in, sizeof in);
  dialog->SetData(record);
  EXPECT_EQ(listBox->List(), given);
  EXPECT_EQ(listBox->Selection(), 2);
  EXPECT_EQ(bar->value, 2);

  given.clear();  // the list box shows its own copy
  terminal->PushKey(kbUp);
  RunScript();
  EXPECT_EQ(Row(1), Padded(" Beta"));

  std::vector<std::string> taken;
  // The record is read as well as written here: its pointer tells GetData where to put the texts,
  // so it has to be set before the call.
  const TListBoxRec out{&taken, 0};
  std::memcpy(record.data(), &out, sizeof out);
  dialog->GetData(record);
  TListBoxRec result;
  std::memcpy(&result, record.data(), sizeof result);
  EXPECT_EQ(result.items, &taken);
  // The Up key moved the selection from 2 to 1, and that is written over the 0 put in above.
  EXPECT_EQ(result.selection, 1);
  EXPECT_EQ(taken, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

TEST_F(ListBoxTest, ARecordBeyondTheListOrWithoutOneIsKeptSafe) {
  std::vector<std::string> given{"One", "Two"};
  // Index 9 in a list of two is brought back to the last item, 1.
  listBox->SetRecord({&given, 9});
  EXPECT_EQ(listBox->Selection(), 1);
  // A record without a list empties the box, and its selection of 3 falls back to 0.
  listBox->SetRecord({nullptr, 3});
  EXPECT_TRUE(listBox->List().empty());
  EXPECT_EQ(listBox->Selection(), 0);
  // Without a vector there is nowhere to copy the texts, but the selection is still reported.
  EXPECT_EQ(listBox->GetRecord(nullptr).selection, 0);

  // A record too short for a list box is neither read nor written.
  std::vector<uint8_t> tooShort(sizeof(TListBoxRec) - 1, 0);
  // Three items make a wrong read visible, as the zeros in the buffer do for a wrong write.
  listBox->NewList(Items(3));
  listBox->SetData(tooShort);
  EXPECT_EQ(listBox->List().size(), 3u);
  listBox->GetData(tooShort);
  EXPECT_EQ(tooShort, std::vector<uint8_t>(sizeof(TListBoxRec) - 1, 0));
}

TEST_F(ListBoxTest, OnAMonochromeScreenMarksShowTheFocusedAndSelectedItems) {
  // The program was given a reference to the terminal, so it must go before the terminal is
  // replaced. Its dialog goes with it, and the fixture's pointers may not be used again until
  // BuildDialog has set them.
  app.reset();
  terminal.emplace(80, 25, ScreenMode::Monochrome);
  app.emplace(*terminal, clock);
  // Init has to come before BuildDialog, which inserts into the program's desktop.
  app->Init();
  BuildDialog();
  EXPECT_EQ(terminal->Char(kLeft, kTop), 0xAF);
  EXPECT_EQ(terminal->Char(kLeft + kWidth - 1, kTop), 0xAE);
  EXPECT_EQ(terminal->Char(kLeft, kTop + 1), ' ');
  other->Select();
  app->Repaint();
  // The marks take the first and last columns of the row; losing the focus changes them, as it
  // changes the colours on a colour screen.
  EXPECT_EQ(terminal->Char(kLeft, kTop), 0x1A);
  EXPECT_EQ(terminal->Char(kLeft + kWidth - 1, kTop), 0x1B);
}

}  // namespace
}  // namespace tv
