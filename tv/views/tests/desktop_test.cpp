// Tiling and cascading the desktop's windows.
#include "tv/views/desktop.h"

#include <gtest/gtest.h>

#include <vector>

#include "tv/testing/test_program.h"

namespace tv {
namespace {

struct TileCase {
  int windows;
  // Expected bounds, rearmost window first.
  std::vector<TRect> expected;
};

class TileTest : public testing::ProgramTest, public ::testing::WithParamInterface<TileCase> {
 protected:
  // Returns the windows in insertion order, which is rearmost first and so lines up with
  // TileCase::expected. Each starts one cell further in than the last, the third at (2, 2) to (22,
  // 10), so none has its expected bounds beforehand.
  std::vector<TWindow*> AddTileable(int count) {
    std::vector<TWindow*> windows;
    for (int i = 0; i < count; ++i) {
      TWindow* window = AddWindow(TRect(i, i, i + 20, i + 8));
      window->options |= ofTileable;
      windows.push_back(window);
    }
    return windows;
  }
};

TEST_P(TileTest, TileSharesTheRectangleRowsFirst) {
  const std::vector<TWindow*> windows = AddTileable(GetParam().windows);
  TProgram::deskTop->Tile(TRect(0, 0, 80, 24));
  for (size_t i = 0; i < windows.size(); ++i) {
    EXPECT_EQ(windows[i]->GetBounds(), GetParam().expected[i]) << "window " << i;
  }
}

// Up to three windows are stacked at full width, three of them 24 / 3 = 8 lines high. Four make
// two columns of 40 with rows of 12. Five keep two rows of 12 on the left and get three rows of 8
// on the right. A column is filled from top to bottom before the next one starts.
INSTANTIATE_TEST_SUITE_P(
    Counts, TileTest,
    ::testing::Values(TileCase{1, {TRect(0, 0, 80, 24)}},
                      TileCase{2, {TRect(0, 0, 80, 12), TRect(0, 12, 80, 24)}},
                      TileCase{3, {TRect(0, 0, 80, 8), TRect(0, 8, 80, 16), TRect(0, 16, 80, 24)}},
                      TileCase{4,
                               {TRect(0, 0, 40, 12), TRect(0, 12, 40, 24), TRect(40, 0, 80, 12),
                                TRect(40, 12, 80, 24)}},
                      // One column left over takes an extra row.
                      TileCase{5,
                               {TRect(0, 0, 40, 12), TRect(0, 12, 40, 24), TRect(40, 0, 80, 8),
                                TRect(40, 8, 80, 16), TRect(40, 16, 80, 24)}}));

class DesktopTest : public testing::ProgramTest {};

// Each of the first two windows misses one condition: plain is visible but not tileable, hidden is
// tileable but not visible. The third is then arranged as if it were alone and gets the whole
// rectangle.
TEST_F(DesktopTest, OnlyVisibleTileableWindowsAreArranged) {
  TWindow* plain = AddWindow(TRect(1, 1, 21, 9));
  TWindow* hidden = AddWindow(TRect(2, 2, 22, 10));
  hidden->options |= ofTileable;
  hidden->Hide();
  TWindow* tileable = AddWindow(TRect(3, 3, 23, 11));
  tileable->options |= ofTileable;
  TProgram::deskTop->Tile(TRect(0, 0, 80, 24));
  EXPECT_EQ(tileable->GetBounds(), TRect(0, 0, 80, 24));
  EXPECT_EQ(plain->GetBounds(), TRect(1, 1, 21, 9));
  EXPECT_EQ(hidden->GetBounds(), TRect(2, 2, 22, 10));
}

// All three windows start with equal bounds, so the steps can only come from Cascade. Only the top
// left corner moves in; the bottom right corner stays at (80, 24).
TEST_F(DesktopTest, CascadeStepsEachWindowInFromTheOneBehind) {
  std::vector<TWindow*> windows;
  for (int i = 0; i < 3; ++i) {
    windows.push_back(AddWindow(TRect(30, 10, 50, 18)));
    windows.back()->options |= ofTileable;
  }
  TProgram::deskTop->Cascade(TRect(0, 0, 80, 24));
  EXPECT_EQ(windows[0]->GetBounds(), TRect(0, 0, 80, 24));
  EXPECT_EQ(windows[1]->GetBounds(), TRect(1, 1, 80, 24));
  EXPECT_EQ(windows[2]->GetBounds(), TRect(2, 2, 80, 24));
}

// A desktop that counts the rectangles that were too small.
class ErrorCountingDeskTop : public TDeskTop {
 public:
  using TDeskTop::TDeskTop;
  void TileError() override { ++errors; }
  int errors = 0;
};

TEST_F(DesktopTest, ARectangleTooSmallIsReportedAndMovesNothing) {
  auto* desk = new ErrorCountingDeskTop(TRect(0, 0, 80, 24));
  app->Insert(desk);
  std::vector<TWindow*> windows;
  for (int i = 0; i < 3; ++i) {
    auto* window = new TWindow(TRect(i, i, i + 20, i + 8), "W", 0);
    window->options |= ofTileable;
    // Inserted into desk itself, because the calls below arrange the windows of that desktop and
    // not those of the program's own.
    desk->Insert(window);
    windows.push_back(window);
  }
  desk->Tile(TRect(0, 0, 80, 2));     // three rows in two lines
  desk->Cascade(TRect(0, 0, 17, 8));  // no room for 16 columns plus two steps
  EXPECT_EQ(desk->errors, 2);
  EXPECT_EQ(windows[2]->GetBounds(), TRect(2, 2, 22, 10));
}

TEST_F(DesktopTest, TheApplicationTilesAndCascadesOverTheDesktopsExtent) {
  TWindow* a = AddWindow(TRect(5, 5, 25, 13));
  TWindow* b = AddWindow(TRect(6, 6, 26, 14));
  a->options |= ofTileable;
  b->options |= ofTileable;
  app->Tile();
  EXPECT_EQ(a->GetBounds(), TRect(0, 0, 80, 12));
  // The desktop is 25 lines high, which two rows cannot share equally: the boundary falls at 25 /
  // 2 = 12, and the lower window gets the odd line.
  EXPECT_EQ(b->GetBounds(), TRect(0, 12, 80, 25));
  app->Cascade();
  EXPECT_EQ(a->GetBounds(), TRect(0, 0, 80, 25));
  EXPECT_EQ(b->GetBounds(), TRect(1, 1, 80, 25));
}

}  // namespace
}  // namespace tv
