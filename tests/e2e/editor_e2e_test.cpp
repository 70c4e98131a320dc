// Editing in the real QVLMGR: a configuration's files opened from the Available
// Configurations dialog, a line added and saved with a backup, and the result viewed through
// "View A File"; editor windows whose files change behind them, by another program or by the
// program's own Replace Active Files and Rename.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/qvlmgr_session.h"

namespace e2e {
namespace {

using EditorTest = QvlmgrSession;

TEST_F(EditorTest, EditsSavesWithABackupAndViewsTheResult) {
  // The original bytes are kept as the yardstick for both the saved file and its backup, so
  // nothing but the added line may differ.
  const std::string before = ReadFile("QVLMGR/DEFAULT.C");
  auto session = StartWithSelection({});
  session->SendKeys({"M-e"});
  ASSERT_TRUE(session->WaitForText("Edit Configuration Files")) << session->Screen();
  session->SendKeys({"Enter"});
  // Both files open; CONFIG.SYS's copy is in front.
  ASSERT_TRUE(session->WaitForText("DEFAULT.C")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("SHELL=C:\\COMMAND.COM")) << session->Screen();

  // Ctrl-PageDown puts the cursor after the last line, so the typed text plus Enter must come out
  // as the old contents followed by BREAK=ON and CR LF.
  session->SendKeys({"C-PageDown"});
  session->SendText("BREAK=ON");
  session->SendKeys({"Enter", "F2"});
  // The save happens in another process, so the file is polled; once the full new text is there,
  // the backup can be read straight away.
  EXPECT_TRUE(WaitUntil([&] { return ReadFile("QVLMGR/DEFAULT.C") == before + "BREAK=ON\r\n"; }))
      << ReadFile("QVLMGR/DEFAULT.C");
  EXPECT_EQ(ReadFile("QVLMGR/DEFAULT.BAK"), before);

  // Both editor windows are closed first; otherwise the BREAK=ON looked for below could be found
  // in the editor instead of the viewer.
  session->SendKeys({"M-F3", "M-F3"});
  session->SendKeys({"F4"});
  ASSERT_TRUE(session->WaitForText("View A File")) << session->Screen();
  // The name is typed without a directory, and the viewer's title shows it resolved to C:\QVLMGR.
  session->SendText("DEFAULT.C");
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("File Output Options")) << session->Screen();
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("Viewing C:\\QVLMGR\\DEFAULT.C")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("BREAK=ON")) << session->Screen();

  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

// Opens both files of the Standard Configuration from the start-up selection; the .C window
// is in front.
void EditStandardConfiguration(TmuxSession& session) {
  // A failed ASSERT leaves just this function, not the calling test, which runs on with the
  // failure recorded.
  session.SendKeys({"M-e"});
  ASSERT_TRUE(session.WaitForText("Edit Configuration Files")) << session.Screen();
  session.SendKeys({"Enter"});
  // This text is in the CONFIG.SYS copy, so seeing it means the front window is drawn and ready
  // for the caller's keys.
  ASSERT_TRUE(session.WaitForText("SHELL=C:\\COMMAND.COM")) << session.Screen();
}

class ChangedFileTest : public QvlmgrSession {
 protected:
  // Another program appends `line` to the file and leaves a later time stamp on it.
  void AppendBehindTheBack(const std::string& dosRelativePath, const std::string& line) {
    const std::string path = drive_.root() + "/" + dosRelativePath;
    // The temporary stream is closed at the end of this statement; were it still open, its late
    // write would replace the time stamp set next.
    std::ofstream(path, std::ios::app | std::ios::binary) << line << "\r\n";
    // The extra hour makes the stamp differ even when the append comes within the same clock tick
    // as the file's last write.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
  }
};

TEST_F(ChangedFileTest, ASaveAsksBeforeWritingOverAFileChangedByAnotherProgram) {
  auto session = StartWithSelection({});
  EditStandardConfiguration(*session);
  session->SendKeys({"C-PageDown"});
  session->SendText("BREAK=ON");
  // The file changes while the window already holds an unsaved line, so each version has a line
  // the other lacks: LASTDRIVE=Z on disk, BREAK=ON in the window.
  AppendBehindTheBack("QVLMGR/DEFAULT.C", "LASTDRIVE=Z");
  const std::string theirs = ReadFile("QVLMGR/DEFAULT.C");

  session->SendKeys({"F2"});
  ASSERT_TRUE(session->WaitForText("has changed on")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("C:\\QVLMGR\\DEFAULT.C")) << session->Screen();
  // Escape must cancel the save. The dialog has to be gone before the file is read, or the check
  // could run ahead of the program's answer.
  session->SendKeys({"Escape"});
  ASSERT_TRUE(session->WaitForGone("since it was opened")) << session->Screen();
  EXPECT_EQ(ReadFile("QVLMGR/DEFAULT.C"), theirs);

  // Cancelling does not accept the other program's version, so a second save asks again.
  session->SendKeys({"F2"});
  ASSERT_TRUE(session->WaitForText("since it was opened")) << session->Screen();
  session->SendKeys({"y"});
  // The backup must hold the other program's text, not what the window first loaded, so
  // overwriting it loses nothing.
  EXPECT_TRUE(WaitUntil([&] { return ReadFile("QVLMGR/DEFAULT.BAK") == theirs; }));
  const std::string saved = ReadFile("QVLMGR/DEFAULT.C");
  EXPECT_NE(saved.find("BREAK=ON"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("LASTDRIVE=Z"), std::string::npos) << saved;
}

TEST_F(ChangedFileTest, ReplaceActiveFilesReloadsOrWarnsTheEditorWindows) {
  auto session = StartWithSelection({});
  EditStandardConfiguration(*session);
  // Unsaved changes in the .A window; none in the .C window.
  session->SendKeys({"F6", "C-PageDown"});
  // This line stays unsaved and marks the window's own text; it must outlive the rewriting of
  // DEFAULT.A below.
  session->SendText("REM MINE");
  // Both root files now differ from the Standard Configuration's copies, so loading another
  // configuration has a change to find in each.
  AppendBehindTheBack("AUTOEXEC.BAT", "SET EDITED=YES");
  AppendBehindTheBack("CONFIG.SYS", "LASTDRIVE=Z");

  // Loading the Generic Configuration keeps the changed root files in the Standard one.
  session->SendKeys({"M-F1"});
  ASSERT_TRUE(session->WaitForText("Available Configurations")) << session->Screen();
  session->SendKeys({"Down", "M-l"});
  ASSERT_TRUE(session->WaitForText("Configuration Error")) << session->Screen();
  session->SendKeys({"Enter"});
  // The warning concerns the .A window, the one with unsaved text.
  ASSERT_TRUE(session->WaitForText("The window keeps your unsaved")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("C:\\QVLMGR\\DEFAULT.A has changed on")) << session->Screen();
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForGone("The window keeps")) << session->Screen();
  session->SendKeys({"Escape"});
  ASSERT_TRUE(session->WaitForGone("Available Configurations")) << session->Screen();
  // The rewritten file is the baseline for the refused save and for the backup later; without the
  // outside line in it those comparisons would prove nothing, hence the ASSERT.
  const std::string replaced = ReadFile("QVLMGR/DEFAULT.A");
  ASSERT_NE(replaced.find("SET EDITED=YES"), std::string::npos) << replaced;

  // The unmodified .C window shows the rewritten file.
  session->SendKeys({"F6"});
  EXPECT_TRUE(session->WaitForText("LASTDRIVE=Z")) << session->Screen();
  // F6 goes back to the .A window, whose text is now older than its file, so saving has to ask.
  session->SendKeys({"F6", "F2"});
  ASSERT_TRUE(session->WaitForText("since it was opened")) << session->Screen();
  session->SendKeys({"n"});
  ASSERT_TRUE(session->WaitForGone("since it was opened")) << session->Screen();
  EXPECT_EQ(ReadFile("QVLMGR/DEFAULT.A"), replaced);

  session->SendKeys({"F2"});
  ASSERT_TRUE(session->WaitForText("since it was opened")) << session->Screen();
  // Enter takes the preselected answer, which must save: the rewritten file moves to the backup
  // and the window's REM MINE reaches DEFAULT.A.
  session->SendKeys({"Enter"});
  EXPECT_TRUE(WaitUntil([&] { return ReadFile("QVLMGR/DEFAULT.BAK") == replaced; }));
  EXPECT_NE(ReadFile("QVLMGR/DEFAULT.A").find("REM MINE"), std::string::npos);
}

TEST_F(ChangedFileTest, RenameMovesTheEditorWindowsToTheNewNames) {
  auto session = StartWithSelection({});
  EditStandardConfiguration(*session);
  session->SendKeys({"C-PageDown"});
  // An unsaved line in the .C window shows whether the rename keeps the text as well as changing
  // the name.
  session->SendText("BREAK=ON");

  session->SendKeys({"M-F1"});
  ASSERT_TRUE(session->WaitForText("Available Configurations")) << session->Screen();
  session->SendKeys({"Home", "M-r"});
  ASSERT_TRUE(session->WaitForText("Editing Highlighted Configuration")) << session->Screen();
  // Tab moves on from the description to the file name; "main" typed in lower case becomes MAIN.A
  // and MAIN.C.
  session->SendKeys({"Tab"});
  session->SendText("main");
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("renamed C:\\QVLMGR\\MAIN.C.")) << session->Screen();
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForGone("The window keeps")) << session->Screen();
  session->SendKeys({"Escape"});
  ASSERT_TRUE(session->WaitForGone("Available Configurations")) << session->Screen();
  EXPECT_TRUE(session->WaitForText("C:\\QVLMGR\\MAIN.C")) << session->Screen();

  session->SendKeys({"F2"});
  EXPECT_TRUE(WaitUntil([&] {
    return ReadFile("QVLMGR/MAIN.C").find("BREAK=ON") != std::string::npos;
  })) << ReadFile("QVLMGR/MAIN.C");
  // Checked after the save, so this covers both the rename leaving an old file behind and the
  // editor writing one again under the old name.
  EXPECT_FALSE(std::filesystem::exists(drive_.programDirectory() + "/DEFAULT.C"));
  EXPECT_FALSE(std::filesystem::exists(drive_.programDirectory() + "/DEFAULT.A"));
  // The .A window had no unsaved text and must have followed the rename too.
  session->SendKeys({"F6"});
  EXPECT_TRUE(session->WaitForText("C:\\QVLMGR\\MAIN.A")) << session->Screen();
}

}  // namespace
}  // namespace e2e
