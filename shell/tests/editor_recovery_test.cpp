// The texts kept when the program is ended from outside: the recovery file names, the index,
// writing the modified editors' texts, and the offer at the next start with what each answer
// does to the kept file.
#include "shell/editor_recovery.h"

#include <gtest/gtest.h>

#include "shell/editor_windows.h"
#include "shell/recovered_edit_window.h"
#include "shell/recovery_index.h"
#include "shell/tests/shell_test_support.h"
#include "tv/editor/editor.h"
#include "tv/editor/indicator.h"
#include "tv/views/desktop.h"

namespace qvl::testing {
namespace {

using namespace tv;

constexpr std::string_view kKeptConfig = "C:\\QVLMGR\\DEFAULT.$C";
// One entry of the index: the file holding the kept text, then the file it was edited from, each
// line ended by CR LF.
constexpr std::string_view kIndexOfKeptConfig =
    "C:\\QVLMGR\\DEFAULT.$C\r\nC:\\QVLMGR\\DEFAULT.C\r\n";

// Tests either call StartWithAKeptText to go through the offer at start-up, or call MakeApp and
// Edit to produce the unsaved texts themselves.
class KeptTextTest : public ShellTest {
 protected:
  // The editor buffers and the EditorDialog handler are global and outlive a test. They are reset
  // after the base class has finished, so the next test starts with the default handler.
  void TearDown() override {
    ShellTest::TearDown();
    ReleaseEditorBuffers();
    EditorDialog = DefEditorDialog;
  }
  // The program started on a drive with DEFAULT.C's text kept from an ended run; `answer` is
  // pressed once the question about it waits, then `next` once a message after it waits.
  void StartWithAKeptText(KeyCode answer, std::vector<KeyCode> next = {}) {
    // Everything is laid out before Init, because the question is asked during start-up. The kept
    // file has to exist as well as the index, since an entry whose file is missing is dropped on
    // reading.
    files().PutFile(kKeptConfig, "REM kept\r\n");
    files().PutFile(kRecoveryIndexFile, kIndexOfKeptConfig);
    NewApp();
    CloseStartUpSelection();
    // The screen is saved before the answer is pressed, so `question` holds the question itself
    // and not what follows it.
    WhenIdle([this] { question = ScreenText(); }, {answer});
    if (!next.empty()) WhenIdle([this] { message = ScreenText(); }, std::move(next));
    app->Init();
  }
  // Inserts at the cursor, which is at the start of a newly opened file, so the typed text comes
  // before the old contents. With empty `typed` the editor stays unmodified. Gives nullptr when no
  // window could be opened.
  TEditWindow* Edit(std::string_view name, std::string_view typed) {
    TEditWindow* window = OpenEditorWindow(name, true);
    if (window != nullptr && !typed.empty()) window->editor->InsertText(typed, false);
    return window;
  }
  // The cast picks out windows opened from a kept text and passes over ordinary editor windows.
  // nullptr means that none is open.
  TRecoveredEditWindow* RecoveredWindow() {
    for (TView* view : TProgram::deskTop->SubViews()) {
      if (auto* window = dynamic_cast<TRecoveredEditWindow*>(view)) return window;
    }
    return nullptr;
  }
  std::string Text(std::string_view name) { return files().Contents(name).value_or("<none>"); }

  std::string question;
  std::string message;
};

TEST(RecoveryNameTest, TakesTheExtensionsFirstTwoLettersThenADigit) {
  struct Case {
    std::string_view edited;
    std::string_view first;
  };
  for (const Case& c : {Case{"C:\\QVLMGR\\DEFAULT.C", "C:\\QVLMGR\\DEFAULT.$C"},
                        Case{"C:\\AUTOEXEC.BAT", "C:\\AUTOEXEC.$BA"},
                        Case{"C:\\DOS.X\\README", "C:\\DOS.X\\README.$"}}) {
    const std::vector<std::string> names = RecoveryNameCandidates(c.edited);
    ASSERT_EQ(names.size(), 10u) << c.edited;
    EXPECT_EQ(names.front(), c.first);
    // The last dot in `first` is the one before the dollar sign, so cutting there leaves the name
    // without its extension: README.$ becomes README.$1.
    EXPECT_EQ(names[1], std::string(c.first.substr(0, c.first.rfind('.'))) + ".$1");
    EXPECT_EQ(names.back(), std::string(c.first.substr(0, c.first.rfind('.'))) + ".$9");
  }
}

// DEFAULT.$C is taken by a file and DEFAULT.$1 by another text in the list passed in, which leaves
// .$2. The listed name is in lower case on purpose, as names must match whatever their case.
TEST_F(KeptTextTest, AFreeRecoveryNameIsOneNoFileAndNoOtherTextHas) {
  files().PutFile(kKeptConfig, "earlier\r\n");
  EXPECT_EQ(FreeRecoveryName(files(), "C:\\QVLMGR\\DEFAULT.C", {"C:\\QVLMGR\\default.$1"}),
            "C:\\QVLMGR\\DEFAULT.$2");
  for (const std::string& name : RecoveryNameCandidates("C:\\QVLMGR\\DEFAULT.C")) {
    files().PutFile(name, "taken");
  }
  // With all ten candidates present there is no free name, and the empty string says so; callers
  // have to check for it.
  EXPECT_EQ(FreeRecoveryName(files(), "C:\\QVLMGR\\DEFAULT.C", {}), "");
}

// Writing stores the entries as given, even the one for GONE.$A; the check for a missing file is
// made on reading.
TEST_F(KeptTextTest, TheIndexHasTwoLinesATextAndDropsTextsWhoseFileHasGone) {
  files().PutFile("C:\\QVLMGR\\DEFAULT.$A", "a");
  files().PutFile(kKeptConfig, "c");
  const std::vector<RecoveryEntry> entries{{"C:\\QVLMGR\\DEFAULT.$A", "C:\\QVLMGR\\DEFAULT.A"},
                                           {"C:\\QVLMGR\\GONE.$A", "C:\\QVLMGR\\GONE.A"},
                                           {std::string(kKeptConfig), "C:\\QVLMGR\\DEFAULT.C"}};
  ASSERT_EQ(WriteRecoveryIndex(files(), entries), platform::DosError::None);
  EXPECT_EQ(Text(kRecoveryIndexFile),
            "C:\\QVLMGR\\DEFAULT.$A\r\nC:\\QVLMGR\\DEFAULT.A\r\n"
            "C:\\QVLMGR\\GONE.$A\r\nC:\\QVLMGR\\GONE.A\r\n" +
                std::string(kIndexOfKeptConfig));
  EXPECT_EQ(ReadRecoveryIndex(files()), (std::vector<RecoveryEntry>{entries[0], entries[2]}));

  // A last entry cut short is left out.
  files().PutFile(kRecoveryIndexFile, std::string(kIndexOfKeptConfig) + "C:\\QVLMGR\\DEFAULT.$A");
  // DEFAULT.$A does exist, so its entry is dropped only because the second line, naming the edited
  // file, is missing.
  EXPECT_EQ(ReadRecoveryIndex(files()), (std::vector<RecoveryEntry>{entries[2]}));

  // Deletes the kept text together with its entry. No complete entry is left after that, so the
  // index file goes too instead of staying behind empty.
  ForgetRecovery(files(), kKeptConfig);
  EXPECT_FALSE(files().FileExists(kKeptConfig));
  EXPECT_FALSE(files().FileExists(kRecoveryIndexFile));
}

// The earlier text of DEFAULT.C stays where it is; the new one goes beside it. The unmodified
// editor and the clipboard keep nothing.
TEST_F(KeptTextTest, KeepsEachModifiedTextBesideItsFileAndNeverOverAnExistingFile) {
  MakeApp();
  files().PutFile(kKeptConfig, "earlier\r\n");
  files().PutFile(kRecoveryIndexFile, kIndexOfKeptConfig);
  // Read before the editors open, to build the expected kept texts and to show afterwards that the
  // files themselves were not written.
  const std::string config = Text(kDefaultConfig);
  const std::string autoexec = Text(kDefaultAutoexec);
  ASSERT_NE(Edit("DEFAULT.C", "BREAK=ON\r\n"), nullptr);
  ASSERT_NE(Edit("DEFAULT.A", "REM new\r\n"), nullptr);
  ASSERT_NE(Edit("GENERIC.A", ""), nullptr);
  Clipboard->InsertText("clipped", false);

  // The result lists the texts that could not be kept, so empty means success.
  EXPECT_TRUE(KeepModifiedTexts(files()).empty());

  EXPECT_EQ(Text("C:\\QVLMGR\\DEFAULT.$1"), "BREAK=ON\r\n" + config);
  EXPECT_EQ(Text("C:\\QVLMGR\\DEFAULT.$A"), "REM new\r\n" + autoexec);
  EXPECT_EQ(Text(kKeptConfig), "earlier\r\n");
  EXPECT_EQ(Text(kDefaultConfig), config);
  EXPECT_EQ(Text(kDefaultAutoexec), autoexec);
  EXPECT_FALSE(files().FileExists("C:\\QVLMGR\\GENERIC.$A"));
  // The old entry stays first and the new ones are added after it. DEFAULT.A comes before
  // DEFAULT.C, the front-to-back order of their windows, since it was opened later.
  EXPECT_EQ(Text(kRecoveryIndexFile), std::string(kIndexOfKeptConfig) +
                                          "C:\\QVLMGR\\DEFAULT.$A\r\nC:\\QVLMGR\\DEFAULT.A\r\n"
                                          "C:\\QVLMGR\\DEFAULT.$1\r\nC:\\QVLMGR\\DEFAULT.C\r\n");
}

// The editor opens although the directory does not exist; only writing the recovery file beside
// the edited one fails. With nothing kept, no index may be written either.
TEST_F(KeptTextTest, ATextThatCannotBeKeptIsNamedWithTheReason) {
  MakeApp();
  ASSERT_NE(Edit("C:\\NOWHERE\\NOTES.TXT", "lost\r\n"), nullptr);
  const std::vector<TextNotKept> lost = KeepModifiedTexts(files());
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(TextNotKeptLine(lost.front()),
            "The unsaved changes to C:\\NOWHERE\\NOTES.TXT could not be kept: Path not found.");
  EXPECT_FALSE(files().FileExists(kRecoveryIndexFile));
}

// `opened` says whether the answer leaves a recovered window on the desktop, `kept` whether the
// kept file and its index entry are still there afterwards.
struct OfferCase {
  const char* answer;
  KeyCode key;
  bool opened;
  bool kept;
};

class KeptTextOfferTest : public KeptTextTest, public ::testing::WithParamInterface<OfferCase> {};

// Yes opens the text and keeps the file until the text is dealt with; No deletes it; Cancel
// keeps it for the next start. The edited file itself is never written.
TEST_P(KeptTextOfferTest, EachAnswerDoesWhatTheQuestionSays) {
  const std::string config = Text(kDefaultConfig);
  StartWithAKeptText(GetParam().key);
  EXPECT_NE(question.find("The Program Was Ended With Unsaved Changes To"), std::string::npos);
  EXPECT_NE(question.find("C:\\QVLMGR\\DEFAULT.C"), std::string::npos);
  EXPECT_NE(question.find("They Were Kept In C:\\QVLMGR\\DEFAULT.$C."), std::string::npos);
  EXPECT_NE(question.find("No: Delete DEFAULT.$C Now."), std::string::npos) << question;

  TRecoveredEditWindow* window = RecoveredWindow();
  // Compares only whether there is a window, so No and Cancel pass with nullptr and skip the block
  // below.
  ASSERT_EQ(window != nullptr, GetParam().opened);
  if (window != nullptr) {
    // The editor carries the name of the edited file, not of the recovery file, so saving goes to
    // DEFAULT.C. It counts as modified from the start, since its text is not yet in that file;
    // closing it therefore asks first.
    EXPECT_EQ(window->editor->fileName, kDefaultConfig);
    EXPECT_EQ(window->editor->buffer().Text(), "REM kept\r\n");
    EXPECT_TRUE(window->editor->Modified());
    EXPECT_TRUE(window->editor->indicator->modified);
    EXPECT_EQ(window->recoveryFile(), kKeptConfig);
  }
  EXPECT_EQ(files().FileExists(kKeptConfig), GetParam().kept);
  // This was the only entry, so after No the index is expected to be gone, not empty.
  EXPECT_EQ(Text(kRecoveryIndexFile), GetParam().kept ? kIndexOfKeptConfig : "<none>");
  EXPECT_EQ(Text(kDefaultConfig), config);
}

INSTANTIATE_TEST_SUITE_P(Answers, KeptTextOfferTest,
                         ::testing::Values(OfferCase{"Yes", kbEnter, true, true},
                                           OfferCase{"No", 'n', false, false},
                                           OfferCase{"Cancel", kbEsc, false, true}),
                         [](const auto& info) { return info.param.answer; });

// Saving replaces the file with the kept text and moves the previous contents to DEFAULT.BAK. The
// kept file has then done its work and goes along with the index.
TEST_F(KeptTextTest, SavingTheOpenedTextPutsItInTheFileAndLetsTheKeptFileGo) {
  const std::string config = Text(kDefaultConfig);
  StartWithAKeptText(kbEnter);
  ASSERT_NE(RecoveredWindow(), nullptr);
  // The command is queued from an idle moment, so the running program handles it as it would one
  // from a menu.
  WhenIdle([this] {
    TEvent save = TEvent::Command(cmSave);
    app->PutEvent(save);
  });
  RunScript();
  EXPECT_EQ(Text(kDefaultConfig), "REM kept\r\n");
  EXPECT_EQ(Text("C:\\QVLMGR\\DEFAULT.BAK"), config);
  EXPECT_FALSE(files().FileExists(kKeptConfig));
  EXPECT_FALSE(files().FileExists(kRecoveryIndexFile));
}

TEST_F(KeptTextTest, ClosingTheOpenedTextUnsavedLetsTheKeptFileGoAndLeavesTheFile) {
  const std::string config = Text(kDefaultConfig);
  StartWithAKeptText(kbEnter);
  ASSERT_NE(RecoveredWindow(), nullptr);
  // Alt-F3 closes the window, which asks about the unsaved text. The second wait overwrites
  // `question`, so the check below sees this question and not the one from start-up.
  WhenIdle([this] { terminal->PushKey(kbAltF3); }, {});
  WhenIdle([this] { question = ScreenText(); }, {'n'});
  RunScript();
  EXPECT_NE(question.find("C:\\QVLMGR\\DEFAULT.C has been"), std::string::npos) << question;
  EXPECT_EQ(RecoveredWindow(), nullptr);
  EXPECT_EQ(Text(kDefaultConfig), config);
  EXPECT_FALSE(files().FileExists(kKeptConfig));
  EXPECT_FALSE(files().FileExists(kRecoveryIndexFile));
}

// The open failure is set before start-up so that it hits the read that follows the Yes answer.
// The second Enter closes the error message. Neither the kept file nor its entry may go, or the
// text would be lost.
TEST_F(KeptTextTest, AKeptTextThatCannotBeReadIsReportedAndStaysForTheNextStart) {
  files().FailOpens(kKeptConfig, 1, platform::DosError::AccessDenied);
  StartWithAKeptText(kbEnter, {kbEnter});
  EXPECT_NE(message.find("Error reading file"), std::string::npos) << message;
  EXPECT_EQ(RecoveredWindow(), nullptr);
  EXPECT_TRUE(files().FileExists(kKeptConfig));
  EXPECT_EQ(Text(kRecoveryIndexFile), kIndexOfKeptConfig);
}

// Ended again while the kept text is open: the text goes back into its own recovery file.
TEST_F(KeptTextTest, AnOpenedTextEndedAgainGoesBackToItsOwnFile) {
  StartWithAKeptText(kbEnter);
  TRecoveredEditWindow* window = RecoveredWindow();
  ASSERT_NE(window, nullptr);
  // Moves the cursor to the end so that the new line follows the kept text; InsertText writes at
  // the cursor.
  window->editor->SetCurPtr(window->editor->buffer().Length(), false);
  window->editor->InsertText("REM more\r\n", false);
  // An open recovered window already has its own recovery file, so this file is rewritten in
  // place. Choosing a free name instead would give DEFAULT.$1 and leave two versions of the same
  // text.
  EXPECT_TRUE(KeepModifiedTexts(files()).empty());
  EXPECT_EQ(Text(kKeptConfig), "REM kept\r\nREM more\r\n");
  EXPECT_FALSE(files().FileExists("C:\\QVLMGR\\DEFAULT.$1"));
  // The entry is reused as well: a second one for the same text would bring up its question twice
  // at the next start.
  EXPECT_EQ(Text(kRecoveryIndexFile), kIndexOfKeptConfig);
}

}  // namespace
}  // namespace qvl::testing
