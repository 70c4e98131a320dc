// Moving text through the clipboard editor in both directions, the clipboard without undo,
// and the editing commands an editor enables while it is active and disables when it is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/dialogs/dialog.h"
#include "tv/testing/editor_test_fixture.h"

namespace tv::testing {
namespace {

// SelStart is the lower offset even when the selection was made backwards, so the pair goes to
// Copy as it is.
std::string Selected(const TEditor& editor) {
  return editor.buffer().Copy(editor.buffer().SelStart(), editor.buffer().SelEnd());
}

// The window made in SetUp holds the editor that Clipboard points to. Destroying that window
// leaves Clipboard null, which the last test relies on.
class EditorClipboardTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    clipboardWindow = MakeClipboard();
  }

  TEditWindow* clipboardWindow = nullptr;
};

TEST_F(EditorClipboardTest, CopyPutsTheSelectionIntoTheClipboardAndPasteTakesItOut) {
  TFileEditor* source = OpenText("alpha beta gamma", 6);
  // Ctrl+Right stops at the start of the next word, so the selection runs from 6 to 11 and takes
  // in the blank after "beta".
  Keys({kbCtrlRight}, kbLeftShift);
  Keys({kbCtrlIns});
  EXPECT_EQ(Clipboard->buffer().Text(), "beta ");
  // A paste takes what is selected in the clipboard, so a copy has to leave its own text selected
  // there.
  EXPECT_EQ(Selected(*Clipboard), "beta ");
  EXPECT_EQ(source->buffer().Text(), "alpha beta gamma");

  // The cursor stands between the brackets. Pasting five bytes at offset 1 moves it to 6 and
  // leaves nothing selected.
  TFileEditor* target = OpenText("[]", 1);
  Keys({kbShiftIns});
  EXPECT_EQ(target->buffer().Text(), "[beta ]");
  EXPECT_FALSE(target->HasSelection());
  EXPECT_EQ(target->buffer().Cursor(), 6u);
}

TEST_F(EditorClipboardTest, CutMovesTheSelectionAndANewCopyTakesThePlaceOfTheOld) {
  TFileEditor* editor = OpenText("one two three", 0);
  Keys({kbCtrlRight}, kbLeftShift);
  Keys({kbShiftDel});
  EXPECT_EQ(editor->buffer().Text(), "two three");
  EXPECT_EQ(Clipboard->buffer().Text(), "one ");

  // The cut left the cursor at 0, so this selects "two ". The copy then replaces "one " in the
  // clipboard and is not added to it.
  Keys({kbCtrlRight}, kbLeftShift);
  Command(cmCopy);
  EXPECT_EQ(Clipboard->buffer().Text(), "two ");
  // Going to the end also drops the selection, so the paste adds to the text and replaces nothing.
  Keys({kbCtrlPgDn});
  Command(cmPaste);
  EXPECT_EQ(editor->buffer().Text(), "two threetwo ");
}

// A move after a cut leaves the cut to undo, and Undo is offered only while there is one.
TEST_F(EditorClipboardTest, UndoBringsACutBackAfterTheCursorMoved) {
  TFileEditor* editor = OpenText("first\r\nsecond\r\nthird", 0);
  EXPECT_FALSE(TView::CommandEnabled(cmUndo));
  // Shift+End stops before the CR LF, so only "first" is cut. Selecting alone changes no text and
  // gives nothing to undo.
  Keys({kbEnd}, kbLeftShift);
  EXPECT_FALSE(TView::CommandEnabled(cmUndo));
  Keys({kbShiftDel});
  Keys({kbDown});
  EXPECT_TRUE(TView::CommandEnabled(cmUndo));
  Command(cmUndo);
  EXPECT_EQ(editor->buffer().Text(), "first\r\nsecond\r\nthird");
  // Undo restores the editor's text but does not take the cut text back out of the clipboard.
  EXPECT_EQ(Clipboard->buffer().Text(), "first");
  EXPECT_FALSE(TView::CommandEnabled(cmUndo));
}

TEST_F(EditorClipboardTest, PasteTakesWhatTheUserSelectedInTheClipboardWindow) {
  ASSERT_TRUE(Clipboard->SetText("first\r\nsecond\r\n"));
  TFileEditor* editor = OpenText("X");
  // In the clipboard's window: select its second line.
  clipboardWindow->Show();
  clipboardWindow->Select();
  // The first Down goes to offset 7, the start of the second line. The shifted Down extends the
  // selection to 15, so the line's CR LF belongs to it.
  Keys({kbDown});
  Keys({kbDown}, kbLeftShift);
  EXPECT_EQ(Selected(*Clipboard), "second\r\n");
  // Commands go to the active window, so the editor's window has to be in front again before the
  // paste.
  editor->Owner()->Select();
  Command(cmPaste);
  EXPECT_EQ(editor->buffer().Text(), "second\r\nX");
}

TEST_F(EditorClipboardTest, TheClipboardOffersNoUndoAndNoTransferToItself) {
  clipboardWindow->Show();
  clipboardWindow->Select();
  Type("typed");
  EXPECT_EQ(Clipboard->buffer().Text(), "typed");
  EXPECT_FALSE(Clipboard->buffer().CanUndo());
  EXPECT_FALSE(TView::CommandEnabled(cmUndo));
  // The command is sent although it is disabled, to show that the text stays even then.
  Command(cmUndo);
  EXPECT_EQ(Clipboard->buffer().Text(), "typed");
  // With text selected, cut and copy would be enabled in an ordinary editor. Here they stay off
  // because source and target are the same, while cmClear needs no clipboard and stays on.
  Keys({kbHome}, kbLeftShift);
  for (uint16_t command : {cmCut, cmCopy, cmPaste}) {
    EXPECT_FALSE(TView::CommandEnabled(command)) << command;
  }
  EXPECT_TRUE(TView::CommandEnabled(cmClear));
  Keys({kbShiftDel, kbShiftIns});
  EXPECT_EQ(Clipboard->buffer().Text(), "typed");
}

TEST_F(EditorClipboardTest, TheActiveEditorEnablesTheCommandsThatApply) {
  TFileEditor* editor = OpenText("some text");
  for (uint16_t command : {cmFind, cmReplace, cmSearchAgain, cmSave, cmSaveAs}) {
    EXPECT_TRUE(TView::CommandEnabled(command)) << command;
  }
  // Nothing is selected, the clipboard is empty and no change has been made, so none of these has
  // anything to work on.
  for (uint16_t command : {cmCut, cmCopy, cmPaste, cmClear, cmUndo}) {
    EXPECT_FALSE(TView::CommandEnabled(command)) << command;
  }
  Keys({kbRight}, kbLeftShift);
  for (uint16_t command : {cmCut, cmCopy, cmClear}) {
    EXPECT_TRUE(TView::CommandEnabled(command)) << command;
  }
  // Paste depends on the clipboard's content, not on the editor's selection, so it is enabled only
  // by the copy below.
  EXPECT_FALSE(TView::CommandEnabled(cmPaste));
  Command(cmCopy);
  EXPECT_TRUE(TView::CommandEnabled(cmPaste));
  Keys({kbDel});
  EXPECT_TRUE(TView::CommandEnabled(cmUndo));

  // Closing the last editor window leaves every editing command disabled.
  Destroy(editor->Owner());
  for (uint16_t command : {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSave, cmSaveAs, cmFind,
                           cmReplace, cmSearchAgain}) {
    EXPECT_FALSE(TView::CommandEnabled(command)) << command;
  }
}

TEST_F(EditorClipboardTest, CommandsFollowTheWindowThatBecomesActive) {
  TFileEditor* first = OpenText("abc");
  Keys({kbRight}, kbLeftShift);
  TFileEditor* second = OpenText("xyz");
  EXPECT_FALSE(TView::CommandEnabled(cmCopy));
  EXPECT_TRUE(TView::CommandEnabled(cmFind));
  // The first editor kept its selection while it was in the background, so cmCopy comes back with
  // its window.
  first->Owner()->Select();
  EXPECT_TRUE(TView::CommandEnabled(cmCopy));
  // A modal view in front (a dialog, a menu) takes the focus but leaves the editor's
  // window active, so its commands stay as they were.
  terminal->WhenIdle([this] {
    EXPECT_TRUE(TView::CommandEnabled(cmCopy));
    EXPECT_TRUE(TView::CommandEnabled(cmSave));
    // Esc ends the dialog's modal loop. Without it ExecView would go on waiting for input.
    terminal->PushKey(kbEsc);
  });
  auto* modal = new TDialog(TRect(10, 5, 40, 12), "Modal");
  TProgram::deskTop->ExecView(modal);
  Destroy(modal);
  EXPECT_TRUE(TView::CommandEnabled(cmCopy));
  EXPECT_TRUE(first->GetState(sfActive));
  EXPECT_FALSE(second->GetState(sfActive));
}

TEST_F(EditorClipboardTest, WithoutAClipboardNothingIsTransferred) {
  Destroy(clipboardWindow);
  EXPECT_EQ(Clipboard, nullptr);
  TFileEditor* editor = OpenText("abc");
  Keys({kbRight}, kbLeftShift);
  EXPECT_FALSE(TView::CommandEnabled(cmCut));
  // With nowhere to put the text, a cut must not delete it either.
  Keys({kbShiftDel});
  EXPECT_EQ(editor->buffer().Text(), "abc");
}

}  // namespace
}  // namespace tv::testing
