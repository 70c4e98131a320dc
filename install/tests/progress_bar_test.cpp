// The progress bar: the bounds it refuses, its figures (the percentage and the filled
// cells) for lists of five, three and one file and for values outside its range, and what
// it draws on its two rows in its fixed colours.
#include "install/progress_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/testing/test_program.h"

namespace qvl {
namespace {

// The bar of the progress window: 53 columns, so 52 cells of bar.
const tv::TRect kBarBounds(4, 4, 57, 6);

TEST(ProgressBarTest, IsMadeOnlyTwoRowsHighAndTenColumnsWide) {
  EXPECT_NE(TProgressBar::Make(tv::TRect(0, 0, 10, 2), "", 1, 5), nullptr);
  EXPECT_EQ(TProgressBar::Make(tv::TRect(0, 0, 9, 2), "", 1, 5), nullptr);
  EXPECT_EQ(TProgressBar::Make(tv::TRect(0, 0, 40, 1), "", 1, 5), nullptr);
  EXPECT_EQ(TProgressBar::Make(tv::TRect(0, 0, 40, 3), "", 1, 5), nullptr);
}

TEST(ProgressBarTest, StartsEmptyAndTakesNoFocus) {
  std::unique_ptr<TProgressBar> bar = TProgressBar::Make(kBarBounds, "Installing", 1, 5);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->BarWidth(), 52);
  EXPECT_EQ(bar->Percent(), 0);
  EXPECT_EQ(bar->Filled(), 0);
  EXPECT_EQ(bar->options & (tv::ofSelectable | tv::ofTileable | tv::ofFramed), 0);
  EXPECT_EQ(bar->state & tv::sfShadow, 0);
  EXPECT_EQ(bar->growMode, 0);
}

struct Figures {
  int percent;
  int filled;
};

struct FiguresCase {
  const char* name;
  uint16_t max;
  std::vector<uint16_t> values;
  std::vector<Figures> expected;  // after each value
};

class ProgressFiguresTest : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(ProgressFiguresTest, FollowTheValues) {
  const FiguresCase& c = GetParam();
  std::unique_ptr<TProgressBar> bar = TProgressBar::Make(kBarBounds, "Installing", 1, c.max);
  ASSERT_NE(bar, nullptr);
  for (size_t i = 0; i < c.values.size(); ++i) {
    bar->Update(c.values[i]);
    EXPECT_EQ(bar->Percent(), c.expected[i].percent) << "after " << c.values[i];
    EXPECT_EQ(bar->Filled(), c.expected[i].filled) << "after " << c.values[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressFiguresTest,
    ::testing::Values(
        // 13 of 52 cells at a quarter; 39 at three quarters.
        FiguresCase{
            "FiveFiles", 5, {1, 2, 3, 4, 5}, {{0, 0}, {25, 13}, {50, 26}, {75, 39}, {100, 52}}},
        FiguresCase{"ThreeFiles", 3, {1, 2, 3}, {{0, 0}, {50, 26}, {100, 52}}},
        // A third is 33.33 %; two thirds 66.67 %, taken to the nearest: 67.
        FiguresCase{"FourFiles", 4, {2, 3}, {{33, 17}, {67, 35}}},
        FiguresCase{"OneFileIsDoneAtOnce", 1, {1}, {{100, 52}}},
        FiguresCase{"ValuesOutsideTheRangeAreIgnored",
                    5,
                    {2, 6, 0, 65535},
                    {{25, 13}, {25, 13}, {25, 13}, {25, 13}}},
        // More files announced than copied: the bar stays short of the end.
        FiguresCase{"CountLargerThanTheList", 6, {1, 2, 3}, {{0, 0}, {20, 10}, {40, 21}}}),
    [](const ::testing::TestParamInfo<FiguresCase>& info) { return info.param.name; });

// Drawing.

class ProgressDrawTest : public tv::testing::ProgramTest {
 protected:
  TProgressBar* Add(std::string_view caption, uint16_t max) {
    TProgressBar* bar = TProgressBar::Make(kBarBounds, caption, 1, max).release();
    tv::TProgram::deskTop->Insert(bar);
    return bar;
  }
  void Paint() { app->Repaint(true); }
  // Row `y` of the bar, as code page 437 bytes.
  std::string Row(int y) const {
    const tv::TPoint origin = tv::TProgram::deskTop->origin;
    return terminal->RawText(origin.y + kBarBounds.a.y + y)
        .substr(static_cast<size_t>(origin.x + kBarBounds.a.x), 53);
  }
  uint8_t Attr(int x, int y) const {
    const tv::TPoint origin = tv::TProgram::deskTop->origin;
    return terminal->Attr(origin.x + kBarBounds.a.x + x, origin.y + kBarBounds.a.y + y);
  }
};

std::string Bar(int full, int shaded) {
  return " " + std::string(static_cast<size_t>(full), '\xDB') +
         std::string(static_cast<size_t>(shaded), '\xB0');
}

TEST_F(ProgressDrawTest, ShowsTheCaptionThePercentageAndTheBar) {
  TProgressBar* bar = Add("Installing 7110 bytes", 5);
  bar->Update(2);
  Paint();
  EXPECT_EQ(Row(0), " Installing 7110 bytes" + std::string(27, ' ') + " 25%");
  EXPECT_EQ(Row(1), Bar(13, 39));
  for (int x = 0; x < 53; ++x) EXPECT_EQ(Attr(x, 0), TProgressBar::kTextColor) << x;
  EXPECT_EQ(Attr(0, 1), TProgressBar::kTextColor);
  for (int x = 1; x < 53; ++x) EXPECT_EQ(Attr(x, 1), TProgressBar::kBarColor) << x;
}

TEST_F(ProgressDrawTest, DrawsAnEmptyAndAFullBar) {
  TProgressBar* bar = Add("Installing", 3);
  Paint();
  EXPECT_EQ(Row(0).substr(49), "  0%");
  EXPECT_EQ(Row(1), Bar(0, 52));
  bar->Update(3);
  Paint();
  EXPECT_EQ(Row(0).substr(49), "100%");
  EXPECT_EQ(Row(1), Bar(52, 0));
}

TEST_F(ProgressDrawTest, ALongCaptionGivesWayToThePercentage) {
  TProgressBar* bar = Add(std::string(60, 'x'), 2);
  bar->Update(2);
  Paint();
  EXPECT_EQ(Row(0), " " + std::string(48, 'x') + "100%");
}

}  // namespace
}  // namespace qvl
