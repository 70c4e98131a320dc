// Static texts: centred lines, line breaks, word wrap and clipping to the view.
#include "tv/controls/static_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/testing/control_fixture.h"

namespace tv {
namespace {

struct LayoutCase {
  const char* name;
  std::string text;
  int width;
  std::vector<std::string> rows;  // each exactly `width` characters
};

class StaticTextLayoutTest : public testing::ControlTest,
                             public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(StaticTextLayoutTest, DrawsTheRowsOfTheText) {
  const LayoutCase& c = GetParam();
  const int height = static_cast<int>(c.rows.size());
  // The view is made exactly as tall as the expected rows; a row the text does not fill must still
  // come out as blanks, as EmptyTextGivesBlankRows shows.
  Add(new TStaticText(TRect(2, 2, 2 + c.width, 2 + height), c.text));
  Paint();
  for (int row = 0; row < height; ++row) {
    EXPECT_EQ(RowText(2, 2 + row, c.width), c.rows[static_cast<size_t>(row)]) << "row " << row;
  }
}

// Half of the free columns, rounded down, goes to the left of a centred row: "Active: Work " has
// 13 characters with its trailing blank and leaves 7 of 20 free, so 3 stand before it; "cc" in 5
// columns gets 1. \x03 stands in a literal of its own because a hex escape takes in the hex digits
// that follow it and would swallow the A of "Active" or the letters of "aa".
INSTANTIATE_TEST_SUITE_P(
    Cases, StaticTextLayoutTest,
    ::testing::Values(LayoutCase{"PlainTextStaysLeft", "Hello", 10, {"Hello     "}},
                      LayoutCase{"CentredLineKeepsItsTrailingBlank",
                                 "\x03"
                                 "Active: Work \r",
                                 20,
                                 {"   Active: Work     "}},
                      LayoutCase{"BreakEndsTheCentring",
                                 "\x03"
                                 "Top\rleft",
                                 9,
                                 {"   Top   ", "left     "}},
                      LayoutCase{"WrapsAtWordsAndDropsTheBlanksBetween",
                                 "one two three four",
                                 9,
                                 {"one two  ", "three    ", "four     "}},
                      LayoutCase{"CentringGoesOnOverWrappedLines",
                                 "\x03"
                                 "aa bb cc",
                                 5,
                                 {"aa bb", " cc  "}},
                      LayoutCase{
                          "AWordLongerThanTheLineIsCut", "abcdefghij", 4, {"abcd", "efgh", "ij  "}},
                      LayoutCase{"LineFeedAfterABreakIsSkipped", "a\r\nb", 3, {"a  ", "b  "}},
                      LayoutCase{"EmptyTextGivesBlankRows", "", 3, {"   ", "   "}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

using StaticTextTest = testing::ControlTest;

TEST_F(StaticTextTest, FortyFiveCharacterDescriptionIsCentredInFiftyEightColumns) {
  const std::string description(45, 'D');
  Add(new TStaticText(TRect(1, 2, 59, 3),
                      "\x03"
                      "Active: " +
                          description + " \r"));
  Paint();
  // "Active: " + 45 characters + a blank make 54 columns: two free on each side.
  EXPECT_EQ(RowText(1, 2, 58), "  Active: " + description + "   ");
}

TEST_F(StaticTextTest, NothingIsDrawnBeyondTheViewAndTheColourIsTheDialogText) {
  Add(new TStaticText(TRect(2, 2, 7, 3), "one two three"));
  Paint();
  // Taken one row below the view, where only the dialog has drawn; column 7 is the first cell
  // right of the view and must look the same.
  const uint8_t dialogBackground = AttrAt(2, 3);
  // "one two" needs 7 columns and only 5 are there, so the wrap comes after the first word.
  EXPECT_EQ(RowText(2, 2, 5), "one  ");
  EXPECT_EQ(AttrAt(2, 2), testing::kStaticTextAttr);
  // Column 6 holds no letter: the text colour fills the blank rest of the row too.
  EXPECT_EQ(AttrAt(6, 2), testing::kStaticTextAttr);
  // The wrapped rest would go on row 3, which is not part of the view.
  EXPECT_EQ(RowText(2, 3, 5), "     ");
  EXPECT_EQ(AttrAt(7, 2), dialogBackground);
}

}  // namespace
}  // namespace tv
