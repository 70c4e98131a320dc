// Find, Replace and Search again through the editor dialog callback: each search option, the
// replace question with its answers, replacing all, and the messages when nothing is found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/testing/editor_test_fixture.h"

namespace tv::testing {
namespace {

// `start` and `end` are byte offsets of the selection a match should leave, with `end` one past
// its last byte. They are read only when `found` is true, so the cases without a match put zeros
// there.
struct FindCase {
  const char* name;
  std::string text;
  std::string find;
  uint16_t options;
  bool found;
  size_t start;
  size_t end;
};

// Lets a failing test print the case's name; without it GoogleTest would dump the bytes of the
// struct.
void PrintTo(const FindCase& c, std::ostream* out) {
  *out << c.name;
}

class EditorFindTest : public EditorTest, public ::testing::WithParamInterface<FindCase> {};

// The scripted answer stands in for what the user enters in the dialog, and the command then
// searches from the cursor at 0. A match becomes the selection with the cursor at its end, which
// is where a further search starts. A failed search adds a message and leaves cursor and selection
// alone.
TEST_P(EditorFindTest, SelectsTheFirstMatchFromTheCursor) {
  const FindCase& c = GetParam();
  TFileEditor* editor = OpenText(c.text);
  dialog.dialogEntry = ScriptedEditorDialog::FindAnswer{c.find, "", c.options};
  Command(cmFind);
  // The text is remembered whether or not it is found, so this check comes before the two outcomes
  // part.
  EXPECT_EQ(FindStr, c.find);
  if (c.found) {
    EXPECT_EQ(dialog.Codes(), std::vector<int>{edFind});
    EXPECT_EQ(editor->buffer().SelStart(), c.start);
    EXPECT_EQ(editor->buffer().SelEnd(), c.end);
    EXPECT_EQ(editor->buffer().Cursor(), c.end);
  } else {
    EXPECT_EQ(dialog.Codes(), (std::vector<int>{edFind, edSearchFailed}));
    EXPECT_FALSE(editor->HasSelection());
    EXPECT_EQ(editor->buffer().Cursor(), 0u);
  }
}

// In "Say HELLO, hello" the capitals fill bytes 4 to 8, so any case gives 4 to 9, while the
// case-sensitive search goes on to 11. With both options, "Hello" at 0 fails on its case and
// "hellox" at 6 on its last letter, which leaves 13. A line end counts as two bytes: "e\r\nt" runs
// from 2 to 6.
INSTANTIATE_TEST_SUITE_P(
    Options, EditorFindTest,
    ::testing::Values(
        FindCase{"AnyCase", "Say HELLO, hello", "hello", 0, true, 4, 9},
        FindCase{"CaseSensitive", "Say HELLO, hello", "hello", efCaseSensitive, true, 11, 16},
        FindCase{"WholeWordsOnly", "hellos hello", "hello", efWholeWordsOnly, true, 7, 12},
        FindCase{"BothOptions", "Hello hellox hello", "hello", efCaseSensitive | efWholeWordsOnly,
                 true, 13, 18},
        FindCase{"NotFound", "nothing here", "absent", 0, false, 0, 0},
        FindCase{"WholeWordNotFound", "hellos", "hello", efWholeWordsOnly, false, 0, 0},
        FindCase{"AcrossLines", "one\r\ntwo", "e\r\nt", 0, true, 2, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// Each search starts at the end of the match before it, so the starts are 0, 3 and 6. The fourth
// finds nothing and does not wrap round to the first: it shows the message and keeps the last
// match selected. The dialog opens just once, for the first command.
TEST_F(EditorTest, SearchAgainGoesOnFromTheLastMatch) {
  TFileEditor* editor = OpenText("x1 x2 x3");
  dialog.dialogEntry = ScriptedEditorDialog::FindAnswer{"x", "", 0};
  Command(cmFind);
  EXPECT_EQ(editor->buffer().SelStart(), 0u);
  Command(cmSearchAgain);
  EXPECT_EQ(editor->buffer().SelStart(), 3u);
  Command(cmSearchAgain);
  EXPECT_EQ(editor->buffer().SelStart(), 6u);
  Command(cmSearchAgain);
  EXPECT_EQ(dialog.Codes(), (std::vector<int>{edFind, edSearchFailed}));
  EXPECT_EQ(editor->buffer().SelStart(), 6u);
}

// The dialog sees just the search options out of EditorFlags, and its answer replaces just those:
// case-sensitive goes, whole-words comes, and the backup and prompt flags stay. "b" is no whole
// word in "abc", so a failure message may follow the dialog; that is why the test looks at the
// first request and not at the full list.
TEST_F(EditorTest, TheFindDialogStartsWithTheLastTextAndOptionsAndKeepsTheOtherFlags) {
  OpenText("abc");
  FindStr = "previous";
  EditorFlags = efBackupFiles | efPromptOnReplace | efCaseSensitive;
  dialog.dialogEntry = ScriptedEditorDialog::FindAnswer{"b", "", efWholeWordsOnly};
  Command(cmFind);
  ASSERT_FALSE(dialog.requests.empty());
  EXPECT_EQ(dialog.requests[0].find, "previous");
  EXPECT_EQ(dialog.requests[0].options, efCaseSensitive);
  EXPECT_EQ(EditorFlags, efBackupFiles | efPromptOnReplace | efWholeWordsOnly);
}

// No dialogEntry is set, which the scripted dialog answers as a cancel. The remembered "abc" does
// occur again at 4, so a search run in spite of the cancel would show as a moved cursor and a
// selection.
TEST_F(EditorTest, ACancelledFindChangesNothing) {
  TFileEditor* editor = OpenText("abc abc", 1);
  FindStr = "abc";
  Command(cmFind);
  EXPECT_EQ(dialog.Codes(), std::vector<int>{edFind});
  EXPECT_EQ(FindStr, "abc");
  EXPECT_FALSE(editor->HasSelection());
  EXPECT_EQ(editor->buffer().Cursor(), 1u);
}

TEST_F(EditorTest, AMatchOutOfSightIsBroughtToTheMiddle) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += (i == 80 ? "target\r\n" : "line\r\n");
  TFileEditor* editor = OpenText(text);
  dialog.dialogEntry = ScriptedEditorDialog::FindAnswer{"target", "", 0};
  Command(cmFind);
  EXPECT_EQ(editor->curPos.y, 80);
  // In a view 23 rows high the half is 11, so the top row becomes 80 - 11 = 69.
  EXPECT_EQ(editor->delta.y, 80 - editor->size.y / 2);
}

// Setting the flags to efBackupFiles alone drops efPromptOnReplace, so no question comes up.
// efDoReplace stays set after the command and makes Search again a replace too: it starts after
// "bb", at 2, and takes the "a" at 3. The dialog is not opened a second time.
TEST_F(EditorTest, ReplaceWithoutReplaceAllReplacesTheNextMatchOnly) {
  EditorFlags = efBackupFiles;
  TFileEditor* editor = OpenText("a-a-a");
  dialog.dialogEntry = ScriptedEditorDialog::FindAnswer{"a", "bb", 0};
  Command(cmReplace);
  EXPECT_EQ(editor->buffer().Text(), "bb-a-a");
  EXPECT_EQ(ReplaceStr, "bb");
  EXPECT_EQ(EditorFlags & efDoReplace, efDoReplace);
  // Search again replaces the next one.
  Command(cmSearchAgain);
  EXPECT_EQ(editor->buffer().Text(), "bb-bb-a");
  EXPECT_EQ(dialog.Codes(), std::vector<int>{edReplace});
}

// Yes replaces, No skips to the next match, and Cancel ends the run with the fourth match
// untouched and no message. What was replaced before the Cancel stays replaced.
TEST_F(EditorTest, ThePromptAsksAtEachMatchWithTheCursorOnTheScreen) {
  TFileEditor* editor = OpenText("a a\r\na a");
  dialog.dialogEntry = ScriptedEditorDialog::FindAnswer{"a", "b", efPromptOnReplace | efReplaceAll};
  dialog.answers = {cmYes, cmNo, cmYes, cmCancel};
  Command(cmReplace);
  EXPECT_EQ(editor->buffer().Text(), "b a\r\nb a");
  EXPECT_EQ(dialog.Codes(), (std::vector<int>{edReplace, edReplacePrompt, edReplacePrompt,
                                              edReplacePrompt, edReplacePrompt}));
  // The cursor stands after each match; the text starts at screen cell (1,1).
  ASSERT_EQ(dialog.requests.size(), 5u);
  EXPECT_EQ(dialog.requests[1].where, (TPoint{2, 1}));
  EXPECT_EQ(dialog.requests[2].where, (TPoint{4, 1}));
  EXPECT_EQ(dialog.requests[3].where, (TPoint{2, 2}));
  EXPECT_EQ(dialog.requests[4].where, (TPoint{4, 2}));
}

// One match is the whole job without efReplaceAll: after a No the second "a" is not offered.
TEST_F(EditorTest, ThePromptWithoutReplaceAllAsksOnce) {
  TFileEditor* editor = OpenText("a a");
  dialog.dialogEntry = ScriptedEditorDialog::FindAnswer{"a", "b", efPromptOnReplace};
  dialog.answers = {cmNo};
  Command(cmReplace);
  EXPECT_EQ(editor->buffer().Text(), "a a");
  EXPECT_EQ(dialog.Codes(), (std::vector<int>{edReplace, edReplacePrompt}));
}

// Running out of matches is a failure only if there was none at all, so no edSearchFailed follows
// the two questions.
TEST_F(EditorTest, ReplaceAllWithThePromptEndsQuietlyAfterTheLastMatch) {
  TFileEditor* editor = OpenText("a a");
  dialog.dialogEntry = ScriptedEditorDialog::FindAnswer{"a", "b", efPromptOnReplace | efReplaceAll};
  dialog.answers = {cmYes, cmYes};
  Command(cmReplace);
  EXPECT_EQ(editor->buffer().Text(), "b b");
  EXPECT_EQ(dialog.Codes(), (std::vector<int>{edReplace, edReplacePrompt, edReplacePrompt}));
}

// The "A" at 0 lies before the cursor and stays. The one at 1 becomes "aa", giving "Aaa", and the
// search goes on behind the new text; otherwise the "a" in "aa" would match without end.
TEST_F(EditorTest, ReplaceAllWithoutThePromptReplacesEveryMatchFromTheCursor) {
  TFileEditor* editor = OpenText("Aa aa AA", 1);
  dialog.dialogEntry = ScriptedEditorDialog::FindAnswer{"a", "aa", efReplaceAll};
  Command(cmReplace);
  EXPECT_EQ(editor->buffer().Text(), "Aaa aaaa aaaa");
  EXPECT_EQ(dialog.Codes(), std::vector<int>{edReplace});
  EXPECT_TRUE(editor->Modified());
}

TEST_F(EditorTest, ReplaceAllThatFindsNothingSaysSo) {
  for (uint16_t prompt : {uint16_t{0}, efPromptOnReplace}) {
    // The requests pile up over both rounds unless cleared, and the comparison below is with one
    // round's codes.
    dialog.requests.clear();
    TFileEditor* editor = OpenText("abc");
    dialog.dialogEntry =
        ScriptedEditorDialog::FindAnswer{"zzz", "y", static_cast<uint16_t>(efReplaceAll | prompt)};
    Command(cmReplace);
    EXPECT_EQ(dialog.Codes(), (std::vector<int>{edReplace, edSearchFailed})) << prompt;
    EXPECT_EQ(editor->buffer().Text(), "abc");
  }
}

// The text takes 40 + 4460 = 4500 of the 5000 bytes. Each replacement adds 79, so all 20 would
// need 1580 where 500 are left, and the pool must run out partway, with and without the question.
TEST_F(EditorTest, ReplacementsThePoolCannotHoldStopWithTheMessageKeepingThoseMade) {
  // Room for the text without a gap and a few replacements of 80 bytes.
  EditorBufferPool = std::make_shared<TEditBufferPool>(5000);
  std::string text;
  for (int i = 0; i < 20; ++i) text += "a ";
  text += std::string(4460, ' ');
  for (uint16_t prompt : {uint16_t{0}, efPromptOnReplace}) {
    dialog.requests.clear();
    TFileEditor* editor = OpenText(text);
    dialog.dialogEntry = ScriptedEditorDialog::FindAnswer{
        "a", std::string(80, 'x'), static_cast<uint16_t>(efReplaceAll | prompt)};
    // One Yes for each "a", so the run can't end for want of answers; the round without the prompt
    // uses none.
    dialog.answers.assign(20, cmYes);
    Command(cmReplace);
    const std::vector<int> codes = dialog.Codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), edOutOfMemory) << prompt;
    const std::string now = editor->buffer().Text();
    // Finding both a full replacement and an untouched "a " shows that the run stopped partway and
    // took nothing back.
    EXPECT_NE(now.find(std::string(80, 'x')), std::string::npos) << prompt;
    EXPECT_NE(now.find("a "), std::string::npos) << prompt;
    // Gives the window's text back to the pool. The next round loads another 4500 bytes, which
    // would not fit beside the first.
    Destroy(editor->Owner());
  }
}

}  // namespace
}  // namespace tv::testing
