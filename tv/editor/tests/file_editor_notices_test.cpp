// The file editor and changes to its file it did not make: a save asks before it writes over
// a file changed on the disk since the editor loaded or saved it, or brings back one that has
// gone; and the program's own notices (rewritten, renamed, deleted) make the editors on that
// file reload, take the new name or close, or tell the user of a text with unsaved changes.
#include "tv/editor/file_editor_notices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tv/testing/editor_test_fixture.h"

namespace tv::testing {
namespace {

// The two stamps differ in the second field only, so a file can be given a new stamp with its
// bytes left as they were.
constexpr platform::DosStamp kLoadStamp{0x5A21, 0x6000};
constexpr platform::DosStamp kLaterStamp{0x5A21, 0x6401};

// Makes C:\QVLMGR the current directory, so that "WORK.A" and "C:\QVLMGR\WORK.A" name one file;
// several tests open by one form and give notice by the other. Saves get the file system's current
// stamp, which starts out equal to the one the files are loaded with.
class FileChangeTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_EQ(files.PutDirectory("C:\\QVLMGR"), platform::DosError::None);
    ASSERT_EQ(files.ChangeDirectory("C:\\QVLMGR"), platform::DosError::None);
    files.SetCurrentStamp(kLoadStamp);
  }
  // A window on `name` (holding `contents` when given), its text changed by `typed`.
  TEditWindow* Open(std::string_view name, std::optional<std::string> contents,
                    std::string_view typed = "") {
    // Without contents nothing is put on the disk, and the window opens on a name that has no file
    // yet.
    if (contents) files.PutFile(name, *contents, platform::kAttrArchive, kLoadStamp);
    TEditWindow* window = OpenWindow(name);
    EXPECT_TRUE(window->Valid(cmValid));
    // The keys go to the window just opened, with its cursor at the start: "new " typed into
    // "ours" gives "new ours". Typing is also what makes the editor count as modified.
    if (!typed.empty()) Type(typed);
    return window;
  }
  // Another program writing the file: new bytes, a later stamp.
  void WriteBehindTheBack(std::string_view name, std::string_view contents) {
    // Goes straight to the file system and gives no notice, so the editor can find out only by
    // looking at the file when it saves.
    files.PutFile(name, contents, platform::kAttrArchive, kLaterStamp);
  }
};

// What happens to the file between the load and the save, and the answer to the question.
enum class Behind { rewritten, touched, deleted, created };

// `wantQuestion` is the dialog code expected, edChangedOnDisk or edGoneFromDisk, and `wantFile` is
// what the disk holds after the answer.
struct SaveCase {
  const char* name;
  Behind behind;
  uint16_t answer;
  int wantQuestion;
  std::optional<std::string> wantFile;  // none: no file
  bool wantSaved;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
  *out << c.name;
}

class SaveOverChangeTest : public FileChangeTest, public ::testing::WithParamInterface<SaveCase> {};

// Each case opens and edits the text, changes the file behind the editor, then saves with one
// scripted answer. Only Yes may write; after No or Cancel the disk stays as the other program left
// it and the editor still counts as modified, so the user's text is not taken for saved.
TEST_P(SaveOverChangeTest, AsksBeforeWritingOverWhatChangedOnTheDisk) {
  const SaveCase& c = GetParam();
  const std::string name = "C:\\QVLMGR\\WORK.A";
  // For `created` this stays empty: the editor starts on a name without a file, and one that turns
  // up later counts as a change.
  std::optional<std::string> atOpen;
  if (c.behind != Behind::created) atOpen = "ours";
  TEditWindow* window = Open(name, atOpen, "new ");
  switch (c.behind) {
    case Behind::rewritten:
      WriteBehindTheBack(name, "theirs");
      break;
    case Behind::touched:
      ASSERT_EQ(files.SetStamp(name, kLaterStamp), platform::DosError::None);
      break;
    case Behind::deleted:
      ASSERT_EQ(files.Delete(name), platform::DosError::None);
      break;
    case Behind::created:
      WriteBehindTheBack(name, "theirs");
      break;
  }
  // Taken after the change and before the save, so it holds the bytes that a save would put into
  // the backup.
  const std::optional<std::string> before = files.Contents(name);
  dialog.answers = {c.answer};
  Command(cmSave);

  // Exactly one request: the question, and no second message after it. The assertion also guards
  // the index below.
  ASSERT_EQ(dialog.Codes(), std::vector<int>{c.wantQuestion});
  EXPECT_EQ(dialog.requests[0].fileName, name);
  EXPECT_EQ(files.Contents(name), c.wantFile);
  EXPECT_EQ(window->editor->Modified(), !c.wantSaved);
  // A refused save must stop before the backup is made, as well as before the file is written.
  // After a Yes the backup holds the other program's "theirs", so those bytes are not lost. A
  // deleted file leaves nothing to back up, so nothing is compared.
  if (!c.wantSaved) {
    EXPECT_FALSE(files.FileExists("C:\\QVLMGR\\WORK.BAK"));
  } else if (before) {
    EXPECT_EQ(files.Contents("C:\\QVLMGR\\WORK.BAK"), before);
  }
}

// The touched file still holds "ours", the very bytes loaded, and is asked about for its stamp
// alone. Bringing back a deleted file writes the whole text, "new ours".
INSTANTIATE_TEST_SUITE_P(Changes, SaveOverChangeTest,
                         ::testing::Values(SaveCase{"RewrittenYesWritesOver", Behind::rewritten,
                                                    cmYes, edChangedOnDisk, "new ours", true},
                                           SaveCase{"RewrittenNoKeepsTheirBytes", Behind::rewritten,
                                                    cmNo, edChangedOnDisk, "theirs", false},
                                           SaveCase{"RewrittenCancelKeepsTheirBytes",
                                                    Behind::rewritten, cmCancel, edChangedOnDisk,
                                                    "theirs", false},
                                           SaveCase{"ANewStampAloneCounts", Behind::touched, cmNo,
                                                    edChangedOnDisk, "ours", false},
                                           SaveCase{"DeletedNoLeavesItGone", Behind::deleted, cmNo,
                                                    edGoneFromDisk, std::nullopt, false},
                                           SaveCase{"DeletedYesBringsItBack", Behind::deleted,
                                                    cmYes, edGoneFromDisk, "new ours", true},
                                           SaveCase{"CreatedMeanwhileCounts", Behind::created, cmNo,
                                                    edChangedOnDisk, "theirs", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileChangeTest, AfterASaveTheEditorKnowsTheFileItWrote) {
  TEditWindow* window = Open("C:\\QVLMGR\\WORK.A", "ours", "1");
  // The first save now gives the file another stamp than it was loaded with. Unless the editor
  // notes what it wrote, the second save would take its own work for a stranger's and ask.
  files.SetCurrentStamp(kLaterStamp);
  ASSERT_TRUE(window->editor->Save());
  Type("2");
  ASSERT_TRUE(window->editor->Save());
  EXPECT_TRUE(dialog.requests.empty());
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\WORK.A"), "12ours");

  // And it asks again for the next change behind its back.
  WriteBehindTheBack("C:\\QVLMGR\\WORK.A", "theirs!");
  Type("3");
  dialog.answers = {cmNo};
  EXPECT_FALSE(window->editor->Save());
  EXPECT_EQ(dialog.Codes(), std::vector<int>{edChangedOnDisk});
}

// Yes to saving leads to the second question, and No there makes the save fail. A failed save must
// stop the close, or the typed text would be lost with the window.
TEST_F(FileChangeTest, ClosingWithYesThenNoKeepsTheWindowAndTheirFile) {
  TEditWindow* window = Open("C:\\QVLMGR\\WORK.A", "ours", "new ");
  WriteBehindTheBack("C:\\QVLMGR\\WORK.A", "theirs");
  dialog.answers = {cmYes, cmNo};
  Command(cmClose);
  EXPECT_EQ(dialog.Codes(), (std::vector<int>{edSaveModify, edChangedOnDisk}));
  EXPECT_TRUE(TProgram::deskTop->Contains(window));
  EXPECT_EQ(window->editor->buffer().Text(), "new ours");
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\WORK.A"), "theirs");
}

// The question is about the file the text came from. OTHER.A was not loaded here, so the change to
// WORK.A has no bearing on writing it, and WORK.A keeps the other program's bytes.
TEST_F(FileChangeTest, SaveAsUnderAnotherNameDoesNotAsk) {
  files.PutFile("C:\\QVLMGR\\OTHER.A", "other");
  TEditWindow* window = Open("C:\\QVLMGR\\WORK.A", "ours", "new ");
  WriteBehindTheBack("C:\\QVLMGR\\WORK.A", "theirs");
  dialog.saveAsName = "OTHER.A";
  ASSERT_TRUE(window->editor->SaveAs());
  EXPECT_EQ(dialog.Codes(), std::vector<int>{edSaveAs});
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\OTHER.A"), "new ours");
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\WORK.A"), "theirs");
}

// The program's own notices.

TEST_F(FileChangeTest, ARewrittenFileIsReloadedByAnUnmodifiedEditor) {
  TEditWindow* window = Open("C:\\QVLMGR\\WORK.A", "REM  Old\r\nPATH C:\\\r\n");
  // The first line takes 10 bytes with its line end, so 12 lies within "PATH". The new first line
  // is as long, and the offset still points to the same place after the reload.
  window->editor->SetCurPtr(12, false);
  WriteBehindTheBack("C:\\QVLMGR\\WORK.A", "REM  New\r\nPATH C:\\DOS\r\n");
  // Named as the state record may name it: relative and in small letters.
  NoticeFileRewritten(TProgram::deskTop, "work.a");
  EXPECT_EQ(window->editor->buffer().Text(), "REM  New\r\nPATH C:\\DOS\r\n");
  EXPECT_FALSE(window->editor->Modified());
  EXPECT_EQ(window->editor->buffer().Cursor(), 12u);
  EXPECT_TRUE(dialog.requests.empty());
  // The text starts on screen row 1, so its second line is on row 2: the reload must repaint as
  // well as change the buffer.
  EXPECT_NE(Row(2).find("PATH C:\\DOS"), std::string::npos);

  // The reload also has to note the new stamp and size; otherwise this save would ask about a
  // change the editor has already taken in.
  Type("X");
  ASSERT_TRUE(window->editor->Save());
  EXPECT_TRUE(dialog.requests.empty());
}

// In "abcd\r\nef" the old offset 5 falls between "\r" and "\n". The reload moves the cursor back
// to 4, before the pair, so that typing can't split the line end.
TEST_F(FileChangeTest, AReloadKeepsTheCursorOutOfALineEnd) {
  TEditWindow* window = Open("C:\\QVLMGR\\WORK.A", "abcdef");
  window->editor->SetCurPtr(5, false);
  WriteBehindTheBack("C:\\QVLMGR\\WORK.A", "abcd\r\nef");
  NoticeFileRewritten(TProgram::deskTop, "WORK.A");
  EXPECT_EQ(window->editor->buffer().Cursor(), 4u);
}

TEST_F(FileChangeTest, AModifiedEditorIsToldOfARewriteAndKeepsItsText) {
  TEditWindow* window = Open("C:\\QVLMGR\\WORK.A", "ours", "new ");
  WriteBehindTheBack("C:\\QVLMGR\\WORK.A", "theirs");
  NoticeFileRewritten(TProgram::deskTop, "C:\\QVLMGR\\WORK.A");
  ASSERT_EQ(dialog.Codes(), std::vector<int>{edChangedUnderEdit});
  EXPECT_EQ(dialog.requests[0].fileName, "C:\\QVLMGR\\WORK.A");
  EXPECT_EQ(window->editor->buffer().Text(), "new ours");

  // Being told is not the same as accepting: the editor still goes by the file it loaded, so the
  // save asks again before writing over the new one.
  dialog.answers = {cmNo};
  Command(cmSave);
  EXPECT_EQ(dialog.Codes(), (std::vector<int>{edChangedUnderEdit, edChangedOnDisk}));
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\WORK.A"), "theirs");
}

TEST_F(FileChangeTest, RenamedFilesAreFollowedAndSavedUnderTheNewName) {
  TEditWindow* clean = Open("C:\\QVLMGR\\WORK.C", "config");
  TEditWindow* changed = Open("C:\\QVLMGR\\WORK.A", "ours", "new ");
  // The disk is changed first and the notice comes after, as in the program. The unmodified editor
  // takes its new name without a word; only the modified one brings a message, hence one code for
  // two renames.
  for (const char* extension : {".A", ".C"}) {
    const std::string from = std::string("WORK") + extension;
    const std::string to = std::string("MAIN") + extension;
    ASSERT_EQ(files.Rename(from, to), platform::DosError::None);
    NoticeFileRenamed(TProgram::deskTop, from, to);
  }
  EXPECT_EQ(clean->editor->fileName, "C:\\QVLMGR\\MAIN.C");
  EXPECT_EQ(changed->editor->fileName, "C:\\QVLMGR\\MAIN.A");
  EXPECT_EQ(changed->GetTitle(80), "C:\\QVLMGR\\MAIN.A");
  ASSERT_EQ(dialog.Codes(), std::vector<int>{edRenamedUnderEdit});
  EXPECT_EQ(dialog.requests[0].fileName, "C:\\QVLMGR\\WORK.A");
  EXPECT_EQ(dialog.requests[0].newName, "C:\\QVLMGR\\MAIN.A");

  // The rename must not pass for a file that has gone or changed: the save goes to the new name
  // with no question, and the old name is not created again.
  Command(cmSave);
  EXPECT_EQ(dialog.Codes(), std::vector<int>{edRenamedUnderEdit});
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\MAIN.A"), "new ours");
  EXPECT_FALSE(files.FileExists("C:\\QVLMGR\\WORK.A"));
}

TEST_F(FileChangeTest, DeletedFilesCloseUnmodifiedWindowsAndTellModifiedOnes) {
  TEditWindow* clean = Open("C:\\QVLMGR\\WORK.C", "config");
  TEditWindow* changed = Open("C:\\QVLMGR\\WORK.A", "ours", "new ");
  TEditWindow* other = Open("C:\\QVLMGR\\OTHER.A", "other");
  for (const char* name : {"WORK.A", "WORK.C"}) {
    ASSERT_EQ(files.Delete(name), platform::DosError::None);
    NoticeFileDeleted(TProgram::deskTop, name);
  }
  // The unmodified window closes with no question, as it has nothing to lose. `clean` may be gone
  // by now, so the test only looks for its address on the desktop.
  EXPECT_FALSE(TProgram::deskTop->Contains(clean));
  EXPECT_TRUE(TProgram::deskTop->Contains(other));
  ASSERT_TRUE(TProgram::deskTop->Contains(changed));
  ASSERT_EQ(dialog.Codes(), std::vector<int>{edDeletedUnderEdit});
  EXPECT_EQ(dialog.requests[0].fileName, "C:\\QVLMGR\\WORK.A");
  EXPECT_EQ(changed->editor->buffer().Text(), "new ours");

  // OTHER.A was opened last, so the save would go to the wrong window without this.
  changed->Select();
  dialog.answers = {cmCancel};
  Command(cmSave);
  EXPECT_EQ(dialog.Codes(), (std::vector<int>{edDeletedUnderEdit, edGoneFromDisk}));
  EXPECT_FALSE(files.FileExists("C:\\QVLMGR\\WORK.A"));
}

// Both windows show one file, opened under a full and a relative name. The notice must match each
// by the file meant and not stop at the first editor it finds.
TEST_F(FileChangeTest, EveryEditorOnTheFileFollows) {
  TEditWindow* first = Open("C:\\QVLMGR\\WORK.A", "ours");
  TEditWindow* second = OpenWindow("WORK.A");
  WriteBehindTheBack("C:\\QVLMGR\\WORK.A", "theirs");
  NoticeFileRewritten(TProgram::deskTop, "WORK.A");
  EXPECT_EQ(first->editor->buffer().Text(), "theirs");
  EXPECT_EQ(second->editor->buffer().Text(), "theirs");
}

}  // namespace
}  // namespace tv::testing
