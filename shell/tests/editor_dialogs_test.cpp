// EditorDialogHandler: every message box of the editor with its text, title, buttons and
// result; the replace question at the top or the bottom of the desktop; the Find and Replace
// dialogs with their records; "Save file as"; and RunDialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/tests/editor_test_fixture.h"
#include "tv/controls/button.h"
#include "tv/controls/check_boxes.h"
#include "tv/controls/history.h"
#include "tv/controls/input_line.h"
#include "tv/controls/label.h"
#include "tv/editor/editor_dialog.h"

namespace qvl::testing {
namespace {

using namespace tv;

// The message box's place on the screen: 40 x 9, centred on the desktop (rows 2 to 23).
constexpr int kBoxLeft = 20;
// The desktop has 22 rows, so a box of 9 leaves 13 over; half of that, rounded down, is 6, and
// adding the desktop's first row, 2, gives 8. In the same way (80 - 40) / 2 gives the left column
// 20.
constexpr int kBoxTop = 8;
// Screen characters are cast to uint8_t before they are compared with this: where char is signed,
// 0xC9 would read as -55 and never match.
constexpr uint8_t kActiveCorner = 0xC9;

// Strips blanks at both ends. Text of blanks alone has to return early, since substr throws when
// it is given npos as its start. For "  ab " the first letter is at 2 and the last at 3, which
// gives a length of 2.
std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// One call of the handler: the code passed in, what the box must show, the key that answers it and
// the command that must come back.
struct MessageCase {
  const char* name;
  int code;
  const char* title;
  const char* text;
  std::vector<const char*> buttons;
  KeyCode key;
  uint16_t result;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MessageCase. Failures then show the case's name instead of a dump of its bytes.
void PrintTo(const MessageCase& c, std::ostream* out) {
  *out << c.name;
}

class EditorMessageTest : public EditorShellTest,
                          public ::testing::WithParamInterface<MessageCase> {
 protected:
  // The static text's rows joined with blanks.
  std::string BoxText() const {
    // The text takes the four rows from 10 to 13, columns 23 to 56. Joining the rows lets a
    // wrapped message be compared as one sentence, wherever its lines break.
    std::string text;
    for (int y = kBoxTop + 2; y < kBoxTop + 6; ++y) {
      const std::string row = Trimmed(ShownRow(y).substr(kBoxLeft + 3, 34));
      // Skipping blank rows keeps a short message from gaining extra blanks in the joined text.
      if (row.empty()) continue;
      text += (text.empty() ? "" : " ") + row;
    }
    return text;
  }
};

// The file name is passed with each code, including those whose message does not use it, such as
// edSearchFailed. BoxText compares the whole text, so a name showing up there would fail the test.
TEST_P(EditorMessageTest, ShowsTheMessageBoxAndReturnsTheButton) {
  const MessageCase& c = GetParam();
  std::string fileName = "A.TXT";
  // The box is closed again by the time the call returns. ShownRow and BoxText read the screen as
  // it was kept while the box was waiting for its key.
  const uint16_t result =
      WithScreen([&] { return EditorDialogHandler(c.code, &fileName); }, {c.key});
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(static_cast<uint8_t>(ShownRow(kBoxTop)[kBoxLeft]), kActiveCorner);
  EXPECT_NE(ShownRow(kBoxTop).find(std::string(" ") + c.title + " "), std::string::npos);
  EXPECT_EQ(BoxText(), c.text);
  const std::string buttons = ShownRow(kBoxTop + 6);
  for (const char* button : c.buttons) {
    EXPECT_NE(buttons.find(button), std::string::npos) << button;
  }
  // Checks both directions: a box with a single button must show OK, and a Yes/No/Cancel box must
  // not.
  EXPECT_EQ(buttons.find("OK") != std::string::npos, c.buttons.size() == 1);
  EXPECT_FALSE(ScreenShows("Replace")) << "no other dialog";
}

// Enter presses the default button, which is OK or Yes depending on the box, and a bare 'n' picks
// No without Alt. Esc gives cmCancel even where OK is the only button, as the WriteError case
// shows.
INSTANTIATE_TEST_SUITE_P(
    Codes, EditorMessageTest,
    ::testing::Values(
        MessageCase{"OutOfMemory",
                    edOutOfMemory,
                    "Error",
                    "Not enough memory for this operation.",
                    {"OK"},
                    kbEnter,
                    cmOK},
        MessageCase{
            "ReadError", edReadError, "Error", "Error reading file A.TXT.", {"OK"}, kbEnter, cmOK},
        MessageCase{"WriteError",
                    edWriteError,
                    "Error",
                    "Error writing file A.TXT.",
                    {"OK"},
                    kbEsc,
                    cmCancel},
        MessageCase{"CreateError",
                    edCreateError,
                    "Error",
                    "Error creating file A.TXT.",
                    {"OK"},
                    kbEnter,
                    cmOK},
        MessageCase{"SaveModifyYes",
                    edSaveModify,
                    "Information",
                    "A.TXT has been modified. Save?",
                    {"Yes", "No", "Cancel"},
                    kbEnter,
                    cmYes},
        MessageCase{"SaveModifyNo",
                    edSaveModify,
                    "Information",
                    "A.TXT has been modified. Save?",
                    {"Yes", "No", "Cancel"},
                    'n',
                    cmNo},
        MessageCase{"SaveUntitledCancel",
                    edSaveUntitled,
                    "Information",
                    "Save untitled file?",
                    {"Yes", "No", "Cancel"},
                    kbEsc,
                    cmCancel},
        MessageCase{"SearchFailed",
                    edSearchFailed,
                    "Error",
                    "Search string not found.",
                    {"OK"},
                    kbEnter,
                    cmOK},
        MessageCase{"ChangedOnDiskYes",
                    edChangedOnDisk,
                    "Warning",
                    "A.TXT has changed on disk since it was opened. Save over it?",
                    {"Yes", "No", "Cancel"},
                    kbEnter,
                    cmYes},
        MessageCase{"ChangedOnDiskNo",
                    edChangedOnDisk,
                    "Warning",
                    "A.TXT has changed on disk since it was opened. Save over it?",
                    {"Yes", "No", "Cancel"},
                    'n',
                    cmNo},
        MessageCase{"GoneFromDiskCancel",
                    edGoneFromDisk,
                    "Warning",
                    "A.TXT no longer exists on disk. Save it under this name?",
                    {"Yes", "No", "Cancel"},
                    kbEsc,
                    cmCancel},
        MessageCase{"ChangedUnderEdit",
                    edChangedUnderEdit,
                    "Warning",
                    "A.TXT has changed on disk. The window keeps your unsaved changes.",
                    {"OK"},
                    kbEnter,
                    cmOK},
        MessageCase{"DeletedUnderEdit",
                    edDeletedUnderEdit,
                    "Warning",
                    "A.TXT has been deleted. The window keeps your unsaved changes.",
                    {"OK"},
                    kbEnter,
                    cmOK}),
    [](const auto& info) { return std::string(info.param.name); });

// The type behind the handler's second argument depends on the code: a TFileRename here, a string
// for the messages above, a TPoint for the replace question and a record for the dialogs. A new
// code needs its caller and the handler to agree on that type.
TEST_F(EditorMessageTest, ARenameUnderEditNamesBothFiles) {
  // The old name comes first and the new one second, the order in which the message must name
  // them.
  TFileRename rename{"C:\\Q\\WORK.A", "C:\\Q\\MAIN.A"};
  const uint16_t result =
      WithScreen([&] { return EditorDialogHandler(edRenamedUnderEdit, &rename); }, {kbEnter});
  EXPECT_EQ(result, cmOK);
  EXPECT_NE(ShownRow(kBoxTop).find(" Warning "), std::string::npos);
  EXPECT_EQ(BoxText(),
            "C:\\Q\\WORK.A has been renamed C:\\Q\\MAIN.A. The window keeps your unsaved "
            "changes.");
}

// The two fields count from different origins: cursorRow is a screen row, while bounds are
// relative to the desktop, which begins at screen row 2.
struct PromptCase {
  int cursorRow;
  TRect bounds;  // desktop coordinates
};

// The bottom edge of a TRect is exclusive, so TRect(20, 1, 60, 8) covers desktop rows 1 to 7,
// which are screen rows 3 to 9. TRect(20, 13, 60, 20) covers screen rows 15 to 21. Rows 11 and 12
// pin the exact point where the place changes.
TEST_F(EditorShellTest, TheReplaceQuestionAvoidsTheCursor) {
  // The desktop is 80 x 22 from screen row 2: the top place covers screen rows 3 to 9, and
  // the cursor counts as under it down to row 11.
  const PromptCase cases[] = {{0, TRect(20, 13, 60, 20)},
                              {3, TRect(20, 13, 60, 20)},
                              {11, TRect(20, 13, 60, 20)},
                              {12, TRect(20, 1, 60, 8)},
                              {23, TRect(20, 1, 60, 8)}};
  for (const PromptCase& c : cases) {
    EXPECT_EQ(ReplacePromptBounds(TPoint{5, c.cursorRow}), c.bounds) << c.cursorRow;
  }
}

TEST_F(EditorShellTest, TheReplaceQuestionIsShownWhereItAvoidsTheCursor) {
  // Each pair is the cursor's row and the screen row of the box's top edge. A cursor at row 20
  // leaves the top place free, so the box starts at 1 + 2 = 3; one at row 4 pushes it down to 13 +
  // 2 = 15.
  for (auto [row, top] : {std::pair{20, 3}, std::pair{4, 15}}) {
    TPoint cursor{5, row};
    const uint16_t result =
        WithScreen([&] { return EditorDialogHandler(edReplacePrompt, &cursor); }, {'y'});
    EXPECT_EQ(result, cmYes);
    EXPECT_EQ(static_cast<uint8_t>(ShownRow(top)[20]), kActiveCorner) << row;
    EXPECT_NE(ShownRow(top).find(" Information "), std::string::npos) << row;
    EXPECT_NE(ShownRow(top + 2).find("Replace this occurence?"), std::string::npos) << row;
    EXPECT_NE(ShownRow(top + 4).find("Cancel"), std::string::npos) << row;
  }
}

// Finds a control by its insertion order, with index 0 for the frame. SubViews runs front to back,
// so the index counts from its end: among seven views, index 1 is views[5]. An index out of range
// and a control of another type both give nullptr, so a changed order shows up in the caller's
// ASSERT.
template <class T>
T* ViewAt(TDialog& dialog, size_t index) {
  // Back to front: the frame, then the controls in the order they were inserted.
  const std::vector<TView*>& views = dialog.SubViews();
  return index < views.size() ? dynamic_cast<T*>(views[views.size() - 1 - index]) : nullptr;
}

// The dialog is built but never run, so the test owns it and reads its fields directly. Its place
// on the screen is left to ofCentered, which is why only the size is checked.
TEST_F(EditorShellTest, TheFindDialogIsLaidOutAsItsControlsAreListed) {
  std::unique_ptr<TDialog> dialog(BuildFindDialog());
  EXPECT_EQ(dialog->title, "Find");
  EXPECT_EQ(dialog->size, (TPoint{38, 12}));
  EXPECT_EQ(dialog->options & ofCentered, ofCentered);
  auto* input = ViewAt<TInputLine>(*dialog, 1);
  auto* label = ViewAt<TLabel>(*dialog, 2);
  auto* history = ViewAt<THistory>(*dialog, 3);
  auto* options = ViewAt<TCheckBoxes>(*dialog, 4);
  auto* ok = ViewAt<TButton>(*dialog, 5);
  auto* cancel = ViewAt<TButton>(*dialog, 6);
  // Stops the test before a missing or misplaced control is dereferenced below.
  ASSERT_TRUE(input && label && history && options && ok && cancel);
  // The field is 29 columns wide but takes up to 80 characters, so longer text scrolls inside it.
  // Its right edge, 32, is where the history button begins.
  EXPECT_EQ(input->GetBounds(), TRect(3, 3, 32, 4));
  EXPECT_EQ(input->maxLen, 80);
  EXPECT_EQ(label->GetBounds(), TRect(2, 2, 15, 3));
  EXPECT_EQ(label->text, "~T~ext to find");
  EXPECT_EQ(label->link, input);
  EXPECT_EQ(history->GetBounds(), TRect(32, 3, 35, 4));
  EXPECT_EQ(history->link, input);
  // History lists are kept by id. The Replace dialog's search field uses the same id, so a text
  // searched for in one dialog is offered in the other.
  EXPECT_EQ(history->historyId, kFindHistory);
  EXPECT_EQ(options->GetBounds(), TRect(3, 5, 35, 7));
  // A check box's position in the list decides its bit in the options value, so the order has to
  // match the ef flags. Swapping the two strings would swap their meaning without any other sign.
  EXPECT_EQ(options->strings, (std::vector<std::string>{"~C~ase sensitive", "~W~hole words only"}));
  EXPECT_EQ(ok->GetBounds(), TRect(14, 9, 24, 11));
  EXPECT_EQ(ok->title, "O~K~");
  EXPECT_EQ(ok->command, cmOK);
  EXPECT_EQ(ok->flags & bfDefault, bfDefault);
  EXPECT_EQ(cancel->GetBounds(), TRect(26, 9, 36, 11));
  EXPECT_EQ(cancel->title, "Cancel");
  EXPECT_EQ(cancel->command, cmCancel);
  // Text typed as soon as the dialog opens has to land in the search field; the tests that type
  // straight away depend on this.
  EXPECT_EQ(dialog->current, input);
  // Data moves between dialog and record as plain bytes in the order of the controls. A size that
  // differs from the record's would shift fields or run past its end.
  EXPECT_EQ(dialog->DataSize(), TFindDialogRec::kSize);
}

// Same scheme as the Find dialog with a second field, label and history put in before the check
// boxes. That insertion order is also the order of the record's data: search text, new text,
// options.
TEST_F(EditorShellTest, TheReplaceDialogIsLaidOutAsItsControlsAreListed) {
  std::unique_ptr<TDialog> dialog(BuildReplaceDialog());
  EXPECT_EQ(dialog->title, "Replace");
  EXPECT_EQ(dialog->size, (TPoint{40, 16}));
  EXPECT_EQ(dialog->options & ofCentered, ofCentered);
  auto* find = ViewAt<TInputLine>(*dialog, 1);
  auto* findLabel = ViewAt<TLabel>(*dialog, 2);
  auto* findHistory = ViewAt<THistory>(*dialog, 3);
  auto* replace = ViewAt<TInputLine>(*dialog, 4);
  auto* replaceLabel = ViewAt<TLabel>(*dialog, 5);
  auto* replaceHistory = ViewAt<THistory>(*dialog, 6);
  auto* options = ViewAt<TCheckBoxes>(*dialog, 7);
  auto* ok = ViewAt<TButton>(*dialog, 8);
  auto* cancel = ViewAt<TButton>(*dialog, 9);
  ASSERT_TRUE(find && findLabel && findHistory && replace && replaceLabel && replaceHistory &&
              options && ok && cancel);
  EXPECT_EQ(find->GetBounds(), TRect(3, 3, 34, 4));
  EXPECT_EQ(findLabel->GetBounds(), TRect(2, 2, 15, 3));
  EXPECT_EQ(findLabel->link, find);
  EXPECT_EQ(findHistory->GetBounds(), TRect(34, 3, 37, 4));
  EXPECT_EQ(findHistory->historyId, kFindHistory);
  EXPECT_EQ(replace->GetBounds(), TRect(3, 6, 34, 7));
  EXPECT_EQ(replace->maxLen, 80);
  EXPECT_EQ(replaceLabel->GetBounds(), TRect(2, 5, 12, 6));
  EXPECT_EQ(replaceLabel->text, "~N~ew text");
  EXPECT_EQ(replaceLabel->link, replace);
  EXPECT_EQ(replaceHistory->GetBounds(), TRect(34, 6, 37, 7));
  EXPECT_EQ(replaceHistory->link, replace);
  // Differs from the search field's id, so replacement texts do not mix with the texts searched
  // for.
  EXPECT_EQ(replaceHistory->historyId, kReplaceHistory);
  EXPECT_EQ(options->GetBounds(), TRect(3, 8, 37, 12));
  // The first two entries match the Find dialog's, so those options keep the same bits in both
  // records; the two extra ones take the next bits.
  EXPECT_EQ(options->strings, (std::vector<std::string>{"~C~ase sensitive", "~W~hole words only",
                                                        "~P~rompt on replace", "~R~eplace all"}));
  EXPECT_EQ(ok->GetBounds(), TRect(17, 13, 27, 15));
  EXPECT_EQ(ok->flags & bfDefault, bfDefault);
  EXPECT_EQ(cancel->GetBounds(), TRect(28, 13, 38, 15));
  EXPECT_EQ(dialog->current, find);
  EXPECT_EQ(dialog->DataSize(), TReplaceDialogRec::kSize);
}

// Typing "new" replaces "old" rather than adding to it, because the field's text is selected when
// the dialog opens. Alt-W switches a check box although the input line has the focus, and Enter
// presses the default OK button.
TEST_F(EditorShellTest, TheFindDialogEditsItsRecordAndCancelLeavesIt) {
  TFindDialogRec record("old", efCaseSensitive);
  const uint16_t result = WithScreen([&] { return EditorDialogHandler(edFind, &record); },
                                     {'n', 'e', 'w', kbAltW, kbEnter});
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(record.Find(), "new");
  EXPECT_EQ(record.Options(), efCaseSensitive | efWholeWordsOnly);
  // Centred on the desktop: the dialog's top row is screen row 2 + 5.
  EXPECT_NE(ShownRow(7).find(" Find "), std::string::npos);
  // The kept screen dates from before the keys were handled, so it shows the record's values as
  // loaded: "old", with only the first box marked. Field and boxes are at dialog rows 3, 5 and 6,
  // which makes screen rows 10, 12 and 13.
  EXPECT_NE(ShownRow(10).find("old"), std::string::npos);
  EXPECT_NE(ShownRow(12).find("[X] Case sensitive"), std::string::npos);
  EXPECT_NE(ShownRow(13).find("[ ] Whole words only"), std::string::npos);

  // This run starts from the record the first one left. It changes both the text and an option
  // before Esc, so either one leaking into the record would be noticed.
  const uint16_t cancelled =
      WithScreen([&] { return EditorDialogHandler(edFind, &record); }, {'x', kbAltC, kbEsc});
  EXPECT_EQ(cancelled, cmCancel);
  EXPECT_EQ(record.Find(), "new");
  EXPECT_EQ(record.Options(), efCaseSensitive | efWholeWordsOnly);
}

// Alt-P clears the option that was set and Alt-R sets another, so the result must be exactly
// efReplaceAll. The search text is not touched and has to come back unchanged.
TEST_F(EditorShellTest, TheReplaceDialogEditsItsRecord) {
  TReplaceDialogRec record("find", "", efPromptOnReplace);
  const uint16_t result = WithScreen([&] { return EditorDialogHandler(edReplace, &record); },
                                     {kbAltN, 'r', 'e', 'p', kbAltP, kbAltR, kbEnter});
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(record.Find(), "find");
  EXPECT_EQ(record.Replace(), "rep");
  EXPECT_EQ(record.Options(), efReplaceAll);
  EXPECT_NE(screen.find(" Replace "), std::string::npos);
  EXPECT_NE(screen.find("[X] Prompt on replace"), std::string::npos);
}

// The typed letters replace the name offered at the start, as in the Find dialog. After Esc the
// caller's string must still hold the old name, even though the input line had been changed.
TEST_F(EditorShellTest, SaveFileAsStartsWithTheNameAndHandsBackTheChosenOneOnlyOnOk) {
  files().PutFile("C:\\QVLMGR\\NOTES.TXT", "x");
  std::string name = "C:\\QVLMGR\\NOTES.TXT";
  const uint16_t cancelled =
      WithScreen([&] { return EditorDialogHandler(edSaveAs, &name); }, {'N', 'E', 'W', kbEsc});
  EXPECT_EQ(cancelled, cmCancel);
  EXPECT_EQ(name, "C:\\QVLMGR\\NOTES.TXT");
  EXPECT_TRUE(ScreenShows(" Save file as "));
  EXPECT_TRUE(ScreenShows("C:\\QVLMGR\\NOTES.TXT"));
  EXPECT_TRUE(ScreenShows("Name"));

  // Only "NEW.TXT" is typed, and the name comes back with its drive and directory, so callers
  // receive a full path. The result is checked just for not being cmCancel.
  const uint16_t chosen = WithScreen([&] { return EditorDialogHandler(edSaveAs, &name); },
                                     {'N', 'E', 'W', '.', 'T', 'X', 'T', kbEnter});
  EXPECT_NE(chosen, cmCancel);
  EXPECT_EQ(name, "C:\\QVLMGR\\NEW.TXT");
}

// With lowMemory set, the application refuses the dialog and shows its own message, which the
// Enter key closes. The caller gets cmCancel, the same as for Esc, and the record stays as it was.
TEST_F(EditorShellTest, RunDialogGivesCancelForARefusedDialog) {
  app->lowMemory = true;
  // Empties the output so that the last check can demand exactly one bell, the one that goes with
  // the refusal.
  fake.console.Clear();
  TFindDialogRec record("kept", 0);
  const uint16_t result =
      WithScreen([&] { return RunDialog(BuildFindDialog(), record.Bytes()); }, {kbEnter});
  EXPECT_EQ(result, cmCancel);
  EXPECT_EQ(record.Find(), "kept");
  EXPECT_TRUE(ScreenShows("Not Enough Memory For This Operation."));
  EXPECT_EQ(fake.console.output(), "\a");
}

}  // namespace
}  // namespace qvl::testing
