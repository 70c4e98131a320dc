// Changes of several files: staged files put in place in the journal's order and nothing left
// behind; a failed staging that touches nothing; a change stopped after any one of its
// disk changes and completed at the next start ending whole, old or new; and completion's
// cases: a staged file gone, a damaged journal, a step that fails, a change pending when
// the next one begins.
#include "config/journaled_change.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "platform/fake_file_system.h"
#include "platform/temporary_name.h"

namespace qvl {
namespace {

using platform::DosError;
using Kind = JournalStep::Kind;

constexpr platform::DosStamp kNewStamp{0x2A21, 0x6000};

// Drives C: and D:, C:\QVLMGR current: a new AUTOEXEC.BAT in WORK.A for both roots, and
// OLD.C to be renamed.
class JournaledChangeTest : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(); }

  void Prepare() {
    files = std::make_unique<platform::FakeFileSystem>();
    files->AddDrive('D');
    files->PutFile("C:\\QVLMGR\\WORK.A", "new autoexec", platform::kAttrArchive, kNewStamp);
    files->PutFile("C:\\QVLMGR\\OLD.C", "config");
    files->PutFile("C:\\AUTOEXEC.BAT", "old C");
    files->PutFile("D:\\AUTOEXEC.BAT", "old D");
    ASSERT_EQ(files->ChangeDirectory("C:\\QVLMGR"), DosError::None);
  }

  // The whole change: both roots from WORK.A, OLD.C renamed to WORK.C.
  DosError LoadWork() {
    JournaledChange change(*files, ChangePurpose::Load, "Work");
    for (const char* root : {"C:\\AUTOEXEC.BAT", "D:\\AUTOEXEC.BAT"}) {
      platform::Result<std::string> staged = change.Stage(
          root, [&](const std::string& name) { return CopyFile(*files, "WORK.A", name); },
          "WORK.A");
      if (!staged) return staged.error();
    }
    change.Rename("OLD.C", "WORK.C");
    return change.Commit();
  }

  bool AllNew() {
    return files->Contents("C:\\AUTOEXEC.BAT") == "new autoexec" &&
           files->Contents("D:\\AUTOEXEC.BAT") == "new autoexec" &&
           files->GetStamp("D:\\AUTOEXEC.BAT").value() == kNewStamp &&
           files->FileExists("WORK.C") && !files->FileExists("OLD.C");
  }
  bool AllOld() {
    return files->Contents("C:\\AUTOEXEC.BAT") == "old C" &&
           files->Contents("D:\\AUTOEXEC.BAT") == "old D" && files->FileExists("OLD.C") &&
           !files->FileExists("WORK.C");
  }
  std::vector<std::string> Temporaries() {
    std::vector<std::string> found;
    for (const char* directory : {"C:\\", "C:\\QVLMGR", "D:\\"}) {
      const std::vector<platform::FileInfo> entries = files->ListDirectory(directory).value();
      for (const platform::FileInfo& entry : entries) {
        if (platform::IsTemporaryFileName(entry.name)) found.push_back(entry.name);
      }
    }
    return found;
  }
  void PutJournal(const ChangeJournal& journal) {
    ASSERT_EQ(files->PutFile(kJournalFile, EncodeJournal(journal)), DosError::None);
  }

  std::unique_ptr<platform::FakeFileSystem> files;
};

TEST_F(JournaledChangeTest, CommitPutsEveryStagedFileInPlaceAndLeavesNothingBehind) {
  JournaledChange change(*files, ChangePurpose::Load, "Work");
  platform::Result<std::string> staged = change.Stage(
      "D:\\AUTOEXEC.BAT", [&](const std::string& name) { return CopyFile(*files, "WORK.A", name); },
      "WORK.A");
  ASSERT_TRUE(staged);
  EXPECT_EQ(staged->rfind("D:\\QV", 0), 0u) << *staged;  // beside its target
  EXPECT_EQ(files->Contents(*staged), "new autoexec");
  EXPECT_EQ(files->Contents("D:\\AUTOEXEC.BAT"), "old D");
  EXPECT_FALSE(files->FileExists(kJournalFile));
  change.Rename("OLD.C", "WORK.C");
  EXPECT_EQ(change.Commit(), DosError::None);

  EXPECT_EQ(files->Contents("D:\\AUTOEXEC.BAT"), "new autoexec");
  EXPECT_EQ(files->GetStamp("D:\\AUTOEXEC.BAT").value(), kNewStamp);
  EXPECT_EQ(files->Contents("WORK.C"), "config");
  EXPECT_FALSE(files->FileExists(kJournalFile));
  EXPECT_TRUE(Temporaries().empty());
}

TEST_F(JournaledChangeTest, AStagingThatFailsTouchesNothingAndLeavesNoFile) {
  // Room for the first staged copy only.
  files->SetDiskSpaceLimit(files->UsedBytes() + 20);
  EXPECT_EQ(LoadWork(), DosError::DiskFull);
  EXPECT_TRUE(AllOld());
  EXPECT_TRUE(Temporaries().empty());
  EXPECT_FALSE(files->FileExists(kJournalFile));

  files->SetDiskSpaceLimit(std::nullopt);
  files->SetAttribute("D:\\AUTOEXEC.BAT", platform::kAttrReadOnly);
  EXPECT_EQ(LoadWork(), DosError::AccessDenied);
  EXPECT_TRUE(AllOld());
  EXPECT_TRUE(Temporaries().empty());
}

// The disk stops after each of the change's disk changes in turn; the next start's
// completion then finds the files all old (nothing was written down yet) or finishes them.
TEST_F(JournaledChangeTest, StoppedAnywhereAndCompletedTheChangeIsWhole) {
  bool ranThrough = false;
  for (int stop = 0; !ranThrough && stop < 200; ++stop) {
    Prepare();
    files->StopAfterChanges(stop);
    LoadWork();
    ranThrough = !files->stopped();
    files->Resume();
    const JournalCompletion completion = CompleteJournal(*files);
    ASSERT_NE(completion.status, JournalCompletion::Status::Failed) << stop;
    ASSERT_NE(completion.status, JournalCompletion::Status::Damaged) << stop;
    if (completion.status == JournalCompletion::Status::Completed) {
      EXPECT_EQ(completion.journal.description, "Work");
      EXPECT_TRUE(AllNew()) << "stopped after " << stop;
    } else {
      EXPECT_TRUE(AllNew() || AllOld()) << "stopped after " << stop;
    }
    EXPECT_FALSE(files->FileExists(kJournalFile)) << stop;
  }
  EXPECT_TRUE(ranThrough);
}

TEST_F(JournaledChangeTest, ATargetWhoseStagedFileIsGoneIsCopiedAgainFromItsSource) {
  PutJournal({ChangePurpose::Load,
              "Work",
              {{Kind::Replace, "C:\\QV00FFFF.TMP", "C:\\AUTOEXEC.BAT", "WORK.A"},
               {Kind::Replace, "D:\\QV00FFFE.TMP", "D:\\AUTOEXEC.BAT", ""}}});
  const JournalCompletion completion = CompleteJournal(*files);
  EXPECT_EQ(completion.status, JournalCompletion::Status::Completed);
  EXPECT_EQ(completion.journal.purpose, ChangePurpose::Load);
  EXPECT_EQ(files->Contents("C:\\AUTOEXEC.BAT"), "new autoexec");
  EXPECT_EQ(files->GetStamp("C:\\AUTOEXEC.BAT").value(), kNewStamp);
  // Without a source there is nothing to make it from again.
  EXPECT_EQ(files->Contents("D:\\AUTOEXEC.BAT"), "old D");
  EXPECT_FALSE(files->FileExists(kJournalFile));
}

TEST_F(JournaledChangeTest, ADamagedJournalIsSetAsideAndNothingIsDone) {
  files->PutFile(kJournalFile, "QVLMGR JOURNAL 1\r\nRENAME OLD.C WORK.C\r\n");
  const JournalCompletion completion = CompleteJournal(*files);
  EXPECT_EQ(completion.status, JournalCompletion::Status::Damaged);
  EXPECT_EQ(completion.fileName, "QVLMGR.JN0");
  EXPECT_EQ(files->Contents("QVLMGR.JN0"), "QVLMGR JOURNAL 1\r\nRENAME OLD.C WORK.C\r\n");
  EXPECT_FALSE(files->FileExists(kJournalFile));
  EXPECT_TRUE(files->FileExists("OLD.C"));
  EXPECT_EQ(CompleteJournal(*files).status, JournalCompletion::Status::NoJournal);
}

TEST_F(JournaledChangeTest, AStepThatFailsKeepsTheJournalAndItsStagedFileForAnotherTry) {
  files->PutFile("C:\\QV000010.TMP", "staged");
  files->SetAttribute("C:\\AUTOEXEC.BAT", platform::kAttrReadOnly);
  PutJournal({ChangePurpose::Change,
              "Work",
              {{Kind::Rename, "OLD.C", "WORK.C", ""},
               {Kind::Replace, "C:\\QV000010.TMP", "C:\\AUTOEXEC.BAT", ""}}});
  JournalCompletion completion = CompleteJournal(*files);
  EXPECT_EQ(completion.status, JournalCompletion::Status::Failed);
  EXPECT_EQ(completion.fileName, "C:\\AUTOEXEC.BAT");
  EXPECT_EQ(completion.error, DosError::AccessDenied);
  EXPECT_TRUE(files->FileExists("WORK.C"));  // the step before it was done
  EXPECT_EQ(FilesOfPendingJournal(*files), std::vector<std::string>{"C:\\QV000010.TMP"});

  files->SetAttribute("C:\\AUTOEXEC.BAT", platform::kAttrArchive);
  completion = CompleteJournal(*files);
  EXPECT_EQ(completion.status, JournalCompletion::Status::Completed);
  EXPECT_EQ(files->Contents("C:\\AUTOEXEC.BAT"), "staged");
  EXPECT_TRUE(FilesOfPendingJournal(*files).empty());
}

// A first step that is refused has changed nothing yet: the change is dropped with its
// journal and staged files, so that no later start finishes a change the user was told had
// failed. A step refused after others were done keeps the journal to finish them.
TEST_F(JournaledChangeTest, AChangeWhoseFirstStepIsRefusedIsDroppedWhole) {
  for (const char* refused : {"C:\\AUTOEXEC.BAT", "D:\\AUTOEXEC.BAT"}) {
    SCOPED_TRACE(refused);
    Prepare();
    JournaledChange change(*files, ChangePurpose::Load, "Work");
    for (const char* root : {"C:\\AUTOEXEC.BAT", "D:\\AUTOEXEC.BAT"}) {
      ASSERT_TRUE(change.Stage(
          root, [&](const std::string& name) { return CopyFile(*files, "WORK.A", name); },
          "WORK.A"));
    }
    change.Rename("OLD.C", "WORK.C");
    files->SetAttribute(refused, platform::kAttrReadOnly);
    EXPECT_EQ(change.Commit(), DosError::AccessDenied);
    EXPECT_EQ(change.failedFile(), refused);
    files->SetAttribute(refused, platform::kAttrArchive);

    const bool first = std::string(refused) == "C:\\AUTOEXEC.BAT";
    EXPECT_EQ(change.written(), !first);
    EXPECT_EQ(files->FileExists(kJournalFile), !first);
    if (first) {
      EXPECT_TRUE(AllOld());
      EXPECT_TRUE(Temporaries().empty());
      EXPECT_EQ(CompleteJournal(*files).status, JournalCompletion::Status::NoJournal);
    } else {
      EXPECT_EQ(CompleteJournal(*files).status, JournalCompletion::Status::Completed);
      EXPECT_TRUE(AllNew());
    }
  }
}

TEST_F(JournaledChangeTest, AChangeStillPendingIsCompletedBeforeTheNextBegins) {
  files->PutFile("C:\\QVLMGR\\PENDING.A", "p");
  PutJournal({ChangePurpose::Change, "Pending", {{Kind::Rename, "PENDING.A", "DONE.A", ""}}});
  EXPECT_EQ(LoadWork(), DosError::None);
  EXPECT_TRUE(files->FileExists("DONE.A"));
  EXPECT_TRUE(AllNew());
  EXPECT_FALSE(files->FileExists(kJournalFile));
}

}  // namespace
}  // namespace qvl
