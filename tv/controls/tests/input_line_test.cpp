// Input lines: editing keys, selection, overwrite mode, scrolling with its arrows, the mouse,
// the character hook and the data record.
#include "tv/controls/input_line.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tv/controls/button.h"
#include "tv/testing/control_fixture.h"

namespace tv {
namespace {

using testing::ControlTest;

class InputLineTest : public ControlTest {
 protected:
  // An input line at (2,2)-(14,3): 10 characters visible between its end columns.
  TInputLine* AddLine(int maxLen = 20, std::string_view text = "") {
    // With the text unscrolled, character i stands in column 3 + i: column 2 is the left end
    // column and column 13 the right one.
    TInputLine* line = Add(new TInputLine(TRect(2, 2, 14, 3), maxLen));
    line->SetText(text);
    // The text is set before the focus arrives, because a line selects what it holds when it gets
    // the focus; tests therefore start with everything selected and the cursor at the end.
    line->Select();
    return line;
  }
  // This only queues the keys; nothing reaches the line until RunScript works through the queue.
  void PushKeys(const std::vector<std::pair<KeyCode, uint16_t>>& keys) {
    for (auto [code, shift] : keys) terminal->PushKey(code, shift);
  }
};

struct EditCase {
  // Used as the last part of the test's name, so it must be unique among the cases and made of
  // letters, digits or underscores.
  const char* name;
  std::string start;  // the line gets the focus with this text (all of it selected)
  std::vector<std::pair<KeyCode, uint16_t>> keys;
  std::string typed;  // typed after the keys
  std::string text;
  int curPos;
  // The selection runs from selStart up to but not including selEnd; the cases without one expect
  // 0 and 0, wherever the cursor is.
  int selStart;
  int selEnd;
};

class InputLineEditTest : public InputLineTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(InputLineEditTest, KeysEditTheText) {
  const EditCase& c = GetParam();
  // A limit of 8 lets the nine typed digits run into it, and since 10 characters are visible no
  // case here has to scroll.
  TInputLine* line = AddLine(8, c.start);
  PushKeys(c.keys);
  terminal->PushText(c.typed);
  RunScript();
  EXPECT_EQ(line->text(), c.text);
  EXPECT_EQ(line->curPos, c.curPos);
  EXPECT_EQ(line->selStart, c.selStart);
  EXPECT_EQ(line->selEnd, c.selEnd);
}

constexpr uint16_t kShift = kbLeftShift;

// A selection keeps its fixed end while the cursor moves: in "abcd", Shift-Left twice from 4
// selects 2 to 4, and Shift-Right then leaves 3 to 4. Word steps stop at the first letter of a
// word: in "ab cd ef", Ctrl-Left goes from 8 to 6 and then 3, and in "ab  cd", Ctrl-Right passes
// both blanks from 0 to 4. Typing with a selection first removes it, so "X" over the "abc" of
// "abcd" gives "Xd" with the cursor at 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, InputLineEditTest,
    ::testing::Values(
        EditCase{"TypingIntoAnEmptyLine", "", {}, "abc", "abc", 3, 0, 0},
        EditCase{"TypingReplacesTheTextSelectedOnFocus", "old", {}, "new", "new", 3, 0, 0},
        EditCase{"AtMostMaxLenCharacters", "", {}, "123456789", "12345678", 8, 0, 0},
        EditCase{"InsertInTheMiddle", "ace", {{kbHome, 0}, {kbRight, 0}}, "b", "abce", 2, 0, 0},
        EditCase{"LeftAndRightStopAtTheEnds",
                 "ab",
                 {{kbRight, 0}, {kbRight, 0}, {kbHome, 0}, {kbLeft, 0}},
                 "",
                 "ab",
                 0,
                 0,
                 0},
        EditCase{"BackspaceDeletesBeforeTheCursor",
                 "abc",
                 {{kbLeft, 0}, {kbBack, 0}},
                 "",
                 "ac",
                 1,
                 0,
                 0},
        EditCase{"BackspaceDeletesTheSelection", "abc", {{kbBack, 0}}, "", "", 0, 0, 0},
        EditCase{"DelDeletesUnderTheCursor", "abc", {{kbHome, 0}, {kbDel, 0}}, "", "bc", 0, 0, 0},
        EditCase{"DelAtTheEndDoesNothing", "abc", {{kbEnd, 0}, {kbDel, 0}}, "", "abc", 3, 0, 0},
        EditCase{"CtrlYClears", "abc", {{CtrlKey('Y'), kbCtrlShift}}, "", "", 0, 0, 0},
        EditCase{"OverwriteModeReplacesCharacters",
                 "abcd",
                 {{kbHome, 0}, {kbIns, 0}},
                 "XY",
                 "XYcd",
                 2,
                 0,
                 0},
        EditCase{"OverwriteAtTheEndAppends", "ab", {{kbEnd, 0}, {kbIns, 0}}, "c", "abc", 3, 0, 0},
        EditCase{"ShiftLeftSelectsFromTheCursor",
                 "abcd",
                 {{kbEnd, 0}, {kbLeft, kShift}, {kbLeft, kShift}},
                 "",
                 "abcd",
                 2,
                 2,
                 4},
        EditCase{"ShiftHomeThenTypingReplacesTheSelection",
                 "abcd",
                 {{kbEnd, 0}, {kbLeft, 0}, {kbHome, kShift}},
                 "X",
                 "Xd",
                 1,
                 0,
                 0},
        EditCase{"ShiftRightShrinksASelectionMadeLeftwards",
                 "abcd",
                 {{kbEnd, 0}, {kbLeft, kShift}, {kbLeft, kShift}, {kbRight, kShift}},
                 "",
                 "abcd",
                 3,
                 3,
                 4},
        EditCase{"ShiftEndSelectsToTheEnd",
                 "abcd",
                 {{kbHome, 0}, {kbRight, 0}, {kbEnd, kShift}},
                 "",
                 "abcd",
                 4,
                 1,
                 4},
        EditCase{"CtrlLeftGoesToTheStartOfWords",
                 "ab cd ef",
                 {{kbEnd, 0}, {kbCtrlLeft, kbCtrlShift}, {kbCtrlLeft, kbCtrlShift}},
                 "",
                 "ab cd ef",
                 3,
                 0,
                 0},
        EditCase{"CtrlRightGoesToTheNextWord",
                 "ab  cd",
                 {{kbHome, 0}, {kbCtrlRight, kbCtrlShift}},
                 "",
                 "ab  cd",
                 4,
                 0,
                 0},
        EditCase{"ShiftCtrlLeftSelectsAWord",
                 "ab cd",
                 {{kbEnd, 0}, {kbCtrlLeft, kShift | kbCtrlShift}},
                 "",
                 "ab cd",
                 3,
                 3,
                 5},
        EditCase{"CtrlBackspaceInsertsNothing",
                 "ab",
                 {{kbEnd, 0}, {kbCtrlBack, kbCtrlShift}},
                 "",
                 "ab",
                 2,
                 0,
                 0}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST_F(InputLineTest, InsKeyTogglesOverwriteModeAndTheCursorShape) {
  TInputLine* line = AddLine();
  Paint();
  EXPECT_TRUE(terminal->CursorVisible());
  // Insert mode is the starting state and has the small cursor; the block cursor stands for
  // overwriting.
  EXPECT_FALSE(terminal->CursorBlock());
  terminal->PushKey(kbIns);
  RunScript();
  EXPECT_TRUE(line->GetState(sfCursorIns));
  EXPECT_TRUE(terminal->CursorBlock());
}

TEST_F(InputLineTest, FocusedLineShowsTextSelectionAndCursorInItsColours) {
  AddLine(20, "abc");
  Paint();
  // The whole text is selected, the cursor after it; one blank column before the text.
  EXPECT_EQ(RowText(2, 2, 12), " abc        ");
  // Column 2 is the blank before the text, columns 3 to 5 hold the selected "abc", and column 6 is
  // the first one past the selection, where the cursor stands at position 3.
  EXPECT_EQ(AttrAt(2, 2), testing::kInputNormalAttr);
  EXPECT_EQ(AttrAt(3, 2), testing::kInputSelectedAttr);
  EXPECT_EQ(AttrAt(5, 2), testing::kInputSelectedAttr);
  EXPECT_EQ(AttrAt(6, 2), testing::kInputNormalAttr);
  EXPECT_EQ(terminal->CursorX(), ScreenX(6));
  EXPECT_EQ(terminal->CursorY(), ScreenY(2));
}

TEST_F(InputLineTest, LongTextScrollsWithArrowsOnTheSidesThatHideText) {
  TInputLine* line = AddLine(30, "abcdefghijklmnop");  // 16 characters, 10 visible
  Add(new TButton(TRect(2, 5, 12, 7), "~O~k", cmOK, bfNormal));
  // Adding the button may move the focus, so the line takes it back before the first check; the
  // button is there to give Tab somewhere to go.
  line->Select();
  // The cursor behind 16 characters needs the last column, so the text starts at character 16 - 10
  // = 6, the "g". Nothing is hidden on the right, hence the blank there instead of an arrow.
  Paint();
  // Focused with the cursor at the end, in the last column: the start is hidden.
  EXPECT_EQ(RowText(2, 2, 12), "\x11ghijklmnop ");
  EXPECT_EQ(AttrAt(2, 2), testing::kInputArrowAttr);

  terminal->PushKey(kbHome);
  RunScript();
  // Back at the start, characters 0 to 9 fill the ten text columns and the arrow moves to the
  // right end column, 13.
  EXPECT_EQ(RowText(2, 2, 12), " abcdefghij\x10");
  EXPECT_EQ(AttrAt(13, 2), testing::kInputArrowAttr);

  terminal->PushKey(kbTab);  // the focus moves to the button
  RunScript();
  // Without the focus the text shows from its start and only the right arrow is drawn.
  EXPECT_EQ(RowText(2, 2, 12), " abcdefghij\x10");
}

TEST_F(InputLineTest, MouseClickPlacesTheCursorAndDragSelects) {
  TInputLine* line = AddLine(20, "abcdefgh");
  terminal->PushClick(ScreenX(5), ScreenY(2));  // on 'c'
  RunScript();
  // Column 5 less the 3 columns before the text is position 2, and a plain click drops the
  // selection made on focus.
  EXPECT_EQ(line->curPos, 2);
  EXPECT_EQ(line->selStart, line->selEnd);

  // The press in column 4 fixes one end at position 1, the move to column 7 brings the cursor to
  // 4, and the event without buttons is the release that ends the drag; "bcd" is selected.
  terminal->PushMouse(ScreenX(4), ScreenY(2), mbLeftButton);
  terminal->PushMouse(ScreenX(7), ScreenY(2), mbLeftButton);
  terminal->PushMouse(ScreenX(7), ScreenY(2), 0);
  RunScript();
  EXPECT_EQ(line->selStart, 1);
  EXPECT_EQ(line->selEnd, 4);
  EXPECT_EQ(line->curPos, 4);

  terminal->PushClick(ScreenX(12), ScreenY(2));  // past the end of the text
  RunScript();
  // Column 12 would be position 9, which is cut to the text's length of 8.
  EXPECT_EQ(line->curPos, 8);
}

TEST_F(InputLineTest, DoubleClickSelectsAll) {
  TInputLine* line = AddLine(20, "abcdefgh");
  terminal->PushDoubleClick(ScreenX(5), ScreenY(2));
  RunScript();
  EXPECT_EQ(line->selStart, 0);
  EXPECT_EQ(line->selEnd, 8);
}

TEST_F(InputLineTest, ClickOnAnArrowScrollsTheText) {
  TInputLine* line = AddLine(30, "abcdefghijklmnop");
  // On focus the line is scrolled to its end, where there is no right arrow to click; Home brings
  // the start back first.
  terminal->PushKey(kbHome);
  terminal->PushClick(ScreenX(13), ScreenY(2));  // the right arrow
  RunScript();
  EXPECT_EQ(line->firstPos, 1);
  // The literal is split because a hex escape takes in every hex digit that follows: "\x11bcdef"
  // in one piece would read the letters b to f as part of the number.
  EXPECT_EQ(RowText(2, 2, 12),
            "\x11"
            "bcdefghijk\x10");
}

TEST_F(InputLineTest, FirstClickOnAnUnfocusedLineFocusesAndPlacesTheCursor) {
  TInputLine* line = AddLine(20, "abcdefgh");
  // The button takes the focus away, so that a single click has to both focus the line and place
  // the cursor.
  Add(new TButton(TRect(2, 5, 12, 7), "~O~k", cmOK, bfNormal))->Select();
  terminal->PushClick(ScreenX(4), ScreenY(2));
  RunScript();
  EXPECT_TRUE(line->GetState(sfFocused));
  // Getting the focus alone would leave the cursor at the end, position 8; the click's own
  // position, column 4 less 3, must win.
  EXPECT_EQ(line->curPos, 1);
}

// Capitals only, digits refused: the kind of line the hook is for.
class CapitalsLine : public TInputLine {
 public:
  using TInputLine::TInputLine;
  // An empty result refuses the character, any other result is entered in place of the typed one.
  // Only typed characters come through here: text given to SetText keeps its small letters.
  std::optional<uint8_t> FilterChar(uint8_t ch) override {
    if (ch >= '0' && ch <= '9') return std::nullopt;
    if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 'a' + 'A');
    return ch;
  }
  // One star for each character keeps the shown columns in step with the cursor positions in the
  // real text.
  std::string DisplayText() const override { return std::string(text().size(), '*'); }
};

TEST_F(InputLineTest, TheCharacterHookTransformsAndRefusesTypedCharactersAndMasksTheText) {
  auto* line = Add(new CapitalsLine(TRect(2, 2, 14, 3), 10));
  line->SetText("ab");
  line->Select();
  terminal->PushKey(kbEnd);
  // End and then Shift-Left select just the "b", so the test can tell whether a refused character
  // removes the selection.
  terminal->PushKey(kbLeft, kbLeftShift);
  terminal->PushText("1");  // refused: the selection stays
  RunScript();
  EXPECT_EQ(line->text(), "ab");
  EXPECT_EQ(line->selEnd - line->selStart, 1);
  // The "x" becomes "X" and replaces the selected "b", the "2" is refused, and the "y" is added as
  // "Y": "aXY".
  terminal->PushText("x2y");
  RunScript();
  EXPECT_EQ(line->text(), "aXY");
  EXPECT_EQ(RowText(2, 2, 5), " *** ");
}

TEST_F(InputLineTest, DataIsALengthByteAndMaxLenCharacters) {
  TInputLine* line = AddLine(5, "abc");
  // One length byte plus five characters; the size depends on maxLen, not on the text of the
  // moment.
  ASSERT_EQ(line->DataSize(), 6u);
  std::array<uint8_t, 6> record{};
  // Filled with a value other than zero, so the zeros behind "abc" show that GetData also writes
  // the unused bytes.
  record.fill(0xEE);
  line->GetData(record);
  EXPECT_EQ(record, (std::array<uint8_t, 6>{3, 'a', 'b', 'c', 0, 0}));

  const std::array<uint8_t, 6> in{5, 'H', 'E', 'L', 'L', 'O'};
  line->SetData(in);
  EXPECT_EQ(line->text(), "HELLO");
  // Setting the data selects the whole new text, as getting the focus does.
  EXPECT_EQ(line->selStart, 0);
  EXPECT_EQ(line->selEnd, 5);
  line->GetData(record);
  EXPECT_EQ(record, in);
}

TEST_F(InputLineTest, ALengthByteAboveMaxLenIsCutToMaxLen) {
  TInputLine* line = AddLine(3);
  // The length byte claims 200 characters where the record has room for three; maxLen, not this
  // byte, bounds what is read.
  const std::array<uint8_t, 4> damaged{200, 'x', 'y', 'z'};
  line->SetData(damaged);
  EXPECT_EQ(line->text(), "xyz");
  line->SetText("longer than three");
  EXPECT_EQ(line->text(), "lon");
}

TEST_F(InputLineTest, ADialogRecordCarriesTheLineAmongOtherControls) {
  auto* first = Add(new TInputLine(TRect(2, 2, 14, 3), 4));
  auto* second = Add(new TInputLine(TRect(2, 3, 14, 4), 2));
  // The lines follow each other in the order they were added: bytes 0 to 4 belong to the first (4
  // + 1) and bytes 5 to 7 to the second (2 + 1).
  const std::array<uint8_t, 8> record{2, 'h', 'i', 0, 0, 1, 'z', 0};
  ASSERT_EQ(dialog->DataSize(), record.size());
  dialog->SetData(record);
  EXPECT_EQ(first->text(), "hi");
  EXPECT_EQ(second->text(), "z");
  std::array<uint8_t, 8> out{};
  dialog->GetData(out);
  // The round trip is exact because the unused bytes were zero on the way in, which is what
  // GetData writes for them.
  EXPECT_EQ(out, record);
}

}  // namespace
}  // namespace tv
