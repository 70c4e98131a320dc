// The file editor: loading a DOS file into the buffer pool, saving with a backup and without
// losing the old file on a failure, "Save file as", and the question before a modified text
// is closed; on the fake file system and on a real temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/host_file_system.h"
#include "tv/testing/editor_test_fixture.h"

namespace tv::testing {
namespace {

// CR LF lines, a tab, a lone CR, code page 437 bytes and a last line without a line end.
const std::string kDosText = "REM  Standard\r\nSET A=\t1\rx\r\n\x80\xE1\xFE\r\nlast";

// Makes C:\QVLMGR and enters it, so the short names in the tests are resolved against that
// directory.
class FileEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_EQ(files.PutDirectory("C:\\QVLMGR"), platform::DosError::None);
    ASSERT_EQ(files.ChangeDirectory("C:\\QVLMGR"), platform::DosError::None);
  }
  // A visible editor window on `name`, or null when it was refused.
  TEditWindow* Open(std::string_view name) {
    TEditWindow* window = OpenWindow(name);
    // Loading happens as the window is made, and Valid reports whether it worked. A refused window
    // is destroyed here, so a test gets either a usable window or null.
    if (window->Valid(cmValid)) return window;
    Destroy(window);
    return nullptr;
  }
};

// The name is given in lower case and without a directory, yet the editor keeps the full name in
// capitals. The mixed line ends and high bytes of kDosText must come through unchanged.
TEST_F(FileEditorTest, LoadsTheFileByItsFullDosName) {
  files.PutFile("C:\\QVLMGR\\DEFAULT.A", kDosText);
  TEditWindow* window = Open("default.a");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->editor->fileName, "C:\\QVLMGR\\DEFAULT.A");
  EXPECT_EQ(window->editor->buffer().Text(), kDosText);
  EXPECT_FALSE(window->editor->Modified());
  EXPECT_EQ(window->GetTitle(80), "C:\\QVLMGR\\DEFAULT.A");
  EXPECT_NE(Row(0).find(" C:\\QVLMGR\\DEFAULT.A "), std::string::npos);
  EXPECT_TRUE(dialog.requests.empty());
}

TEST_F(FileEditorTest, AMissingFileGivesAnEmptyTextUnderItsName) {
  // The name is resolved against C:\QVLMGR, so ".." leads to the root. A missing file counts as a
  // new one and brings up no message.
  TEditWindow* window = Open("..\\NEW.TXT");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->editor->fileName, "C:\\NEW.TXT");
  EXPECT_EQ(window->editor->buffer().Length(), 0u);
  EXPECT_TRUE(dialog.requests.empty());
}

TEST_F(FileEditorTest, AFileThatCannotBeReadIsRefusedWithTheReadError) {
  // The file has to exist: a missing one would open as an empty text and never reach the read
  // error.
  files.PutFile("C:\\QVLMGR\\BAD.A", "x");
  files.FailOpens("C:\\QVLMGR\\BAD.A", 1, platform::DosError::AccessDenied);
  EXPECT_EQ(Open("BAD.A"), nullptr);
  // An assertion that stops the test, because the next line reads the first request.
  ASSERT_EQ(dialog.Codes(), std::vector<int>{edReadError});
  EXPECT_EQ(dialog.requests[0].fileName, "C:\\QVLMGR\\BAD.A");
}

TEST_F(FileEditorTest, AFileTooLargeForThePoolIsRefusedWithTheOutOfMemoryMessage) {
  // One byte more than the whole pool, the smallest file that can never fit.
  files.PutFile("C:\\QVLMGR\\BIG.A", std::string(kPoolBytes + 1, 'x'));
  EXPECT_EQ(Open("BIG.A"), nullptr);
  EXPECT_EQ(dialog.Codes(), std::vector<int>{edOutOfMemory});
  // The refused editor must give back whatever it took, or later files would find less room.
  EXPECT_EQ(EditorBufferPool->UsedBytes(), 0u);
}

TEST_F(FileEditorTest, SavingKeepsTheOldBytesInTheBackupAndWritesTheNewOnes) {
  files.PutFile("C:\\QVLMGR\\DEFAULT.A", kDosText);
  // A backup from an earlier save is replaced by the bytes the file had just before this one.
  files.PutFile("C:\\QVLMGR\\DEFAULT.BAK", "an older backup");
  TEditWindow* window = Open("DEFAULT.A");
  ASSERT_NE(window, nullptr);
  Type("X");
  EXPECT_TRUE(window->editor->Modified());
  Command(cmSave);
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\DEFAULT.A"), "X" + kDosText);
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\DEFAULT.BAK"), kDosText);
  EXPECT_FALSE(window->editor->Modified());
  EXPECT_TRUE(dialog.requests.empty());
}

// Save writes even when nothing was modified, and makes the backup too. Any conversion of the lone
// CR, the tab or the high bytes would show as a difference here.
TEST_F(FileEditorTest, AnUnchangedFileSavesByteForByte) {
  files.PutFile("C:\\QVLMGR\\DEFAULT.C", kDosText);
  TEditWindow* window = Open("DEFAULT.C");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->editor->Save());
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\DEFAULT.C"), kDosText);
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\DEFAULT.BAK"), kDosText);
}

TEST_F(FileEditorTest, WithoutBackupFilesNoBackupIsMade) {
  // Assigning the whole set of flags leaves the backup flag out.
  EditorFlags = efPromptOnReplace;
  files.PutFile("C:\\QVLMGR\\DEFAULT.A", "old");
  TEditWindow* window = Open("DEFAULT.A");
  ASSERT_NE(window, nullptr);
  Type("new ");
  ASSERT_TRUE(window->editor->Save());
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\DEFAULT.A"), "new old");
  EXPECT_FALSE(files.FileExists("C:\\QVLMGR\\DEFAULT.BAK"));
}

TEST_F(FileEditorTest, AFailedWriteLeavesTheFileAndTheBackupAsTheyWere) {
  files.PutFile("C:\\QVLMGR\\DEFAULT.A", "old text");
  files.PutFile("C:\\QVLMGR\\DEFAULT.BAK", "old backup");
  TEditWindow* window = Open("DEFAULT.A");
  ASSERT_NE(window, nullptr);
  Type(std::string(100, 'y'));
  // The new text needs 108 bytes and only 10 are left, so the disk fills up while it is being
  // written. The limit is set after loading and typing, so that it affects the save alone.
  files.SetDiskSpaceLimit(files.UsedBytes() + 10);
  EXPECT_FALSE(window->editor->Save());
  ASSERT_EQ(dialog.Codes(), std::vector<int>{edWriteError});
  EXPECT_EQ(dialog.requests[0].fileName, "C:\\QVLMGR\\DEFAULT.A");
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\DEFAULT.A"), "old text");
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\DEFAULT.BAK"), "old backup");
  EXPECT_TRUE(window->editor->Modified());
  // Just the file and its backup: a partly written temporary file must not be left behind.
  EXPECT_EQ(files.ListDirectory("C:\\QVLMGR")->size(), 2u);
}

TEST_F(FileEditorTest, AFailedReplacementLeavesTheOldFile) {
  files.PutFile("C:\\QVLMGR\\DEFAULT.A", "old text");
  TEditWindow* window = Open("DEFAULT.A");
  ASSERT_NE(window, nullptr);
  Type("new ");
  // The backup's copy and the file's own replacement.
  files.FailReplaces(2, platform::DosError::AccessDenied);
  EXPECT_FALSE(window->editor->Save());
  EXPECT_EQ(dialog.Codes(), std::vector<int>{edWriteError});
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\DEFAULT.A"), "old text");
  // The text must still count as modified, or closing the window would drop it without a question.
  EXPECT_TRUE(window->editor->Modified());
}

// A save stopped after any one of its changes, as a machine that stops there leaves the
// disk: the file is always there under its name, with the old text or the new, and a
// backup holds the old text.
TEST_F(FileEditorTest, ASaveStoppedAtAnyPointLeavesTheFileUnderItsName) {
  // Put back with the same stamp each time, so the editor finds the file as it saw it.
  constexpr platform::DosStamp kStamp{0x2A21, 0x6000};
  files.PutFile("C:\\QVLMGR\\DEFAULT.A", "old text", platform::kAttrArchive, kStamp);
  TEditWindow* window = Open("DEFAULT.A");
  ASSERT_NE(window, nullptr);
  Type("new ");
  bool completed = false;
  // Each round lets the save make one more change than the round before, starting with none. The
  // loop ends with the first save that is not stopped. The bound of 100 keeps a save that never
  // completes from looping without end, and the check after the loop reports that case.
  for (int stop = 0; !completed && stop < 100; ++stop) {
    // Changes have to be possible again before the directory can be cleared and the old file put
    // back.
    files.Resume();
    // A copy of the listing, because the deletions below change the directory.
    const std::vector<platform::FileInfo> entries = *files.ListDirectory("C:\\QVLMGR");
    for (const platform::FileInfo& entry : entries) files.Delete("C:\\QVLMGR\\" + entry.name);
    files.PutFile("C:\\QVLMGR\\DEFAULT.A", "old text", platform::kAttrArchive, kStamp);
    files.StopAfterChanges(stop);
    // The same editor is used in each round. Its text stays "new old text", and Save writes it
    // even after an earlier round has succeeded.
    const bool saved = window->editor->Save();
    completed = !files.stopped();
    const std::optional<std::string> text = files.Contents("C:\\QVLMGR\\DEFAULT.A");
    ASSERT_TRUE(text == "old text" || text == "new old text") << "stopped after " << stop;
    // The result must agree with the disk: true exactly when the new text is found under the
    // file's name.
    EXPECT_EQ(saved, text == "new old text") << "stopped after " << stop;
    // An early stop may leave no backup yet, but one that exists must be whole.
    if (files.FileExists("C:\\QVLMGR\\DEFAULT.BAK")) {
      EXPECT_EQ(files.Contents("C:\\QVLMGR\\DEFAULT.BAK"), "old text") << stop;
    }
  }
  EXPECT_TRUE(completed);
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\DEFAULT.BAK"), "old text");
}

// The file can be read, so the window opens and only the save is refused. It is refused with the
// create error and before a backup is made.
TEST_F(FileEditorTest, AReadOnlyFileCannotBeCreatedAnew) {
  files.PutFile("C:\\QVLMGR\\DEFAULT.A", "old", platform::kAttrReadOnly);
  TEditWindow* window = Open("DEFAULT.A");
  ASSERT_NE(window, nullptr);
  Type("new ");
  EXPECT_FALSE(window->editor->Save());
  EXPECT_EQ(dialog.Codes(), std::vector<int>{edCreateError});
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\DEFAULT.A"), "old");
  EXPECT_FALSE(files.FileExists("C:\\QVLMGR\\DEFAULT.BAK"));
}

TEST_F(FileEditorTest, SaveAsTakesTheChosenNameAndCancelKeepsTheText) {
  TEditWindow* window = Open("");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle(80), "Untitled");
  Type("hello");
  // A text without a name cannot simply be saved, so cmSave asks for one. No answer is set yet,
  // which acts as a cancel, and the text stays modified.
  Command(cmSave);
  EXPECT_EQ(dialog.Codes(), std::vector<int>{edSaveAs});
  EXPECT_EQ(dialog.requests[0].fileName, "");
  EXPECT_TRUE(window->editor->Modified());

  dialog.saveAsName = "NOTES.TXT";
  Command(cmSaveAs);
  // The chosen name is resolved against the current directory like any other, and the editor goes
  // on under the full name.
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\NOTES.TXT"), "hello");
  EXPECT_EQ(window->GetTitle(80), "C:\\QVLMGR\\NOTES.TXT");
  EXPECT_FALSE(window->editor->Modified());

  // The next "Save file as" starts from the current name.
  dialog.saveAsName.reset();
  Command(cmSaveAs);
  EXPECT_EQ(dialog.requests.back().fileName, "C:\\QVLMGR\\NOTES.TXT");
  // A cancelled question leaves the name as it was.
  EXPECT_EQ(window->editor->fileName, "C:\\QVLMGR\\NOTES.TXT");
}

// One way of closing a window. The answers are used up in the order of the questions, and
// wantCodes lists the questions expected. An empty wantFile means that no file is compared.
struct CloseCase {
  const char* name;
  bool modified;
  bool untitled;
  std::vector<uint16_t> answers;
  std::vector<int> wantCodes;
  bool wantClosed;
  std::optional<std::string> wantFile;
};

void PrintTo(const CloseCase& c, std::ostream* out) {
  *out << c.name;
}

class FileEditorCloseTest : public FileEditorTest,
                            public ::testing::WithParamInterface<CloseCase> {};

TEST_P(FileEditorCloseTest, AsksBeforeAModifiedTextIsClosed) {
  const CloseCase& c = GetParam();
  files.PutFile("C:\\QVLMGR\\DEFAULT.A", "old");
  TEditWindow* window = Open(c.untitled ? "" : "DEFAULT.A");
  ASSERT_NE(window, nullptr);
  if (c.modified) Type("new ");
  dialog.answers.assign(c.answers.begin(), c.answers.end());
  // Set in every case but used only when a name is asked for. An untitled text is therefore looked
  // for in OTHER.A and a named one in DEFAULT.A.
  dialog.saveAsName = "OTHER.A";
  Command(cmClose);
  EXPECT_EQ(dialog.Codes(), c.wantCodes);
  // After a successful close the window may be gone, so only the pointer is compared. It is used
  // as an object only where the window was to stay open.
  EXPECT_EQ(TProgram::deskTop->Contains(window), !c.wantClosed);
  if (c.wantFile) {
    EXPECT_EQ(files.Contents(c.untitled ? "C:\\QVLMGR\\OTHER.A" : "C:\\QVLMGR\\DEFAULT.A"),
              *c.wantFile);
  }
  if (!c.wantClosed) {
    EXPECT_TRUE(window->editor->Modified());
    EXPECT_EQ(window->editor->buffer().Text(), c.untitled ? "new " : "new old");
  }
}

// Yes on an untitled text leads to two questions, first whether to save and then under which name,
// and "new " ends up in OTHER.A. Cancel stops at the first question and the window stays.
INSTANTIATE_TEST_SUITE_P(
    Answers, FileEditorCloseTest,
    ::testing::Values(
        CloseCase{"UnmodifiedClosesWithoutAsking", false, false, {}, {}, true, "old"},
        CloseCase{"YesSavesAndCloses", true, false, {cmYes}, {edSaveModify}, true, "new old"},
        CloseCase{"NoClosesWithoutSaving", true, false, {cmNo}, {edSaveModify}, true, "old"},
        CloseCase{"CancelKeepsItOpen", true, false, {cmCancel}, {edSaveModify}, false, "old"},
        CloseCase{"UntitledYesAsksForAName",
                  true,
                  true,
                  {cmYes},
                  {edSaveUntitled, edSaveAs},
                  true,
                  "new "},
        CloseCase{"UntitledCancelKeepsItOpen",
                  true,
                  true,
                  {cmCancel},
                  {edSaveUntitled},
                  false,
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer is yes, but the read-only file refuses the save. The close has to be given up then,
// because the window holds the only copy of the new text.
TEST_F(FileEditorTest, AFailedSaveOnCloseKeepsTheWindowOpen) {
  files.PutFile("C:\\QVLMGR\\DEFAULT.A", "old", platform::kAttrReadOnly);
  TEditWindow* window = Open("DEFAULT.A");
  ASSERT_NE(window, nullptr);
  Type("new ");
  dialog.answers = {cmYes};
  Command(cmClose);
  EXPECT_EQ(dialog.Codes(), (std::vector<int>{edSaveModify, edCreateError}));
  EXPECT_TRUE(TProgram::deskTop->Contains(window));
}

TEST_F(FileEditorTest, QuittingAsksForEveryModifiedText) {
  files.PutFile("C:\\QVLMGR\\A.A", "a");
  files.PutFile("C:\\QVLMGR\\B.A", "b");
  ASSERT_NE(Open("A.A"), nullptr);
  Type("1");
  ASSERT_NE(Open("B.A"), nullptr);
  Type("2");
  // The window in front is asked first. Yes therefore goes to B.A, which was opened last and
  // becomes "2b", and No goes to A.A, which keeps "a".
  dialog.answers = {cmYes, cmNo};
  EXPECT_TRUE(TProgram::application->Valid(cmQuit));
  EXPECT_EQ(dialog.Codes(), (std::vector<int>{edSaveModify, edSaveModify}));
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\B.A"), "2b");
  EXPECT_EQ(files.Contents("C:\\QVLMGR\\A.A"), "a");
}

// Only a dot in the last part of the path begins an extension. The one in "DIR.X" belongs to the
// directory, so "README" gets ".BAK" added. A drive letter without a backslash is kept as well.
TEST(BackupFileName, ReplacesTheExtension) {
  EXPECT_EQ(BackupFileName("C:\\QVLMGR\\DEFAULT.A"), "C:\\QVLMGR\\DEFAULT.BAK");
  EXPECT_EQ(BackupFileName("C:\\DIR.X\\README"), "C:\\DIR.X\\README.BAK");
  EXPECT_EQ(BackupFileName("A:X.TXT"), "A:X.BAK");
}

// The same on the host's file system, in a fresh temporary directory mapped as drive C.
class HostFileEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // mkdtemp writes the name it chose over the X's, so it needs a buffer it may change, and the
    // path is taken from that buffer afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "qvl-editor-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    host_ = std::make_unique<platform::HostFileSystem>(
        std::map<char, std::string>{{'C', root_.string()}}, root_.string());
    // Set after the base class's own set-up, so that editors opened from here on work on the
    // host's files.
    EditorFileSystem = host_.get();
  }
  void TearDown() override {
    // The base class cleans up first, while the file system that EditorFileSystem points to still
    // exists.
    EditorTest::TearDown();
    host_.reset();
    // With an error code remove_all does not throw, so leftovers cannot turn a passed test into a
    // failed one.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  void Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps CR LF as it is on hosts that translate line ends. The stream is a
    // temporary and closes at the end of the statement, so the bytes are written before an editor
    // opens the file.
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string.
  std::string Read(const std::string& name) {
    std::ifstream in(root_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  size_t Entries() {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(root_),
                                             std::filesystem::directory_iterator()));
  }

  std::filesystem::path root_;
  std::unique_ptr<platform::HostFileSystem> host_;
};

TEST_F(HostFileEditorTest, SavesWithABackupAndKeepsUnchangedBytes) {
  Write("DEFAULT.A", kDosText);
  TEditWindow* window = OpenWindow("DEFAULT.A");
  ASSERT_TRUE(window->Valid(cmValid));
  ASSERT_TRUE(window->editor->Save());
  EXPECT_EQ(Read("DEFAULT.A"), kDosText);
  EXPECT_EQ(Read("DEFAULT.BAK"), kDosText);

  Keys({kbCtrlPgDn});
  // Enter at the end of "last" adds a CR LF and no indent. The second save then backs up what the
  // first one wrote, which is again kDosText.
  Type("\r");
  ASSERT_TRUE(window->editor->Save());
  EXPECT_EQ(Read("DEFAULT.A"), kDosText + "\r\n");
  EXPECT_EQ(Read("DEFAULT.BAK"), kDosText);
  EXPECT_EQ(Entries(), 2u);
  EXPECT_TRUE(dialog.requests.empty());
}

// On a host that tells capitals from small letters, saving as NOTES.TXT would leave a second file
// beside notes.txt. The count of two allows just the file and its backup.
TEST_F(HostFileEditorTest, KeepsTheSpellingOfAnExistingFileName) {
  Write("notes.txt", "old");
  TEditWindow* window = OpenWindow("NOTES.TXT");
  ASSERT_TRUE(window->Valid(cmValid));
  Type("new ");
  ASSERT_TRUE(window->editor->Save());
  EXPECT_EQ(Read("notes.txt"), "new old");
  EXPECT_EQ(Entries(), 2u);
}

}  // namespace
}  // namespace tv::testing
