// History lists: the store (order, duplicates, limit, identifiers) and the history button
// beside an input line, which drops the list over the line and puts the choice into it.
#include "tv/controls/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/controls/button.h"
#include "tv/controls/history_list.h"
#include "tv/controls/input_line.h"
#include "tv/dialogs/dialog.h"
#include "tv/testing/test_program.h"

namespace tv {
namespace {

// Newest entries come first and a repeated text is moved, not stored twice: after gamma, beta,
// alpha, adding "alpha" again gives alpha, gamma, beta.
TEST(HistoryListTest, KeepsTheMostRecentFirstAndEachTextOnce) {
  HistoryList history;
  history.Add(10, "alpha");
  history.Add(10, "beta");
  history.Add(10, "gamma");
  history.Add(10, "alpha");
  EXPECT_EQ(history.Entries(10), (std::vector<std::string>{"alpha", "gamma", "beta"}));
  EXPECT_EQ(history.At(10, 1), "gamma");
  // Three entries take indexes 0 to 2, so index 3 lies past the end and reads as an empty string.
  EXPECT_EQ(history.At(10, 3), "");
}

TEST(HistoryListTest, EachIdentifierHasItsOwnList) {
  HistoryList history;
  history.Add(10, "find me");
  history.Add(11, "new text");
  history.Add(101, "C:\\QVLMGR\\DEFAULT.A");
  EXPECT_EQ(history.Entries(10), std::vector<std::string>{"find me"});
  EXPECT_EQ(history.Entries(11), std::vector<std::string>{"new text"});
  EXPECT_EQ(history.Count(101), 1u);
  EXPECT_EQ(history.Count(100), 0u);
  history.Clear();
  EXPECT_EQ(history.Count(10), 0u);
}

TEST(HistoryListTest, DropsTheOldestEntriesBeyondTheLimit) {
  // The limit counts per identifier: five texts under 10 keep the newest three, and the later
  // entry under 11 pushes none of them out.
  HistoryList history(3);
  for (const char* text : {"1", "2", "3", "4", "5"}) history.Add(10, text);
  history.Add(11, "other");
  EXPECT_EQ(history.Entries(10), (std::vector<std::string>{"5", "4", "3"}));
  EXPECT_EQ(history.Count(11), 1u);
}

TEST(HistoryListTest, KeepsNoEmptyTextAndCutsLongOnes) {
  HistoryList history;
  history.Add(10, "");
  EXPECT_EQ(history.Count(10), 0u);
  // The input has to be at least kLongestEntry characters long, or the expected string below would
  // be longer than what was added.
  history.Add(10, std::string(300, 'x'));
  EXPECT_EQ(history.At(10, 0), std::string(HistoryList::kLongestEntry, 'x'));
}

// A dialog with an input line, its history button (identifier 10) and an OK button.
class HistoryButtonTest : public testing::ProgramTest {
 protected:
  static constexpr int kX = 10;
  static constexpr int kY = 4;
  static constexpr uint16_t kId = 10;

  // The history behind HistoryAdd and HistoryStr is not held by this fixture, so it is cleared
  // before and after each test to keep one test's entries out of the next.
  void SetUp() override {
    ProgramTest::SetUp();
    ClearHistory();
    dialog = new TDialog(TRect(kX, kY, kX + 40, kY + 14), "Find");
    line = new TInputLine(TRect(3, 3, 32, 4), 80);
    dialog->Insert(line);
    // The button starts in column 32, where the line ends, and is given the line whose text it
    // records and replaces.
    button = new THistory(TRect(32, 3, 35, 4), line, kId);
    dialog->Insert(button);
    dialog->Insert(new TButton(TRect(14, 9, 24, 11), "O~K~", cmOK, bfDefault));
    dialog->Insert(new TButton(TRect(26, 9, 36, 11), "Cancel", cmCancel, bfNormal));
    line->Select();
  }
  void TearDown() override {
    delete dialog;
    ClearHistory();
    ProgramTest::TearDown();
  }
  // ExecView returns only when the dialog ends, so keys, clicks and idle steps must be queued
  // before this call, and the script must finish by closing the dialog.
  uint16_t Run() { return TProgram::deskTop->ExecView(dialog); }
  // The history window while it runs.
  THistoryWindow* Dropped() const { return dynamic_cast<THistoryWindow*>(dialog->Current()); }
  // Screen text of a dialog row (desktop row 1 is screen row 1: no menu bar in tests).
  std::string Row(int y) const { return terminal->RawText(TProgram::deskTop->origin.y + kY + y); }
  int ScreenX(int x) const { return TProgram::deskTop->origin.x + kX + x; }
  int ScreenY(int y) const { return TProgram::deskTop->origin.y + kY + y; }

  TDialog* dialog = nullptr;
  TInputLine* line = nullptr;
  THistory* button = nullptr;
};

TEST_F(HistoryButtonTest, DrawsItsIconBesideTheLine) {
  std::string icon;
  uint8_t sideAttr = 0;
  uint8_t arrowAttr = 0;
  // The icon can be read only while the dialog is on the screen, so the idle step copies it into
  // locals, which are checked after Run returns.
  terminal->WhenIdle([&] {
    icon = Row(3).substr(static_cast<size_t>(ScreenX(32)), 3);
    sideAttr = terminal->Attr(ScreenX(32), ScreenY(3));
    arrowAttr = terminal->Attr(ScreenX(33), ScreenY(3));
    terminal->PushKey(kbEsc);
  });
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(icon, "\xDE\x19\xDD");
  // The arrow has a colour of its own.
  EXPECT_NE(arrowAttr, sideAttr);
}

TEST_F(HistoryButtonTest, AClickDropsTheListOverTheLineAndTheChoiceGoesIntoIt) {
  HistoryAdd(kId, "older");
  HistoryAdd(kId, "newer");
  line->SetText("typed");
  terminal->PushClick(ScreenX(33), ScreenY(3));
  std::vector<std::string> rows;
  TRect dropped;
  terminal->WhenIdle([&] {
    ASSERT_NE(Dropped(), nullptr);
    // The bounds are copied now because the list is closed by the time Run returns.
    dropped = Dropped()->GetBounds();
    for (int y = 3; y <= 5; ++y) rows.push_back(Row(y).substr(static_cast<size_t>(ScreenX(2)), 20));
    // The line's own text came first; the entry before it has the focus. Take the last one.
    terminal->PushKey(kbDown);
    // Opening the list made the order typed, newer, older with the focus on "newer"; Down moves to
    // "older" and Enter takes it.
    terminal->PushKey(kbEnter);
  });
  // A separate idle step, so that Esc comes after the list has closed and ends the dialog instead
  // of the list.
  terminal->WhenIdle([&] { terminal->PushKey(kbEsc); });
  EXPECT_EQ(Run(), cmCancel);
  // The line's (3,3)-(32,4) gains one column on each side and one row above; row 2 is the frame,
  // which is why the entries are read from row 3 on.
  EXPECT_EQ(dropped, TRect(2, 2, 33, 10));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NE(rows[0].find("typed"), std::string::npos);
  EXPECT_NE(rows[1].find("newer"), std::string::npos);
  EXPECT_NE(rows[2].find("older"), std::string::npos);
  EXPECT_EQ(line->text(), "older");
}

TEST_F(HistoryButtonTest, TheDownArrowInTheLineDropsTheListAndEscKeepsTheText) {
  HistoryAdd(kId, "earlier");
  line->SetText("current");
  bool opened = false;
  terminal->PushKey(kbDown);
  terminal->WhenIdle([&] {
    opened = Dropped() != nullptr;
    terminal->PushKey(kbEsc);
  });
  terminal->WhenIdle([&] { terminal->PushKey(kbEsc); });
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_TRUE(opened);
  EXPECT_EQ(line->text(), "current");
  // Opening the list recorded the line's text.
  EXPECT_EQ(HistoryStr(kId, 0), "current");
}

TEST_F(HistoryButtonTest, APressOutsideTheListPutsItAway) {
  HistoryAdd(kId, "earlier");
  bool closed = false;
  terminal->PushClick(ScreenX(33), ScreenY(3));
  // The point (38,12) is outside the list, which ends before column 33 and row 10, but still
  // inside the 40 by 14 dialog.
  terminal->WhenIdle([&] { terminal->PushClick(ScreenX(38), ScreenY(12)); });
  terminal->WhenIdle([&] {
    closed = Dropped() == nullptr;
    terminal->PushKey(kbEsc);
  });
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_TRUE(closed);
  // Putting the list away takes nothing from it, although "earlier" was there to choose.
  EXPECT_EQ(line->text(), "");
}

TEST_F(HistoryButtonTest, TheTextIsRecordedWhenTheDialogEndsWithOk) {
  // The return at the end presses the default OK button; the list is never opened here, so the
  // entry comes from the dialog ending with cmOK.
  terminal->PushText("needle\r");
  EXPECT_EQ(Run(), cmOK);
  EXPECT_EQ(HistoryCount(kId), 1u);
  EXPECT_EQ(HistoryStr(kId, 0), "needle");
  EXPECT_EQ(HistoryCount(11), 0u);
}

TEST_F(HistoryButtonTest, EscRecordsNothing) {
  // The same text as in the OK test, but ended by Esc, so the two differ only in how the dialog
  // closes.
  terminal->PushText("needle\x1b");
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(HistoryCount(kId), 0u);
}

}  // namespace
}  // namespace tv
