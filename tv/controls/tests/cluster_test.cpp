// Check boxes and radio buttons: items in one and in several columns, their markers and
// colours, moving, choosing by hot key, Space and the mouse, and the data word.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tv/controls/button.h"
#include "tv/controls/check_boxes.h"
#include "tv/controls/radio_buttons.h"
#include "tv/testing/control_fixture.h"

namespace tv {
namespace {

// Bounds and the positions given to RowText and AttrAt are in dialog coordinates, while mouse
// input and the cursor go through ScreenX and ScreenY. Input pushed to the terminal takes effect
// when RunScript runs, so the checks follow it.
class ClusterTest : public testing::ControlTest {
 protected:
  // Two rows at (2,2): with three items the third one opens a second column.
  TCheckBoxes* AddCheckBoxes(std::vector<std::string> items, int rows = 2) {
    return Add(new TCheckBoxes(TRect(2, 2, 40, 2 + rows), std::move(items)));
  }
  TRadioButtons* AddRadioButtons(std::vector<std::string> items, int rows = 2) {
    return Add(new TRadioButtons(TRect(2, 2, 40, 2 + rows), std::move(items)));
  }
  // Gives the focus somewhere else to sit, below the clusters; no item in these tests uses its hot
  // key K.
  TButton* AddButton() { return Add(new TButton(TRect(2, 8, 12, 10), "O~K~", cmOK, bfDefault)); }
};

TEST_F(ClusterTest, CheckBoxesInOneColumnShowTheirMarksAndTheFocusedItem) {
  TCheckBoxes* boxes = AddCheckBoxes({"~C~ase sensitive", "~W~hole words only"});
  // Bit 1 marks the second item. The selection stays on the first, as the colours and the cursor
  // below show.
  boxes->SetValue(0x0002);
  Paint();
  EXPECT_EQ(RowText(2, 2, 22), " [ ] Case sensitive   ");
  EXPECT_EQ(RowText(2, 3, 22), " [X] Whole words only ");
  // The selected item of the focused cluster is bright to the right edge.
  EXPECT_EQ(AttrAt(2, 2), testing::kClusterSelectedAttr);
  // The bounds end before column 40, so 39 is the last column of the view. Column 7 is the item's
  // first letter, after the five cells of the marker.
  EXPECT_EQ(AttrAt(39, 2), testing::kClusterSelectedAttr);
  EXPECT_EQ(AttrAt(7, 2), testing::kClusterHotAttr);
  EXPECT_EQ(AttrAt(2, 3), testing::kClusterNormalAttr);
  EXPECT_EQ(AttrAt(7, 3), testing::kClusterHotAttr);
  // The cursor sits on the selected item's marker.
  EXPECT_EQ(terminal->CursorX(), ScreenX(4));
  EXPECT_EQ(terminal->CursorY(), ScreenY(2));
}

TEST_F(ClusterTest, ItemsBeyondTheRowsOpenColumnsAsWideAsTheWidestItemPlusMarkerAndGap) {
  // Items fill one column from top to bottom before the next begins: A and Longer, then B and C,
  // then D.
  TRadioButtons* radios = AddRadioButtons({"~A~", "~L~onger", "~B~", "~C~", "~D~"});
  EXPECT_EQ(radios->Column(0), 0);
  EXPECT_EQ(radios->Column(1), 0);
  EXPECT_EQ(radios->Column(2), 12);  // "Longer" is 6 wide: 6 + 5 + 1
  EXPECT_EQ(radios->Column(3), 12);
  EXPECT_EQ(radios->Column(4), 19);  // then "B" and "C": 12 + 1 + 5 + 1
  EXPECT_EQ(radios->Row(3), 1);
  Paint();
  EXPECT_EQ(RowText(2, 2, 26), " (\x07) A       ( ) B  ( ) D ");
  EXPECT_EQ(RowText(2, 3, 26), " ( ) Longer  ( ) C        ");
}

TEST_F(ClusterTest, SideBySideItemsOnOneRow) {
  // The same number means different things: 1 picks the second radio button, but in the check
  // boxes it is bit 0, the first item.
  AddRadioButtons({"~A~rchive", "~R~ead-Only"}, 1)->SetValue(1);
  Add(new TCheckBoxes(TRect(2, 5, 42, 6), {"Boot Drive #~1~", "Boot Drive #~2~"}))->SetValue(1);
  Paint();
  EXPECT_EQ(RowText(2, 5, 38), " [X] Boot Drive #1  [ ] Boot Drive #2 ");
  EXPECT_EQ(RowText(2, 2, 28), " ( ) Archive  (\x07) Read-Only ");
}

struct MoveCase {
  // Becomes part of the test's name, so it must be unique in the suite and made of letters, digits
  // or underscores.
  const char* name;
  int start;
  KeyCode key;
  int expected;
};

class ClusterMoveTest : public ClusterTest, public ::testing::WithParamInterface<MoveCase> {};

// Five items in two rows: 0 3 | 1 4 | 2 in columns [0,1] [2,3] [4].
TEST_P(ClusterMoveTest, ArrowsMoveAndRadioButtonsFollowTheSelection) {
  const MoveCase& c = GetParam();
  TRadioButtons* radios = AddRadioButtons({"~A~", "~B~", "~C~", "~D~", "~E~"});
  radios->SetValue(static_cast<uint16_t>(c.start));
  terminal->PushKey(c.key);
  RunScript();
  // The value of radio buttons is the index of the chosen item, so it must agree with sel after a
  // move.
  EXPECT_EQ(radios->sel, c.expected);
  EXPECT_EQ(radios->value(), c.expected);
  EXPECT_TRUE(radios->Mark(c.expected));
}

// The top row holds items 0, 2 and 4, the bottom row 1 and 3. Left and Right run along a row and
// go on in the neighbouring one: Right from 4 goes to 1, and Left from 1 goes back to 4. Left from
// 0 wraps to 4, the last item, not to 3 at the end of the bottom row.
INSTANTIATE_TEST_SUITE_P(
    Keys, ClusterMoveTest,
    ::testing::Values(MoveCase{"DownToTheNextItem", 0, kbDown, 1},
                      MoveCase{"DownFromTheLastWraps", 4, kbDown, 0},
                      MoveCase{"UpFromTheFirstWraps", 0, kbUp, 4},
                      MoveCase{"RightToTheNextColumn", 1, kbRight, 3},
                      MoveCase{"RightFromTheLastColumnToTheNextRow", 4, kbRight, 1},
                      MoveCase{"LeftToThePreviousColumn", 3, kbLeft, 1},
                      MoveCase{"LeftFromTheFirstItemToTheLast", 0, kbLeft, 4},
                      MoveCase{"LeftFromTheFirstColumnToTheLastOne", 1, kbLeft, 4}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST_F(ClusterTest, CheckBoxesMoveWithoutTogglingAndSpaceToggles) {
  TCheckBoxes* boxes = AddCheckBoxes({"~O~ne", "~T~wo", "T~h~ree"});
  terminal->PushKey(kbDown);
  RunScript();
  EXPECT_EQ(boxes->sel, 1);
  EXPECT_EQ(boxes->value(), 0);
  terminal->PushKey(kbSpace);
  terminal->PushKey(kbUp);
  terminal->PushKey(kbRight);  // "Three", in the second column
  // Adds bit 2 to the bit 1 set by the first Space, giving 0x0006; one more Space clears it again
  // and leaves 0x0002.
  terminal->PushKey(kbSpace);
  RunScript();
  EXPECT_EQ(boxes->value(), 0x0006);
  terminal->PushKey(kbSpace);
  RunScript();
  EXPECT_EQ(boxes->value(), 0x0002);
}

TEST_F(ClusterTest, AltHotKeyFromAnotherControlFocusesAndChooses) {
  TCheckBoxes* boxes = AddCheckBoxes({"~O~ne", "~T~wo"});
  AddButton()->Select();
  terminal->PushKey(kbAltT, kbAltShift);
  RunScript();
  EXPECT_TRUE(boxes->GetState(sfFocused));
  EXPECT_EQ(boxes->sel, 1);
  EXPECT_EQ(boxes->value(), 0x0002);
}

TEST_F(ClusterTest, PlainHotKeyWorksOnlyWhileTheClusterIsFocused) {
  TRadioButtons* radios = AddRadioButtons({"~W~arm", "~C~old"});
  TButton* button = AddButton();
  button->Select();
  // The button has the focus here, so the letter must not change the radio buttons; after Select
  // the same letter does.
  terminal->PushText("c");
  RunScript();
  EXPECT_EQ(radios->value(), 0);
  radios->Select();
  terminal->PushText("c");
  RunScript();
  EXPECT_EQ(radios->value(), 1);
}

TEST_F(ClusterTest, ClickChoosesTheItemUnderTheMouseInAnyColumn) {
  // With one-letter items the second column starts 7 cells into the view: 1 for the letter, 5 for
  // the marker and 1 for the gap.
  TCheckBoxes* boxes = AddCheckBoxes({"~A~", "~B~", "~C~"});
  AddButton()->Select();
  terminal->PushClick(ScreenX(2 + 7), ScreenY(2));  // the second column, first row: "C"
  RunScript();
  EXPECT_TRUE(boxes->GetState(sfFocused));
  EXPECT_EQ(boxes->value(), 0x0004);
  // Pressed on one item and released on another: nothing.
  terminal->PushMouse(ScreenX(3), ScreenY(2), mbLeftButton);
  terminal->PushMouse(ScreenX(3), ScreenY(3), 0);
  // Below the last item of the second column: no item.
  terminal->PushClick(ScreenX(2 + 7), ScreenY(3));
  RunScript();
  EXPECT_EQ(boxes->value(), 0x0004);
}

TEST_F(ClusterTest, DataIsOneWordLowByteFirst) {
  TCheckBoxes* boxes = AddCheckBoxes({"a", "b"});
  // Ends the test on any other size, since the arrays below hold just two bytes.
  ASSERT_EQ(boxes->DataSize(), 2u);
  const std::array<uint8_t, 2> in{0x03, 0x81};
  boxes->SetData(in);
  // Bits 8 and 15 belong to no item here, yet they are kept and come back from GetData.
  EXPECT_EQ(boxes->value(), 0x8103);
  EXPECT_TRUE(boxes->Mark(0));
  EXPECT_TRUE(boxes->Mark(1));
  std::array<uint8_t, 2> out{};
  boxes->GetData(out);
  EXPECT_EQ(out, in);

  TRadioButtons* radios = AddRadioButtons({"x", "y", "z"});
  const std::array<uint8_t, 2> second{0x02, 0x00};
  radios->SetData(second);
  EXPECT_EQ(radios->value(), 2);
  EXPECT_EQ(radios->sel, 2);
  EXPECT_FALSE(radios->Mark(0));
}

}  // namespace
}  // namespace tv
