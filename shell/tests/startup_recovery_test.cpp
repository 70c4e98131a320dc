// Start-up after a run that was stopped: a journal left behind completed before the state
// record is read, and the user told once; a damaged journal set aside; stale temporary
// files removed from the program's directory and the boot drives' roots only; and a second
// QVLMGR on the same program directory refused.
#include "shell/startup_recovery.h"

#include <gtest/gtest.h>

#include "config/change_journal.h"
#include "shell/program_entry.h"
#include "shell/startup.h"
#include "shell/tests/shell_test_support.h"

namespace qvl::testing {
namespace {

using Kind = JournalStep::Kind;

constexpr platform::DosStamp kGenericStamp{0x2A22, 0x6000};
constexpr std::string_view kGenericAutoexec = "REM  Generic - AUTOEXEC.BAT\r\nPATH C:\\DOS\r\n";
constexpr std::string_view kGenericConfig = "REM  Generic - CONFIG.SYS\r\nFILES=20\r\n";

class StartUpRecoveryTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    files().PutFile("C:\\QVLMGR\\GENERIC.A", kGenericAutoexec, platform::kAttrArchive,
                    kGenericStamp);
    files().PutFile("C:\\QVLMGR\\GENERIC.C", kGenericConfig, platform::kAttrArchive, kGenericStamp);
  }
  // Start-up, looking at the screen the first time the program waits (and pressing Enter
  // there) before the start-up selection is closed.
  std::string StartLookingOnce() {
    NewApp();
    std::string screen;
    WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
    CloseStartUpSelection();
    app->Init();
    return screen;
  }
  void PutJournal(const ChangeJournal& journal) {
    ASSERT_EQ(files().PutFile(kJournalFile, EncodeJournal(journal)), platform::DosError::None);
  }
  int Bells() const {
    const std::string& output = fake.console.output();
    return static_cast<int>(std::count(output.begin(), output.end(), '\a'));
  }
};

// A load stopped after the new AUTOEXEC.BAT took its place: CONFIG.SYS and the record are
// still staged, and the record's change counts before start-up reads it.
TEST_F(StartUpRecoveryTest, AStoppedLoadIsCompletedBeforeTheStateRecordIsRead) {
  PutRecord(kStateRecordFile, DefaultConfigState());
  TConfigState loaded = DefaultConfigState();
  loaded.SetCopiedDescription("Generic");
  loaded.SetAutoexecCopy("GENERIC.A");
  loaded.SetConfigCopy("GENERIC.C");
  PutRecord("C:\\QVLMGR\\QV000102.TMP", loaded);
  ASSERT_EQ(CopyFile(files(), "C:\\QVLMGR\\GENERIC.A", kRootAutoexec), platform::DosError::None);
  ASSERT_EQ(CopyFile(files(), "C:\\QVLMGR\\GENERIC.C", "C:\\QV000101.TMP"),
            platform::DosError::None);
  PutJournal({ChangePurpose::Load,
              "Generic",
              {{Kind::Replace, "C:\\QV000100.TMP", kRootAutoexec.data(), "GENERIC.A"},
               {Kind::Replace, "C:\\QV000101.TMP", kRootConfigSys.data(), "GENERIC.C"},
               {Kind::Replace, "C:\\QVLMGR\\QV000102.TMP", "QVLMGR.CFG", ""}}});

  const std::string screen = StartLookingOnce();
  EXPECT_NE(screen.find("QVLMGR Was Stopped While Loading"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Generic"), std::string::npos) << screen;
  EXPECT_NE(screen.find("The Load Has Been Completed."), std::string::npos) << screen;
  EXPECT_EQ(Bells(), 0);
  EXPECT_EQ(files().Contents(kRootAutoexec), kGenericAutoexec);
  EXPECT_EQ(files().Contents(kRootConfigSys), kGenericConfig);
  EXPECT_TRUE(FilesMatch(files(), kRootConfigSys, "C:\\QVLMGR\\GENERIC.C"));
  std::unique_ptr<TConfigState> state = ReadRecord<TConfigState>(kStateRecordFile);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->CopiedDescription(), "Generic");
  EXPECT_EQ(state->ActiveDescription(), "Generic");
  EXPECT_EQ(state->ConfigCopy(), "GENERIC.C");
  EXPECT_FALSE(FileExists(files(), kJournalFile));

  // Told once: the next start goes straight to the start-up selection.
  EXPECT_NE(StartLookingOnce().find("Available Configurations"), std::string::npos);
}

TEST_F(StartUpRecoveryTest, ADamagedJournalIsKeptAsideAndReported) {
  files().PutFile(kJournalFile, "QVLMGR JOURNAL 1\r\nLOAD X\r\n");
  const std::string screen = StartLookingOnce();
  EXPECT_NE(screen.find("QVLMGR.JNL Is Damaged."), std::string::npos) << screen;
  EXPECT_NE(screen.find("It Was Kept As QVLMGR.JN0."), std::string::npos) << screen;
  EXPECT_EQ(Bells(), 1);
  EXPECT_EQ(files().Contents("C:\\QVLMGR\\QVLMGR.JN0"), "QVLMGR JOURNAL 1\r\nLOAD X\r\n");
  EXPECT_FALSE(FileExists(files(), kJournalFile));
}

TEST_F(StartUpRecoveryTest, AChangeThatCannotBeCompletedIsReportedAndKeptForTheNextStart) {
  files().PutFile("C:\\QV000100.TMP", std::string(kGenericAutoexec));
  files().SetAttribute(kRootAutoexec, platform::kAttrReadOnly);
  PutJournal({ChangePurpose::Load,
              "Generic",
              {{Kind::Replace, "C:\\QV000100.TMP", kRootAutoexec.data(), "GENERIC.A"}}});
  const std::string screen = StartLookingOnce();
  EXPECT_NE(screen.find("Could Not Be Completed:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Cannot Write C:\\AUTOEXEC.BAT"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Access denied."), std::string::npos) << screen;
  EXPECT_TRUE(FileExists(files(), kJournalFile));
  EXPECT_TRUE(FileExists(files(), "C:\\QV000100.TMP"));  // still needed
}

TEST_F(StartUpRecoveryTest, StaleTemporariesGoFromTheProgramsDirectoryAndTheRootsOnly) {
  fake.files.AddDrive('D');
  TSetupRecord setup = DefaultSetupRecord();
  setup.SetBootDrive2("D:");
  PutRecord(kSetupRecordFile, setup);
  const char* stale[] = {"C:\\QVLMGR\\QV00A3F1.TMP", "C:\\QVLMGR\\qv000001.tmp", "C:\\QV123456.TMP",
                         "D:\\QVFFFFFF.TMP"};
  const char* kept[] = {"C:\\DOS\\QV000002.TMP", "C:\\QVLMGR\\QVLMGR.TMP",
                        "C:\\QVLMGR\\QV00000G.TMP", "D:\\QV1234567.TMP"};
  for (const char* name : stale) files().PutFile(name, "left behind");
  for (const char* name : kept) files().PutFile(name, "someone's");
  files().PutDirectory("C:\\QV000003.TMP");
  MakeApp();
  for (const char* name : stale) EXPECT_FALSE(FileExists(files(), name)) << name;
  for (const char* name : kept) EXPECT_TRUE(FileExists(files(), name)) << name;
  EXPECT_TRUE(files().DirectoryExists("C:\\QV000003.TMP"));
}

// The removal waits until the first frame is out: they are gone by the time the program
// first waits for input with the dialog shown, or at the shut-down when none came.
TEST_F(StartUpRecoveryTest, StaleTemporariesGoAfterTheFirstFrameBeforeAnyInput) {
  const char* stale = "C:\\QVLMGR\\QV00A3F1.TMP";
  files().PutFile(stale, "left behind");
  NewApp();
  bool goneAtFirstWait = false;
  bool dialogShown = false;
  terminal->WhenIdle([&] {
    goneAtFirstWait = !FileExists(files(), stale);
    dialogShown = ScreenShows("Available Configurations");
    terminal->PushKey(tv::kbEsc);
  });
  app->Init();
  EXPECT_TRUE(goneAtFirstWait);
  EXPECT_TRUE(dialogShown);
  Finish();

  files().PutFile(stale, "left behind");
  NewApp();
  BringStateAndRootFilesUpToDate(*app);
  EXPECT_TRUE(FileExists(files(), stale));
  app->Done();
  EXPECT_FALSE(FileExists(files(), stale));
}

TEST_F(StartUpRecoveryTest, ASecondQvlmgrOnTheSameDirectoryIsRefusedBeforeItTouchesAFile) {
  platform::Result<std::unique_ptr<platform::FileLock>> first = files().Lock("QVLMGR.LCK");
  ASSERT_TRUE(first);
  tv::MemoryTerminal screen(80, 25);
  EXPECT_EQ(RunQvlmgr(fake.services(), screen, signals), 1);
  EXPECT_FALSE(screen.Started());
  EXPECT_NE(fake.console.output().find("QVLMGR is already running in C:\\QVLMGR.\n"),
            std::string::npos)
      << fake.console.output();
  EXPECT_FALSE(FileExists(files(), kStateRecordFile));

  // Once the first has ended, a new one runs and holds the lock until it ends.
  first->reset();
  screen.WhenIdle([&] {
    EXPECT_EQ(files().Lock("QVLMGR.LCK").error(), platform::DosError::SharingViolation);
    screen.PushKey(tv::kbEsc);
  });
  screen.WhenIdle([&] { screen.PushKey(tv::kbAltX); });
  EXPECT_EQ(RunQvlmgr(fake.services(), screen, signals), 0);
  EXPECT_TRUE(files().Lock("QVLMGR.LCK"));
}

}  // namespace
}  // namespace qvl::testing
