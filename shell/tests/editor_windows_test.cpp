// Editor windows in QVLMGR: opening one on a file (and the refusals with their messages), the
// hidden clipboard and "Show clipboard", the Edit and Search items while an editor has the
// focus and while the menu is open, and find and replace run from the menu keys.
#include <gtest/gtest.h>

#include <string>

#include "shell/tests/editor_test_fixture.h"
#include "tv/app/application_palettes.h"

namespace qvl::testing {
namespace {

using namespace tv;

constexpr std::string_view kConfigFile = "C:\\QVLMGR\\DEFAULT.A";
// Application palette entries of the menus: normal and disabled.
constexpr size_t kMenuNormal = 2;
constexpr size_t kMenuDisabled = 3;

TEST_F(EditorShellTest, OpensAVisibleWindowOnTheWholeDesktop) {
  TEditWindow* window = OpenEditorWindow("DEFAULT.A", true);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetBounds(), TProgram::deskTop->GetExtent());
  EXPECT_EQ(TProgram::deskTop->current, window);
  WhenIdle([] {});
  RunScript();
  EXPECT_NE(terminal->RawText(2).find(" C:\\QVLMGR\\DEFAULT.A "), std::string::npos);
  EXPECT_EQ(terminal->RawText(3).substr(1, 42), "REM  Standard Configuration - AUTOEXEC.BAT");
  EXPECT_EQ(terminal->RawText(4).substr(1, 9), "@ECHO OFF");
  // "F2 Save" is alive now (the S of Save).
  EXPECT_EQ(terminal->Attr(13, 24), AppColorPalette()[kMenuNormal]);
}

TEST_F(EditorShellTest, AHiddenWindowIsInsertedButNotSelected) {
  TView* before = TProgram::deskTop->current;
  TEditWindow* window = OpenEditorWindow("", false);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(TProgram::deskTop->Contains(window));
  EXPECT_FALSE(window->GetState(sfVisible));
  EXPECT_EQ(TProgram::deskTop->current, before);
}

TEST_F(EditorShellTest, AFileThatFailsToLoadGivesItsMessageAndNoWindow) {
  files().PutFile("C:\\QVLMGR\\BIG.A", std::string(kPoolParagraphs * 16 + 1, 'x'));
  files().FailOpens(kConfigFile, 1, platform::DosError::AccessDenied);
  const size_t windows = TProgram::deskTop->SubViews().size();
  const size_t poolUsed = EditorBufferPool->UsedBytes();
  TEditWindow* refused = nullptr;
  WithScreen(
      [&] {
        refused = OpenEditorWindow("DEFAULT.A", true);
        return cmOK;
      },
      {kbEnter});
  EXPECT_EQ(refused, nullptr);
  EXPECT_TRUE(ScreenShows("Error reading file"));
  EXPECT_TRUE(ScreenShows("C:\\QVLMGR\\DEFAULT.A."));
  WithScreen(
      [&] {
        refused = OpenEditorWindow("BIG.A", true);
        return cmOK;
      },
      {kbEnter});
  EXPECT_EQ(refused, nullptr);
  EXPECT_TRUE(ScreenShows("Not enough memory for this"));
  EXPECT_EQ(TProgram::deskTop->SubViews().size(), windows);
  EXPECT_EQ(EditorBufferPool->UsedBytes(), poolUsed);
}

TEST_F(EditorShellTest, LowMemoryRefusesTheWindowWithTheProgramsMessage) {
  app->lowMemory = true;
  TEditWindow* refused = nullptr;
  WithScreen(
      [&] {
        refused = OpenEditorWindow("DEFAULT.A", true);
        return cmOK;
      },
      {kbEnter});
  EXPECT_EQ(refused, nullptr);
  EXPECT_TRUE(ScreenShows("Not Enough Memory For This Operation."));
}

TEST_F(EditorShellTest, TheClipboardIsHiddenUntilShownAndClosingOnlyHidesIt) {
  ASSERT_NE(Clipboard, nullptr);
  EXPECT_EQ(EditorDialog, &EditorDialogHandler);
  EXPECT_FALSE(Clipboard->CanUndo());
  TView* window = Clipboard->Owner();
  EXPECT_FALSE(window->GetState(sfVisible));
  EXPECT_TRUE(Clipboard->SetText("clipped text"));

  ShowClipboard();
  EXPECT_TRUE(window->GetState(sfVisible));
  EXPECT_EQ(TProgram::deskTop->current, window);
  WhenIdle([] {}, {kbAltF3});
  RunScript();
  EXPECT_FALSE(window->GetState(sfVisible));
  EXPECT_TRUE(TProgram::deskTop->Contains(window));

  ShowClipboard();
  WhenIdle([] {});
  RunScript();
  EXPECT_NE(terminal->RawText(2).find(" Clipboard "), std::string::npos);
  EXPECT_EQ(terminal->RawText(3).substr(1, 12), "clipped text");
}

TEST_F(EditorShellTest, TheEditItemsStayAliveWhileTheMenuIsOpen) {
  ASSERT_NE(OpenEditorWindow("DEFAULT.A", true), nullptr);
  uint8_t saveColor = 0;
  uint8_t cutColor = 0;
  uint8_t undoColor = 0;
  // Select a character, then open the Edit menu.
  terminal->PushKey(kbRight, kbLeftShift);
  terminal->PushKey(kbAltE);
  WhenIdle(
      [&] {
        for (int y = 2; y < 24; ++y) {
          const std::string row = terminal->RawText(y);
          // The letters after the hot letters; the first item is highlighted.
          if (size_t x = row.find("ve as"); x != std::string::npos) {
            saveColor = terminal->Attr(static_cast<int>(x), y);
          }
          if (size_t x = row.find("Cut "); x != std::string::npos) {
            cutColor = terminal->Attr(static_cast<int>(x), y);
          }
          if (size_t x = row.find("ndo"); x != std::string::npos) {
            undoColor = terminal->Attr(static_cast<int>(x), y);
          }
        }
      },
      {kbEsc});
  RunScript();
  EXPECT_EQ(saveColor, AppColorPalette()[kMenuNormal]);
  EXPECT_EQ(cutColor, AppColorPalette()[kMenuNormal]);
  // Nothing to undo yet.
  EXPECT_EQ(undoColor, AppColorPalette()[kMenuDisabled]);
  EXPECT_TRUE(TView::CommandEnabled(cmCut));
}

TEST_F(EditorShellTest, FindAndReplaceRunFromTheirKeysWithTheRealDialogs) {
  TEditWindow* window = OpenEditorWindow("DEFAULT.A", true);
  ASSERT_NE(window, nullptr);
  TEditor* editor = window->editor;
  // Shift-F3, "echo", Enter: the first match is selected (any case). The keys come once the
  // program has been idle, as a user's do, so the menus know the editor's commands.
  WhenIdle([] {}, {kbShiftF3});
  WhenIdle([] {}, {'e', 'c', 'h', 'o', kbEnter});
  RunScript();
  EXPECT_EQ(editor->buffer().Copy(editor->buffer().SelStart(), editor->buffer().SelEnd()), "ECHO");
  // Shift-F5 finds no other: the message box says so.
  WhenIdle([] {}, {kbShiftF5});
  WhenIdle([this] { screen = ScreenText(); }, {kbEnter});
  RunScript();
  EXPECT_NE(screen.find("Search string not found."), std::string::npos);

  // Shift-F4 from the start, "OFF" by "ON", with the question: it sits at the bottom, away
  // from the cursor on the screen's second text row, and Yes replaces.
  WhenIdle([] {}, {kbCtrlPgUp, kbShiftF4});
  WhenIdle([] {}, {'O', 'F', 'F', kbAltN, 'O', 'N', kbEnter});
  WhenIdle([this] { screen = ScreenText(); }, {'y'});
  RunScriptDroppingChanges();
  EXPECT_EQ(editor->buffer().Text(), "REM  Standard Configuration - AUTOEXEC.BAT\r\n@ECHO ON\r\n");
  EXPECT_NE(ShownRow(15 + 2).find("Replace this occurence?"), std::string::npos);
}

}  // namespace
}  // namespace qvl::testing
