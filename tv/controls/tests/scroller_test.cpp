// Scrollers: the scroll bars' ranges and pages follow the limit and the size, delta follows
// the bars (keys, wheel, ScrollTo), the content drawn follows delta, and the bars are shown
// only while the scroller's window is active.
#include "tv/controls/scroller.h"

#include <gtest/gtest.h>

#include <string>

#include "tv/controls/scroll_bar.h"
#include "tv/testing/test_program.h"

namespace tv {
namespace {

// Line n of the text shown: its number, then letters that differ from column to column.
std::string Line(int n) {
  std::string line = (n < 10 ? "0" : "") + std::to_string(n) + ":";
  for (int column = 0; static_cast<int>(line.size()) < 100; ++column) {
    line += static_cast<char>('A' + column % 26);
  }
  return line;
}

// Shows 50 lines of Line() from delta.
class TextScroller : public TScroller {
 public:
  using TScroller::TScroller;
  void Draw() override {
    for (int row = 0; row < size.y; ++row) {
      TDrawBuffer buffer;
      buffer.MoveChar(0, ' ', MapColor(1), static_cast<size_t>(size.x));
      const int n = delta.y + row;
      if (n < 50) {
        buffer.MoveStr(0, Line(n).substr(static_cast<size_t>(delta.x), static_cast<size_t>(size.x)),
                       MapColor(1));
      }
      WriteLine(0, row, size.x, 1, buffer);
    }
  }
};

// A window at (5,2)-(45,17) with keyboard bars and a scroller over its interior: 38 x 13
// cells at screen columns 6..43, rows 3..15.
class ScrollerTest : public testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    window = AddWindow(TRect(5, 2, 45, 17));
    hBar = StandardScrollBar(*window, sbHorizontal | sbHandleKeyboard);
    vBar = StandardScrollBar(*window, sbVertical | sbHandleKeyboard);
    TRect interior = window->GetExtent();
    interior.Grow(-1, -1);
    scroller = new TextScroller(interior, hBar, vBar);
    scroller->growMode = gfGrowHiX | gfGrowHiY;
    window->Insert(scroller);
    scroller->SetLimit(100, 50);
  }

  // The scroller's row as shown on the screen.
  std::string ShownRow(int row) { return terminal->RawText(3 + row).substr(6, 38); }

  TWindow* window = nullptr;
  TScrollBar* hBar = nullptr;
  TScrollBar* vBar = nullptr;
  TextScroller* scroller = nullptr;
};

TEST_F(ScrollerTest, TheLimitGivesTheBarsTheirRangesAndPages) {
  EXPECT_EQ(hBar->maxVal, 100 - 38);
  EXPECT_EQ(hBar->pgStep, 37);
  EXPECT_EQ(vBar->maxVal, 50 - 13);
  EXPECT_EQ(vBar->pgStep, 12);
  EXPECT_EQ(scroller->delta, (TPoint{0, 0}));
}

TEST_F(ScrollerTest, KeysMoveTheBarsAndTheContentFollows) {
  terminal->PushKey(kbDown);
  terminal->PushKey(kbDown);
  terminal->PushKey(kbRight);
  RunScript();
  EXPECT_EQ(scroller->delta, (TPoint{1, 2}));
  EXPECT_EQ(ShownRow(0), Line(2).substr(1, 38));
  EXPECT_EQ(ShownRow(12), Line(14).substr(1, 38));

  terminal->PushKey(kbPgDn);
  terminal->PushKey(kbEnd);
  RunScript();
  EXPECT_EQ(scroller->delta, (TPoint{62, 14}));
  EXPECT_EQ(ShownRow(0), Line(14).substr(62, 38));
}

TEST_F(ScrollerTest, ScrollToMovesBothBarsWithinTheirRanges) {
  scroller->ScrollTo(5, 7);
  EXPECT_EQ(scroller->delta, (TPoint{5, 7}));
  EXPECT_EQ(hBar->value, 5);
  EXPECT_EQ(vBar->value, 7);
  scroller->ScrollTo(500, -3);
  EXPECT_EQ(scroller->delta, (TPoint{62, 0}));
}

TEST_F(ScrollerTest, TheWheelScrollsDownAndWithShiftSideways) {
  terminal->PushWheel(20, 8, 2);
  TerminalInput sideways;
  sideways.kind = TerminalInput::Kind::Mouse;
  sideways.x = 20;
  sideways.y = 8;
  sideways.wheel = 1;
  sideways.shiftState = kbLeftShift;
  terminal->PushInput(sideways);
  RunScript();
  EXPECT_EQ(scroller->delta, (TPoint{3, 6}));
}

TEST_F(ScrollerTest, ResizingKeepsTheBarsInStepWithTheNewSize) {
  scroller->ScrollTo(0, 37);
  window->GrowTo(50, 20);  // the scroller becomes 48 x 18
  EXPECT_EQ(hBar->maxVal, 52);
  EXPECT_EQ(hBar->pgStep, 47);
  EXPECT_EQ(vBar->maxVal, 32);
  EXPECT_EQ(vBar->pgStep, 17);
  // The bottom of the text was in sight and stays so.
  EXPECT_EQ(scroller->delta, (TPoint{0, 32}));
  app->Repaint();
  EXPECT_EQ(terminal->RawText(3 + 17).substr(6, 48), Line(49).substr(0, 48));
}

TEST_F(ScrollerTest, AnythingSmallerThanTheViewHasNothingToScroll) {
  scroller->SetLimit(10, 5);
  EXPECT_EQ(hBar->maxVal, 0);
  EXPECT_EQ(vBar->maxVal, 0);
  terminal->PushKey(kbDown);
  terminal->PushKey(kbPgDn);
  terminal->PushKey(kbRight);
  RunScript();
  EXPECT_EQ(scroller->delta, (TPoint{0, 0}));
}

TEST_F(ScrollerTest, TheBarsShowOnlyWhileTheWindowIsActive) {
  EXPECT_TRUE(vBar->GetState(sfVisible));
  EXPECT_TRUE(hBar->GetState(sfVisible));
  TWindow* other = AddWindow(TRect(50, 2, 70, 10));
  EXPECT_FALSE(vBar->GetState(sfVisible));
  EXPECT_FALSE(hBar->GetState(sfVisible));
  window->Select();
  EXPECT_TRUE(vBar->GetState(sfVisible));
  EXPECT_TRUE(hBar->GetState(sfVisible));
  EXPECT_FALSE(other->GetState(sfActive));
}

}  // namespace
}  // namespace tv
