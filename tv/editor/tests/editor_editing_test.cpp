// The editor's keys and mouse: cursor movement, selection, typing in insert and overwrite
// mode, auto-indent, deleting, undo, and what the text looks like on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tv/testing/editor_test_fixture.h"

namespace tv::testing {
namespace {

// One cursor movement and its result. Positions are byte offsets into the text, so a CR LF counts
// as two and a tab as one. Where nothing is selected, both ends of the selection equal the cursor.
// The shift state applies to every key of the case.
struct KeyCase {
  const char* name;
  std::string text;
  size_t cursor;
  std::vector<KeyCode> keys;
  uint16_t shiftState;
  size_t wantCursor;
  size_t wantSelStart;
  size_t wantSelEnd;
};

// GoogleTest finds this overload by the type's namespace and shows the name for a parameter, not
// the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

class EditorMoveTest : public EditorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditorMoveTest, MovesTheCursorAndSelection) {
  const KeyCase& c = GetParam();
  TFileEditor* editor = OpenText(c.text, c.cursor);
  // The keys are only queued here. Pump handles them all before the first check.
  for (KeyCode key : c.keys) terminal->PushKey(key, c.shiftState);
  Pump();
  EXPECT_EQ(editor->buffer().Cursor(), c.wantCursor);
  EXPECT_EQ(editor->buffer().SelStart(), c.wantSelStart);
  EXPECT_EQ(editor->buffer().SelEnd(), c.wantSelEnd);
  // A movement must leave the bytes as they were, whatever it does to the cursor.
  EXPECT_EQ(editor->buffer().Text(), c.text);
}

// In the tab case the cursor stands behind the tab, in column 8. The second line starts at offset
// 4, so Down gives 4 + 8 = 12. In the case of Up onto a short line, offset 8 is column 4, but "ab"
// ends in column 2, so the cursor stops there. Selecting backwards from 4 puts the cursor at 2
// with the range 2 to 4: the cursor is then at the start of the selection, not at its end.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorMoveTest,
    ::testing::Values(
        KeyCase{"RightStepsOverCrLfAsOne", "ab\r\ncd", 2, {kbRight}, 0, 4, 4, 4},
        KeyCase{"LeftStepsBackOverCrLf", "ab\r\ncd", 4, {kbLeft}, 0, 2, 2, 2},
        KeyCase{"CtrlRightGoesToTheNextWord", "one two", 0, {kbCtrlRight}, 0, 4, 4, 4},
        KeyCase{"CtrlLeftGoesToTheWordStart", "one two", 6, {kbCtrlLeft}, 0, 4, 4, 4},
        KeyCase{"HomeAndEndOfTheLine", "ab\r\ncdef\r\n", 5, {kbEnd}, 0, 8, 8, 8},
        KeyCase{"HomeGoesToTheLineStart", "ab\r\ncdef", 7, {kbHome}, 0, 4, 4, 4},
        KeyCase{"DownKeepsTheColumnAcrossATab", "\tx\r\n123456789", 1, {kbDown}, 0, 12, 12, 12},
        KeyCase{"UpOnAShortLineStopsAtItsEnd", "ab\r\ncdefg", 8, {kbUp}, 0, 2, 2, 2},
        KeyCase{"UpOnTheFirstLineStays", "abc", 1, {kbUp}, 0, 1, 1, 1},
        KeyCase{"CtrlPgDnGoesToTheEnd", "a\r\nb\r\nc", 0, {kbCtrlPgDn}, 0, 7, 7, 7},
        KeyCase{"CtrlPgUpGoesToTheStart", "a\r\nb\r\nc", 6, {kbCtrlPgUp}, 0, 0, 0, 0},
        KeyCase{"ShiftRightSelects", "abcdef", 1, {kbRight, kbRight}, kbLeftShift, 3, 1, 3},
        KeyCase{"ShiftLeftSelectsBackwards", "abcdef", 4, {kbLeft, kbLeft}, kbLeftShift, 2, 2, 4},
        KeyCase{"ShiftEndSelectsToTheLineEnd", "ab\r\ncd", 0, {kbEnd}, kbLeftShift, 2, 0, 2},
        KeyCase{"ShiftCtrlPgDnSelectsToTheEnd",
                "ab\r\ncd",
                1,
                {kbCtrlPgDn},
                kbLeftShift | kbCtrlShift,
                6,
                1,
                6},
        KeyCase{"AMoveWithoutShiftDropsTheSelection", "abcdef", 1, {kbRight}, 0, 2, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixed end is 3. Two steps right select 3 to 5 with the cursor at 5. Three steps left bring
// the cursor to 2, past the fixed end, so the selection turns over and becomes 2 to 3.
TEST_F(EditorTest, ShiftMovesExtendFromTheFixedEndOfTheSelection) {
  TFileEditor* editor = OpenText("abcdef", 3);
  Keys({kbRight, kbRight}, kbLeftShift);
  Keys({kbLeft, kbLeft, kbLeft}, kbLeftShift);
  EXPECT_EQ(editor->buffer().SelStart(), 2u);
  EXPECT_EQ(editor->buffer().SelEnd(), 3u);
  EXPECT_EQ(editor->buffer().Cursor(), 2u);
}

TEST_F(EditorTest, PageDownMovesTheCursorAndTheViewByAPage) {
  std::string text;
  // Each of the hundred lines ends in CR LF, so an empty line follows them and the last row of the
  // text is number 100, counted from 0.
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\r\n";
  TFileEditor* editor = OpenText(text);
  // A page is one row less than the view's height, so one row of the old view stays in sight.
  const int page = editor->size.y - 1;
  Keys({kbPgDn});
  EXPECT_EQ(editor->curPos.y, page);
  EXPECT_EQ(editor->delta.y, page);
  Keys({kbPgUp});
  EXPECT_EQ(editor->curPos.y, 0);
  EXPECT_EQ(editor->delta.y, 0);
  Keys({kbCtrlPgDn});
  EXPECT_EQ(editor->curPos.y, 100);
  // The last row stands at the bottom of the view: the rows from delta.y to delta.y + size.y - 1
  // are in sight, and the last of them is 100.
  EXPECT_EQ(editor->delta.y, 100 - editor->size.y + 1);
  // Ctrl+Home and Ctrl+End go to the top and bottom rows in sight, while Ctrl+PgUp and Ctrl+PgDn
  // go to the ends of the text.
  Keys({kbCtrlHome});
  EXPECT_EQ(editor->curPos.y, editor->delta.y);
  Keys({kbCtrlEnd});
  EXPECT_EQ(editor->curPos.y, editor->delta.y + editor->size.y - 1);
}

// One edit and its result. The keys are queued before the typed text, so a mode key such as Ins or
// Ctrl+O is in force when the typing begins.
struct EditCase {
  const char* name;
  std::string text;
  size_t cursor;
  std::vector<KeyCode> keys;
  std::string typed;
  std::string want;
};

void PrintTo(const EditCase& c, std::ostream* out) {
  *out << c.name;
}

class EditorEditTest : public EditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditorEditTest, ChangesTheText) {
  const EditCase& c = GetParam();
  TFileEditor* editor = OpenText(c.text, c.cursor);
  for (KeyCode key : c.keys) terminal->PushKey(key);
  terminal->PushText(c.typed);
  Pump();
  EXPECT_EQ(editor->buffer().Text(), c.want);
  // Checked for every case, so each case has to make a real change to the text.
  EXPECT_TRUE(editor->Modified());
}

// A "\r" in the typed text acts like Enter: it inserts CR LF and repeats the blanks or tabs that
// begin the line, so "  ab" is followed by "  c". Ctrl+Y removes the whole line with its CR LF,
// although the cursor at 6 is inside "two". In the last case X overwrites "b". Y then meets the
// line end and is inserted, because overwriting the CR would join the lines.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorEditTest,
    ::testing::Values(
        EditCase{"TypingInserts", "ac", 1, {}, "b", "abc"},
        EditCase{"EnterEndsTheLineWithCrLfAndIndents", "  ab", 4, {}, "\rc", "  ab\r\n  c"},
        EditCase{"EnterIndentsWithTabsToo", "\tx", 2, {kbEnter}, "y", "\tx\r\n\ty"},
        EditCase{"CtrlOTurnsAutoIndentOff", "  ab", 4, {CtrlKey('O'), kbEnter}, "c", "  ab\r\nc"},
        EditCase{"BackspaceJoinsLinesOverCrLf", "ab\r\ncd", 4, {kbBack}, "", "abcd"},
        EditCase{"DelAtTheLineEndJoinsLines", "ab\r\ncd", 2, {kbDel}, "", "abcd"},
        EditCase{
            "CtrlYDeletesTheLine", "one\r\ntwo\r\nthree", 6, {CtrlKey('Y')}, "", "one\r\nthree"},
        EditCase{"TabInsertsATab", "ab", 1, {kbTab}, "", "a\tb"},
        EditCase{"InsOverwrites", "abc", 0, {kbIns}, "XY", "XYc"},
        EditCase{"OverwriteAtTheLineEndInserts", "ab\r\ncd", 1, {kbIns}, "XY", "aXY\r\ncd"}),
    [](const auto& info) { return std::string(info.param.name); });

// The selection 1 to 3 is "bc", and "Z" takes its place with the cursor behind it at 2. The next
// two steps select "de", which Del removes as a whole and not as a single character.
TEST_F(EditorTest, TypingReplacesTheSelectionAndDelRemovesIt) {
  TFileEditor* editor = OpenText("abcdef", 1);
  Keys({kbRight, kbRight}, kbLeftShift);
  Type("Z");
  EXPECT_EQ(editor->buffer().Text(), "aZdef");
  Keys({kbRight, kbRight}, kbLeftShift);
  Keys({kbDel});
  EXPECT_EQ(editor->buffer().Text(), "aZf");
}

// There is one level of undo. Home separates "def" from "X", so undo takes back "X" alone and puts
// the cursor at 0, where that change was made. "def" can then no longer be undone, and a second
// cmUndo leaves the text as it is.
TEST_F(EditorTest, UndoTakesBackTheLastChangeOnly) {
  TFileEditor* editor = OpenText("abc", 3);
  Type("def");
  Keys({kbHome});
  Type("X");
  EXPECT_TRUE(TView::CommandEnabled(cmUndo));
  Command(cmUndo);
  EXPECT_EQ(editor->buffer().Text(), "abcdef");
  EXPECT_EQ(editor->buffer().Cursor(), 0u);
  EXPECT_FALSE(TView::CommandEnabled(cmUndo));
  Command(cmUndo);
  EXPECT_EQ(editor->buffer().Text(), "abcdef");
}

// Moving the cursor ends the change being typed: what is typed after the move is undone on
// its own, even where it continues the text typed before.
struct UndoAfterMoveCase {
  const char* name;
  // Queues the input that moves the cursor away and back to the end of " hello".
  std::function<void(MemoryTerminal&)> move;
};

void PrintTo(const UndoAfterMoveCase& c, std::ostream* out) {
  *out << c.name;
}

class EditorUndoAfterMoveTest : public EditorTest,
                                public ::testing::WithParamInterface<UndoAfterMoveCase> {};

// The text " hello" is typed at offset 3, which puts the cursor at 9. Each case moves away and
// returns to 9, so that "Z" continues the earlier typing in position but not as a change.
TEST_P(EditorUndoAfterMoveTest, UndoesOnlyWhatWasTypedAfterTheMove) {
  TFileEditor* editor = OpenText("say\r\nnext", 3);
  Type(" hello");
  // This only queues the input. The cursor moves in the Pump that follows, before "Z" is typed.
  GetParam().move(*terminal);
  Pump();
  // The test means something only if the cursor is back at 9. Anywhere else, "Z" would be a
  // separate change for another reason.
  ASSERT_EQ(editor->buffer().Cursor(), 9u);
  Type("Z");
  ASSERT_EQ(editor->buffer().Text(), "say helloZ\r\nnext");
  Command(cmUndo);
  EXPECT_EQ(editor->buffer().Text(), "say hello\r\nnext");
  EXPECT_EQ(editor->buffer().Cursor(), 9u);
}

INSTANTIATE_TEST_SUITE_P(Moves, EditorUndoAfterMoveTest,
                         ::testing::Values(UndoAfterMoveCase{"HomeAndEnd",
                                                             [](MemoryTerminal& input) {
                                                               input.PushKey(kbHome);
                                                               input.PushKey(kbEnd);
                                                             }},
                                           UndoAfterMoveCase{"LeftAndRight",
                                                             [](MemoryTerminal& input) {
                                                               input.PushKey(kbLeft);
                                                               input.PushKey(kbRight);
                                                             }},
                                           UndoAfterMoveCase{"DownUpAndEnd",
                                                             [](MemoryTerminal& input) {
                                                               // Down lands on the shorter line "next". End brings
                                                               // the cursor back to 9 whatever column Up leaves it
                                                               // in.
                                                               input.PushKey(kbDown);
                                                               input.PushKey(kbUp);
                                                               input.PushKey(kbEnd);
                                                             }},
                                           // The text starts at screen cell (1,1).
                                           UndoAfterMoveCase{"TwoClicks",
                                                             [](MemoryTerminal& input) {
                                                               // The first click lands at the start of "next". The
                                                               // second is in column 29 of the first line, past its
                                                               // last character, and so lands at the line's end,
                                                               // offset 9.
                                                               input.PushClick(1, 2);
                                                               input.PushClick(30, 1);
                                                             }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, OverwriteModeShowsABlockCursor) {
  OpenText("abc", 1);
  // The row's text is not used. The call brings the screen up to date before the terminal is asked
  // about its cursor.
  Row(0);
  EXPECT_FALSE(terminal->CursorBlock());
  Keys({kbIns});
  Row(0);
  EXPECT_TRUE(terminal->CursorVisible());
  EXPECT_TRUE(terminal->CursorBlock());
  // Ins is a toggle, so a second press returns to insert mode and its cursor shape.
  Keys({kbIns});
  Row(0);
  EXPECT_FALSE(terminal->CursorBlock());
}

// What ends a change is a cursor that moves, not the key itself. End has no effect at the line's
// end, so " hello" and "Z" are undone together and "say" remains.
TEST_F(EditorTest, TypingOnWithoutAMoveIsOneChange) {
  TFileEditor* editor = OpenText("say", 3);
  Type(" hello");
  Keys({kbEnd});  // already there: nothing moves
  Type("Z");
  Command(cmUndo);
  EXPECT_EQ(editor->buffer().Text(), "say");
}

TEST_F(EditorTest, ATextThePoolCannotHoldIsRefusedWithTheOutOfMemoryMessage) {
  TFileEditor* editor = OpenText("abc", 3);
  // The new text alone is as long as the whole pool, and the pool already holds "abc", so the two
  // cannot fit together.
  const std::string tooLong(kPoolBytes, 'x');
  EXPECT_FALSE(editor->InsertText(tooLong, false));
  EXPECT_EQ(dialog.Codes(), std::vector<int>{edOutOfMemory});
  // The refusal has to come before any part of the text is inserted.
  EXPECT_EQ(editor->buffer().Text(), "abc");
}

TEST_F(EditorTest, DrawsTheLinesInSightWithTabsAndTheSelection) {
  TFileEditor* editor = OpenText("a\tb\r\nsecond line");
  // The first line takes five bytes with its tab and CR LF, so 5 to 11 is "second".
  editor->SetSelect(5, 11, false);
  // Column 0 of the screen is the window's frame, so the text is read from column 1. The tab runs
  // to the next multiple of 8 and puts "b" in text column 8.
  EXPECT_EQ(Row(1).substr(1, 12), "a       b   ");
  EXPECT_EQ(Row(2).substr(1, 12), "second line ");
  const uint8_t normal = terminal->Attr(1, 1);
  const uint8_t selected = terminal->Attr(1, 2);
  EXPECT_NE(normal, selected);
  // Column 6 shows the "d", the last selected character. Column 7 is the blank after it, so the
  // end offset itself is not part of the selection.
  EXPECT_EQ(terminal->Attr(6, 2), selected);
  EXPECT_EQ(terminal->Attr(7, 2), normal);
  // The cursor stands at the end of the selection.
  EXPECT_EQ(terminal->CursorX(), 7);
  EXPECT_EQ(terminal->CursorY(), 2);
}

// A selected line end fills the rest of its row, to the window's edge, in the selection's
// colour; a row whose line end is not selected, or the last line without one, does not.
TEST_F(EditorTest, ASelectedLineEndFillsTheRowToTheEdge) {
  TFileEditor* editor = OpenText("one\r\ntwo\r\nthree\r\nlast");
  // Drawn once with nothing selected, so that the next line reads the normal colour.
  Row(0);
  const uint8_t normal = terminal->Attr(1, 1);
  editor->SetSelect(1, 12, false);  // "ne", "two", "th"
  Row(0);
  const uint8_t selected = terminal->Attr(2, 1);
  ASSERT_NE(selected, normal);
  // The text begins in screen column 1, so its last column has the number size.x and not size.x -
  // 1.
  const int right = editor->size.x;  // the last text column on the screen
  EXPECT_EQ(terminal->Attr(1, 1), normal);
  // Column 4 is the first cell after "one" and "two", where the fill for the line end begins. The
  // other two check the middle of the row and its edge.
  for (int x : {4, 40, right}) {
    EXPECT_EQ(terminal->Attr(x, 1), selected) << x;
    EXPECT_EQ(terminal->Attr(x, 2), selected) << x;
  }
  EXPECT_NE(terminal->Attr(right + 1, 1), selected) << "the scroll bar keeps its colour";
  // On the third row the selection ends after "th". Column 3 shows the "r", and column 6 is the
  // first cell after "three", whose line end is not selected.
  EXPECT_EQ(terminal->Attr(3, 3), normal);
  EXPECT_EQ(terminal->Attr(6, 3), normal);

  editor->SetSelect(14, 22, false);  // "ee", its line end and "last"
  Row(0);
  EXPECT_EQ(terminal->Attr(40, 3), selected);
  EXPECT_EQ(terminal->Attr(4, 4), selected);
  EXPECT_EQ(terminal->Attr(5, 4), normal);
}

TEST_F(EditorTest, ScrollsSidewaysToKeepTheCursorInSight) {
  TFileEditor* editor = OpenText(std::string(200, 'x') + "END");
  Keys({kbEnd});
  EXPECT_EQ(editor->curPos.x, 203);
  // The cursor stands behind the last character, in column 203, and the view scrolls just far
  // enough to show it in its last column.
  EXPECT_EQ(editor->delta.x, 203 - editor->size.x + 1);
  // The cursor's own cell is blank and takes the last text column, so "END" fills the three cells
  // before it.
  EXPECT_EQ(Row(1).substr(static_cast<size_t>(editor->size.x) - 3, 3), "END");
  Keys({kbHome});
  EXPECT_EQ(editor->delta.x, 0);
}

TEST_F(EditorTest, ClickPlacesTheCursorAndDragSelects) {
  TFileEditor* editor = OpenText("first line\r\nsecond line\r\n");
  // The 1 in each sum is the frame, and the other number is the column or row of the text. The
  // first line takes 12 bytes with its CR LF, so column 3 of the second line is offset 15.
  terminal->PushClick(1 + 3, 1 + 1);
  Pump();
  EXPECT_EQ(editor->buffer().Cursor(), 12u + 3u);
  EXPECT_FALSE(editor->HasSelection());

  terminal->PushMouse(1 + 2, 1 + 0, mbLeftButton);
  terminal->PushMouse(1 + 6, 1 + 1, mbLeftButton);
  // The same place without a button is the release that ends the drag.
  terminal->PushMouse(1 + 6, 1 + 1, 0);
  Pump();
  EXPECT_EQ(editor->buffer().SelStart(), 2u);
  EXPECT_EQ(editor->buffer().SelEnd(), 12u + 6u);

  // A click past the end of a line lands at its end.
  terminal->PushClick(1 + 40, 1 + 0);
  Pump();
  // The line's end is offset 10, before the CR, so a click never puts the cursor between CR and
  // LF.
  EXPECT_EQ(editor->buffer().Cursor(), 10u);
}

TEST_F(EditorTest, DoubleClickSelectsTheWord) {
  TFileEditor* editor = OpenText("DEVICE=HIMEM.SYS");
  // Column 9 is the "M" inside the word. The selection grows in both directions until it meets "="
  // and ".", which do not belong to a word.
  terminal->PushDoubleClick(1 + 9, 1);
  Pump();
  EXPECT_EQ(editor->buffer().Copy(editor->buffer().SelStart(), editor->buffer().SelEnd()), "HIMEM");
}

TEST_F(EditorTest, TheWheelScrollsTheTextWithoutMovingTheCursor) {
  std::string text;
  // The text has to be longer than the view, or there would be nothing to scroll.
  for (int i = 0; i < 60; ++i) text += "x\r\n";
  TFileEditor* editor = OpenText(text);
  terminal->PushWheel(10, 10, 2);
  Pump();
  EXPECT_EQ(editor->delta.y, 2 * kWheelLines);
  EXPECT_EQ(editor->buffer().Cursor(), 0u);
  // The scroll bar has to follow delta.y, or the next use of the bar would start from an old
  // position.
  EXPECT_EQ(editor->vScrollBar->value, 2 * kWheelLines);
}

TEST_F(EditorTest, TheIndicatorShowsLineColumnAndTheModifiedMark) {
  OpenText("ab\r\ncdef", 0);
  const int bottom = 24;
  // With an unmodified text these six cells hold one and the same byte, so no mark is shown among
  // them.
  EXPECT_EQ(Row(bottom).substr(2, 6), "\xCD\xCD\xCD\xCD\xCD\xCD");
  EXPECT_EQ(Row(bottom).substr(9, 3), "1:1");
  Keys({kbDown, kbRight, kbRight});
  EXPECT_EQ(Row(bottom).substr(9, 3), "2:3");
  Type("x");
  EXPECT_EQ(Row(bottom).substr(9, 3), "2:4");
  // The cast is needed where char is signed: a byte above 0x7F would compare as a negative number.
  EXPECT_EQ(static_cast<uint8_t>(Row(bottom)[2]), TIndicator::kModifiedMark);
}

}  // namespace
}  // namespace tv::testing
