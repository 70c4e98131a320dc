// Scroll bars: drawing of both orientations, the mouse on the arrows, the track and the
// indicator (with auto repeat), the keyboard, the parameters and the standard bars of a
// window.
#include "tv/controls/scroll_bar.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tv/dialogs/dialog.h"
#include "tv/testing/test_program.h"

namespace tv {
namespace {

// Remembers the broadcasts its owner hears.
class BroadcastLog : public TView {
 public:
  BroadcastLog() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
  void HandleEvent(TEvent& event) override {
    if (event.what == evBroadcast) heard.emplace_back(event.message.command, event.message.infoPtr);
  }
  int Count(uint16_t command, const void* from) const {
    int count = 0;
    for (const auto& [heardCommand, info] : heard) count += heardCommand == command && info == from;
    return count;
  }
  // SetUp sets the bars after the log is inserted, so a test that counts clears this list before
  // it acts.
  std::vector<std::pair<uint16_t, void*>> heard;
};

// A dialog at (10,5)-(40,20) on the desktop, which starts at the top-left corner of the
// screen: a vertical bar of 10 cells at screen column 30, rows 7..16, and a horizontal bar of
// 12 cells on screen row 18, columns 12..23.
constexpr int kVX = 30;
constexpr int kVTop = 7;
constexpr int kHY = 18;
constexpr int kHLeft = 12;

class ScrollBarTest : public testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    dialog = new TDialog(TRect(10, 5, 40, 20), "Bars");
    vertical = new TScrollBar(TRect(20, 2, 21, 12));
    horizontal = new TScrollBar(TRect(2, 13, 14, 14));
    log = new BroadcastLog;
    dialog->Insert(vertical);
    dialog->Insert(horizontal);
    dialog->Insert(log);
    TProgram::deskTop->Insert(dialog);
    // The arguments are value, minimum, maximum, page step and arrow step. Value 50 puts the
    // vertical indicator on cell 5, which the click and drag tests rely on.
    vertical->SetParams(50, 0, 100, 10, 1);
    horizontal->SetParams(50, 0, 100, 10, 1);
  }

  // The bar's cells as shown on the screen, from its first arrow to its last.
  std::vector<uint8_t> Cells(bool isVertical, int length) {
    std::vector<uint8_t> cells;
    for (int i = 0; i < length; ++i) {
      cells.push_back(isVertical ? terminal->Char(kVX, kVTop + i)
                                 : terminal->Char(kHLeft + i, kHY));
    }
    return cells;
  }

  // Two repeats while the button is held, then the release.
  void HoldForTwoRepeats(int x, int y, int repeatsAfterFirst = 1) {
    // The first repeat needs the longer delay, the later ones a single tick each, so the hold
    // gives 1 + repeatsAfterFirst repeats on top of the press itself.
    terminal->PushMouse(x, y, mbLeftButton);
    terminal->WhenIdle(
        [this] { clock.AdvanceTicks(kTimerTick * TEventSource::kRepeatDelayTicks); });
    for (int i = 0; i < repeatsAfterFirst; ++i) {
      terminal->WhenIdle([this] { clock.AdvanceTicks(kTimerTick); });
    }
    // Queued at once, the release would directly follow the press and end the hold before the
    // clock had moved. x and y are captured by value because the step runs after this function has
    // returned.
    terminal->WhenIdle([this, x, y] { terminal->PushMouse(x, y, 0); });
  }

  TDialog* dialog = nullptr;
  TScrollBar* vertical = nullptr;
  TScrollBar* horizontal = nullptr;
  BroadcastLog* log = nullptr;
};

// With n cells the indicator has cells 1 to n - 2, so its place is 1 + (value - min) * (n - 3) /
// (max - min), rounded to the nearest cell with halves going up.
struct DrawCase {
  bool isVertical;
  int min, max, value;
  int indicator;  // cell of the indicator counted from the first arrow
};

class ScrollBarDrawTest : public ScrollBarTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ScrollBarDrawTest, IndicatorSitsInProportionBetweenTheArrows) {
  const DrawCase& c = GetParam();
  TScrollBar* bar = c.isVertical ? vertical : horizontal;
  const int length = c.isVertical ? 10 : 12;
  bar->SetParams(c.value, c.min, c.max, 1, 1);
  app->Repaint();

  std::vector<uint8_t> expected(static_cast<size_t>(length), 0xB1);
  expected.front() = c.isVertical ? 0x1E : 0x11;
  expected.back() = c.isVertical ? 0x1F : 0x10;
  expected[static_cast<size_t>(c.indicator)] = 0xFE;
  EXPECT_EQ(Cells(c.isVertical, length), expected);
  // A dialog's scroll bars are cyan on blue.
  EXPECT_EQ(c.isVertical ? terminal->Attr(kVX, kVTop + c.indicator)
                         : terminal->Attr(kHLeft + c.indicator, kHY),
            0x13);
}

// On the vertical bar value 50 gives 50 * 7 / 100 = 3.5, rounded to 4, plus 1 for the arrow: cell
// 5. On the horizontal bar 50 * 9 / 100 = 4.5 gives cell 6, and -15 in -20..20 lies 5 above the
// minimum: 5 * 9 / 40 = 1.1, cell 2.
INSTANTIATE_TEST_SUITE_P(
    Values, ScrollBarDrawTest,
    ::testing::Values(DrawCase{true, 0, 100, 0, 1}, DrawCase{true, 0, 100, 100, 8},
                      DrawCase{true, 0, 100, 50, 5}, DrawCase{true, 0, 100, 10, 2},
                      DrawCase{true, 10, 12, 11, 5}, DrawCase{false, 0, 100, 0, 1},
                      DrawCase{false, 0, 100, 100, 10}, DrawCase{false, 0, 100, 50, 6},
                      DrawCase{false, -20, 20, -15, 2}));

TEST_F(ScrollBarTest, AnEmptyRangeShowsADarkTrackWithoutIndicator) {
  vertical->SetParams(0, 0, 0, 1, 1);
  app->Repaint();
  std::vector<uint8_t> expected(10, 0xB2);
  expected.front() = 0x1E;
  expected.back() = 0x1F;
  EXPECT_EQ(Cells(true, 10), expected);
}

TEST_F(ScrollBarTest, SetParamsKeepsTheValueInRangeAndReportsOnlyRealChanges) {
  log->heard.clear();
  // With 10 left as the one possible value, 500 is cut to 10. The fall from 50 to 10 is reported
  // once, though the range and the steps change too.
  vertical->SetParams(500, 10, 5, 4, 2);  // maximum below minimum: raised to it
  EXPECT_EQ(vertical->minVal, 10);
  EXPECT_EQ(vertical->maxVal, 10);
  EXPECT_EQ(vertical->value, 10);
  EXPECT_EQ(vertical->pgStep, 4);
  EXPECT_EQ(vertical->arStep, 2);
  EXPECT_EQ(log->Count(cmScrollBarChanged, vertical), 1);

  vertical->SetRange(0, 100);  // the value stays 10
  vertical->SetStep(7, 3);
  EXPECT_EQ(log->Count(cmScrollBarChanged, vertical), 1);
  vertical->SetValue(-5);
  EXPECT_EQ(vertical->value, 0);
  EXPECT_EQ(log->Count(cmScrollBarChanged, vertical), 2);
}

struct ClickCase {
  const char* name;
  int row;  // on the vertical bar, from its up arrow; the indicator is at 5 (value 50)
  int expected;
};

class ScrollBarClickTest : public ScrollBarTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ScrollBarClickTest, AClickStepsOrPages) {
  log->heard.clear();
  terminal->PushClick(kVX, kVTop + GetParam().row);
  RunScript();
  EXPECT_EQ(vertical->value, GetParam().expected);
  // The click is reported even when it lands on the indicator and moves nothing; the change is
  // reported only when the value leaves 50.
  EXPECT_EQ(log->Count(cmScrollBarClicked, vertical), 1);
  EXPECT_EQ(log->Count(cmScrollBarChanged, vertical), GetParam().expected != 50 ? 1 : 0);
}

// Arrows move by 1, the track by the page of 10 towards the mouse: cell 2 is above the indicator
// at 5 and gives 40, cell 8 is below it and gives 60.
INSTANTIATE_TEST_SUITE_P(
    Parts, ScrollBarClickTest,
    ::testing::Values(ClickCase{"UpArrow", 0, 49}, ClickCase{"DownArrow", 9, 51},
                      ClickCase{"TrackAbove", 2, 40}, ClickCase{"TrackBelow", 8, 60},
                      ClickCase{"Indicator", 5, 50}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(ScrollBarTest, HoldingAnArrowRepeats) {
  HoldForTwoRepeats(kHLeft + 11, kHY);  // the right arrow
  RunScript();
  EXPECT_EQ(horizontal->value, 53);
}

TEST_F(ScrollBarTest, HoldingOnTheTrackPagesUntilTheIndicatorReachesTheMouse) {
  vertical->SetValue(0);
  // The press and nine repeats would be ten pages, enough for 100. The indicator starts on cell 1
  // and the value pages through 10, 20, 30 and 40 to 50; there the indicator reaches cell 5 under
  // the mouse, and the repeats still to come change nothing.
  HoldForTwoRepeats(kVX, kVTop + 5, 8);
  RunScript();
  EXPECT_EQ(vertical->value, 50);
}

struct DragCase {
  const char* name;
  TPoint via;  // screen cell the indicator is dragged over
  TPoint to;   // and the one it is dropped on
  int expected;
};

class ScrollBarDragTest : public ScrollBarTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollBarDragTest, DraggingTheIndicatorMovesTheValue) {
  terminal->PushMouse(kVX, kVTop + 5, mbLeftButton);
  terminal->PushMouse(GetParam().via.x, GetParam().via.y, mbLeftButton);
  terminal->PushMouse(GetParam().to.x, GetParam().to.y, mbLeftButton);
  terminal->PushMouse(GetParam().to.x, GetParam().to.y, 0);
  RunScript();
  EXPECT_EQ(vertical->value, GetParam().expected);
}

// A drop takes the value back from the cell: (cell - 1) * 100 / 7, rounded. Cell 3 gives 28.6, so
// 29, also one column beside the bar. Cell 10 lies past the arrow and counts as cell 8, which is
// 100. Cell 5 would give 57, but the indicator is back on its starting cell and the value stays
// 50.
INSTANTIATE_TEST_SUITE_P(
    Drops, ScrollBarDragTest,
    ::testing::Values(
        DragCase{"ToTheEnd", {kVX, kVTop + 6}, {kVX, kVTop + 8}, 100},
        DragCase{"PastTheArrowStaysInTheTrack", {kVX, kVTop + 6}, {kVX, kVTop + 10}, 100},
        DragCase{"ToTheStart", {kVX, kVTop + 3}, {kVX, kVTop + 1}, 0},
        DragCase{"BesideTheBar", {kVX, kVTop + 4}, {kVX + 1, kVTop + 3}, 29},
        DragCase{"OffTheBarKeepsTheValue", {kVX, kVTop + 3}, {kVX + 6, kVTop + 3}, 50},
        DragCase{"BackWhereItWasKeepsTheValue", {kVX, kVTop + 2}, {kVX, kVTop + 5}, 50}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(ScrollBarTest, TheIndicatorFollowsTheMouseWhileDragged) {
  terminal->PushMouse(kVX, kVTop + 5, mbLeftButton);
  terminal->PushMouse(kVX, kVTop + 2, mbLeftButton);
  // The checks run while the button is still down, and the release is pushed from inside the step
  // so that it cannot come earlier.
  terminal->WhenIdle([this] {
    EXPECT_EQ(terminal->Char(kVX, kVTop + 2), 0xFE);
    EXPECT_EQ(terminal->Char(kVX, kVTop + 5), 0xB1);
    EXPECT_EQ(vertical->value, 50);  // taken only on the release
    terminal->PushMouse(kVX, kVTop + 2, 0);
  });
  RunScript();
  EXPECT_EQ(vertical->value, 14);
}

TEST_F(ScrollBarTest, TheWheelScrollsThreeArrowSteps) {
  // A notch is three arrow steps of 1: two notches give 50 + 6 on the vertical bar, minus one
  // gives 50 - 3 on the horizontal one.
  terminal->PushWheel(kVX, kVTop + 4, 2);
  terminal->PushWheel(kHLeft + 4, kHY, -1);
  RunScript();
  EXPECT_EQ(vertical->value, 56);
  EXPECT_EQ(horizontal->value, 47);
}

struct KeyCase {
  const char* name;
  bool isVertical;
  KeyCode key;
  int expected;  // from 50 in 0..100, page 10, arrow 1
};

class ScrollBarKeyTest : public testing::ProgramTest,
                         public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScrollBarKeyTest, KeysTheFocusedViewLeavesMoveAKeyboardBar) {
  TWindow* window = AddWindow(TRect(5, 2, 45, 17));
  // The parentheses matter: | binds tighter than ?:, so without them sbHandleKeyboard would join
  // the horizontal choice alone and a vertical bar would hear no keys.
  TScrollBar* bar = StandardScrollBar(
      *window, (GetParam().isVertical ? sbVertical : sbHorizontal) | sbHandleKeyboard);
  bar->SetParams(50, 0, 100, 10, 1);
  terminal->PushKey(GetParam().key);
  RunScript();
  EXPECT_EQ(bar->value, GetParam().expected);
}

// Paging is PgUp and PgDn on the vertical bar, Ctrl with Left and Right on the horizontal one; the
// ends of the range are Ctrl with PgUp and PgDn, or Home and End.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScrollBarKeyTest,
    ::testing::Values(
        KeyCase{"Up", true, kbUp, 49}, KeyCase{"Down", true, kbDown, 51},
        KeyCase{"PgUp", true, kbPgUp, 40}, KeyCase{"PgDn", true, kbPgDn, 60},
        KeyCase{"CtrlPgUp", true, kbCtrlPgUp, 0}, KeyCase{"CtrlPgDn", true, kbCtrlPgDn, 100},
        KeyCase{"VerticalIgnoresLeft", true, kbLeft, 50}, KeyCase{"Left", false, kbLeft, 49},
        KeyCase{"Right", false, kbRight, 51}, KeyCase{"CtrlLeft", false, kbCtrlLeft, 40},
        KeyCase{"CtrlRight", false, kbCtrlRight, 60}, KeyCase{"Home", false, kbHome, 0},
        KeyCase{"End", false, kbEnd, 100}, KeyCase{"HorizontalIgnoresPgDn", false, kbPgDn, 50}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(ScrollBarTest, WithoutKeyboardHandlingABarHearsNoKeys) {
  TWindow* window = AddWindow(TRect(5, 2, 45, 17));
  TScrollBar* bar = StandardScrollBar(*window, sbVertical);
  bar->SetParams(50, 0, 100, 10, 1);
  terminal->PushKey(kbDown);
  RunScript();
  EXPECT_EQ(bar->value, 50);
}

TEST_F(ScrollBarTest, StandardBarsRunAlongTheFrameAndFollowItsSize) {
  TWindow* window = AddWindow(TRect(10, 3, 50, 18));
  TScrollBar* right = StandardScrollBar(*window, sbVertical);
  TScrollBar* bottom = StandardScrollBar(*window, sbHorizontal);
  // The window is 40 x 15. The right bar takes the last column between the two corner rows; the
  // bottom bar takes the last row and leaves two columns free at each end. At 50 x 20 the margins
  // are the same.
  EXPECT_EQ(right->GetBounds(), TRect(39, 1, 40, 14));
  EXPECT_EQ(bottom->GetBounds(), TRect(2, 14, 38, 15));
  EXPECT_TRUE(right->IsVertical());
  EXPECT_FALSE(bottom->IsVertical());

  window->GrowTo(50, 20);
  EXPECT_EQ(right->GetBounds(), TRect(49, 1, 50, 19));
  EXPECT_EQ(bottom->GetBounds(), TRect(2, 19, 48, 20));
}

}  // namespace
}  // namespace tv
