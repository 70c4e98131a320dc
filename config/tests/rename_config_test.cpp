// "~R~ename": new file names with the state record's copies following, new descriptions
// rewriting the header lines (and the root files for the configuration in the root), and
// the refusals that keep every file.
#include "config/rename_config.h"

#include <gtest/gtest.h>

#include "config/tests/config_dialog_test.h"
#include "config/tests/file_notice_recorder.h"
#include "core/setup_record.h"

namespace qvl::testing {
namespace {

// Positions in the fixture's list. The tests treat entry 0 as the configuration whose copies are
// in the root, and entry 1 as one that is not.
constexpr int kStandard = 0;
constexpr int kGeneric = 1;

class RenameConfigTest : public InstalledConfigsTest {
 protected:
  TConfigEntry& Entry(int index) { return *list.EntryAt(index); }
  // Types into the description dialog once it waits: `keys` from the Description line on.
  void Rename(int index, std::string keys) {
    // The keys are queued first because RenameConfig runs its dialog to the end before it returns.
    // They therefore have to finish with Enter or Esc, or the dialog would keep waiting for input.
    TextWhenIdle(std::move(keys));
    RenameConfig(services, Entry(index), list);
  }
  // Reads the record from its file on each call, so a check sees what was saved and not a copy
  // held in memory.
  std::unique_ptr<TConfigState> State() { return ReadRecord<TConfigState>(kStateFile); }
};

// Both the backslash and the bare drive colon end the part that is dropped: "C:DEFAULT.A" has no
// directory, yet gives "DEFAULT.A". A path that ends in its separator gives an empty name.
TEST(FilePartOfTest, DropsDriveAndDirectory) {
  EXPECT_EQ(FilePartOf("C:\\QVLMGR\\DEFAULT.A"), "DEFAULT.A");
  EXPECT_EQ(FilePartOf("C:DEFAULT.A"), "DEFAULT.A");
  EXPECT_EQ(FilePartOf("DEFAULT.A"), "DEFAULT.A");
  EXPECT_EQ(FilePartOf("C:\\"), "");
}

TEST_F(RenameConfigTest, NewFileNameOfTheRootConfigurationRenamesFilesAndCopies) {
  // The entry and both of its files start out protected, so the rename has to work on read-only
  // files and leave MAIN.A and MAIN.C read-only at the end.
  Entry(kStandard).SetAttribute(1);
  files().SetAttribute("DEFAULT.A", platform::kAttrReadOnly);
  files().SetAttribute("DEFAULT.C", platform::kAttrReadOnly);
  const std::string autoexec = *files().Contents("DEFAULT.A");
  const std::string root = *files().Contents(kRootAutoexec);
  // Tab leaves the Description line as it is and moves to the file name, and Enter accepts. The
  // name is typed in small letters and is expected back as MAIN.
  Rename(kStandard, "\tmain\r");

  EXPECT_EQ(Entry(kStandard).FileName(), "MAIN");
  EXPECT_FALSE(FileExists(files(), "DEFAULT.A"));
  EXPECT_FALSE(FileExists(files(), "DEFAULT.C"));
  EXPECT_EQ(files().Contents("MAIN.A"), autoexec);
  EXPECT_TRUE(FileExists(files(), "MAIN.C"));
  // The first-run record's full path becomes the bare new name.
  EXPECT_EQ(State()->AutoexecCopy(), "MAIN.A");
  EXPECT_EQ(State()->ConfigCopy(), "MAIN.C");
  EXPECT_EQ(State()->CopiedDescription(), "Standard Configuration");
  EXPECT_EQ(Attribute("MAIN.A"), platform::kAttrReadOnly);
  EXPECT_EQ(Attribute("MAIN.C"), platform::kAttrReadOnly);
  // The description did not change, so the header line in the root file is still right and the
  // file must keep its old text.
  EXPECT_EQ(files().Contents(kRootAutoexec), root);
  EXPECT_EQ(Bells(), 0);
}

TEST_F(RenameConfigTest, NewDescriptionOfAnotherConfigurationRewritesOnlyItsHeaders) {
  const std::string rootAutoexec = *files().Contents(kRootAutoexec);
  // The whole record file is compared as text afterwards. The generic configuration is not the one
  // copied to the root, so even a rewrite with other contents would be an error here.
  const std::string state = *files().Contents(kStateFile);
  Rename(kGeneric, "Games\r");

  EXPECT_EQ(Entry(kGeneric).Description(), "Games");
  // Only the header line takes the new description; the PATH line after it has to come through
  // untouched.
  EXPECT_EQ(files().Contents("GENERIC.A"), "REM  Games - AUTOEXEC.BAT\r\nPATH C:\\DOS\r\n");
  EXPECT_EQ(files().Contents("GENERIC.C"), "REM  Games - CONFIG.SYS\r\nFILES=20\r\n");
  EXPECT_EQ(files().Contents(kRootAutoexec), rootAutoexec);
  EXPECT_EQ(files().Contents(kStateFile), state);
  // No work file may remain once the headers have been rewritten.
  EXPECT_FALSE(FileExists(files(), "TEMP.$$$"));
}

TEST_F(RenameConfigTest, NewDescriptionOfTheRootConfigurationRewritesTheRootFiles) {
  TSetupRecord setup = DefaultSetupRecord();
  // The setup record asks for protected root files. They also start out read-only, so the rewrite
  // has to lift the protection, replace the text and then put the protection back.
  setup.SetRootAttribute(1);
  PutRecord(kSetupFile, setup);
  files().SetAttribute(kRootAutoexec, platform::kAttrReadOnly);
  files().SetAttribute(kRootConfigSys, platform::kAttrReadOnly);
  Rename(kStandard, "Work\r");

  EXPECT_EQ(files().Contents("DEFAULT.A"), "REM  Work - AUTOEXEC.BAT\r\n@ECHO OFF\r\n");
  EXPECT_EQ(files().Contents(kRootAutoexec), files().Contents("DEFAULT.A"));
  EXPECT_EQ(files().Contents(kRootConfigSys), "REM  Work - CONFIG.SYS\r\nFILES=40\r\n");
  // The copies keep their stamps, so the root files match the configuration again.
  EXPECT_TRUE(FilesMatch(files(), kRootAutoexec, "DEFAULT.A"));
  EXPECT_TRUE(FilesMatch(files(), kRootConfigSys, "DEFAULT.C"));
  EXPECT_EQ(Attribute(kRootAutoexec), platform::kAttrReadOnly);
  EXPECT_EQ(Attribute(kRootConfigSys), platform::kAttrReadOnly);
  // The description of the copied configuration follows the rename, while the active description
  // keeps the old text. The two fields are separate and must not be updated together.
  EXPECT_EQ(State()->CopiedDescription(), "Work");
  EXPECT_EQ(State()->ActiveDescription(), "Standard Configuration");
}

// Editor windows hear of every file renamed or rewritten, in the order it happens.
struct NoticeCase {
  const char* name;
  int index;
  std::string keys;
  std::vector<std::string> notices;
};

void PrintTo(const NoticeCase& c, std::ostream* out) {
  *out << c.name;
}

class RenameNoticeTest : public RenameConfigTest,
                         public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(RenameNoticeTest, TellsTheEditorsOfEachFileChanged) {
  // The recorder has to be on the desktop before the rename starts, since notices are sent while
  // RenameConfig runs.
  FileNoticeRecorder& recorder = FileNoticeRecorder::OnDesktop();
  Rename(GetParam().index, GetParam().keys);
  // Comparing the whole list catches a missing notice, an extra one and a wrong order alike.
  EXPECT_EQ(recorder.notices, GetParam().notices);
}

// When name and description both change, the renames come first, so the rewrite notices already
// say MAIN.A and not DEFAULT.A. The root files come last. A lone Enter accepts the dialog with
// nothing changed and must give no notice.
INSTANTIATE_TEST_SUITE_P(
    Changes, RenameNoticeTest,
    ::testing::Values(
        NoticeCase{"FileName",
                   kGeneric,
                   "\tmain\r",
                   {"renamed GENERIC.A MAIN.A", "renamed GENERIC.C MAIN.C"}},
        NoticeCase{
            "Description", kGeneric, "Games\r", {"rewritten GENERIC.A", "rewritten GENERIC.C"}},
        NoticeCase{"BothOfTheRootConfiguration",
                   kStandard,
                   "Work\tmain\r",
                   {"renamed DEFAULT.A MAIN.A", "renamed DEFAULT.C MAIN.C", "rewritten MAIN.A",
                    "rewritten MAIN.C", "rewritten C:\\AUTOEXEC.BAT", "rewritten C:\\CONFIG.SYS"}},
        NoticeCase{"Nothing", kGeneric, "\r", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenameConfigTest, ARefusedRenameTellsNothing) {
  // A file that already has the target name is enough to refuse the rename.
  files().PutFile("MAIN.A", "taken");
  FileNoticeRecorder& recorder = FileNoticeRecorder::OnDesktop();
  TextWhenIdle("\tmain\r");
  // This second Enter answers the message box about the refusal; the first one, in the typed text,
  // accepted the dialog.
  KeysWhenIdle({tv::kbEnter});
  RenameConfig(services, Entry(kGeneric), list);
  EXPECT_EQ(Entry(kGeneric).FileName(), "GENERIC");
  EXPECT_TRUE(recorder.notices.empty());
}

// The configuration's files, the root files and the record change together or not at all:
// a root file that cannot be rewritten keeps the old description everywhere.
TEST_F(RenameConfigTest, ARootFileThatCannotBeRewrittenKeepsTheOldDescriptionEverywhere) {
  files().SetAttribute(kRootConfigSys, platform::kAttrReadOnly);  // the setup leaves it so
  const std::string autoexec = *files().Contents("DEFAULT.A");
  const std::string rootAutoexec = *files().Contents(kRootAutoexec);
  std::string screen;
  TextWhenIdle("Work\r");
  // The screen is copied while the error box is still up, because its text is gone once Enter
  // closes it and RenameConfig returns.
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  RenameConfig(services, Entry(kStandard), list);

  EXPECT_NE(screen.find("Cannot Copy DEFAULT.C To"), std::string::npos) << screen;
  EXPECT_NE(screen.find("C:\\CONFIG.SYS"), std::string::npos) << screen;
  EXPECT_EQ(Bells(), 1);
  EXPECT_EQ(Entry(kStandard).Description(), "Standard Configuration");
  // DEFAULT.A and the root AUTOEXEC.BAT could be written without trouble; only CONFIG.SYS refuses.
  // Both must still hold the old text, so success on some of the files does not count.
  EXPECT_EQ(files().Contents("DEFAULT.A"), autoexec);
  EXPECT_EQ(files().Contents(kRootAutoexec), rootAutoexec);
  EXPECT_EQ(files().Contents(kRootConfigSys),
            "REM  Standard Configuration - CONFIG.SYS\r\n"
            "FILES=40\r\n");
  EXPECT_EQ(State()->CopiedDescription(), "Standard Configuration");
  // Counting the root directory's entries finds a leftover temporary file whatever its name is.
  EXPECT_EQ(files().ListDirectory("C:\\")->size(), 3u);  // no file left behind
}

// The list is written with the files, so that it names them even if the program stops
// before the dialog closes.
TEST_F(RenameConfigTest, TheListIsWrittenWithTheRenamedFiles) {
  Rename(kGeneric, "Games\tGAMES\r");
  // The list is read back from disk, since the one in memory would show the new names even if
  // nothing had been saved.
  std::unique_ptr<TConfigList> saved = ReadRecord<TConfigList>("QVLMGR.DAT");
  ASSERT_NE(saved, nullptr);
  // The count is asserted before the entries are used, so a short list stops the test here and
  // EntryAt is not asked for a missing position.
  ASSERT_EQ(saved->Count(), 2);
  EXPECT_EQ(saved->EntryAt(kGeneric)->FileName(), "GAMES");
  EXPECT_EQ(saved->EntryAt(kGeneric)->Description(), "Games");
  EXPECT_EQ(files().Contents("GAMES.A"), "REM  Games - AUTOEXEC.BAT\r\nPATH C:\\DOS\r\n");
  EXPECT_FALSE(FileExists(files(), "GENERIC.A"));
  EXPECT_FALSE(FileExists(files(), "QVLMGR.JNL"));
}

struct RefusalCase {
  std::string name;
  // Runs on the file system before the rename and sets up the one condition that makes it fail.
  std::function<void(platform::FakeFileSystem&)> prepare;
  std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.name;
}

class RenameRefusalTest : public RenameConfigTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RenameRefusalTest, KeepsTheOldFileNameAndEveryFile) {
  GetParam().prepare(files());
  // These stay optional because a case may have removed GENERIC.C, and MAIN.A is often absent. Two
  // empty values compare equal, so a file missing before the rename must also be missing after it.
  const std::optional<std::string> autoexec = files().Contents("GENERIC.A");
  const std::optional<std::string> config = files().Contents("GENERIC.C");
  const std::optional<std::string> other = files().Contents("MAIN.A");
  const std::string state = *files().Contents(kStateFile);
  std::string screen;
  TextWhenIdle("\tmain\r");
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  RenameConfig(services, Entry(kGeneric), list);

  EXPECT_NE(screen.find(GetParam().message), std::string::npos) << screen;
  EXPECT_NE(screen.find("The File Name Stays GENERIC."), std::string::npos) << screen;
  EXPECT_EQ(Entry(kGeneric).FileName(), "GENERIC");
  EXPECT_EQ(files().Contents("GENERIC.A"), autoexec);
  EXPECT_EQ(files().Contents("GENERIC.C"), config);
  EXPECT_EQ(files().Contents("MAIN.A"), other);
  EXPECT_EQ(files().Contents(kStateFile), state);
}

// In the second case GENERIC.A exists and only GENERIC.C is gone. The rename has to be refused as
// a whole, without leaving MAIN.A beside a configuration still called GENERIC.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RenameRefusalTest,
    ::testing::Values(
        RefusalCase{"TargetExists",
                    [](platform::FakeFileSystem& fs) { fs.PutFile("MAIN.A", "someone else's"); },
                    "MAIN.A Already Exists."},
        RefusalCase{"OldFileMissing", [](platform::FakeFileSystem& fs) { fs.Delete("GENERIC.C"); },
                    "GENERIC.C Does Not Exist."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(RenameConfigTest, ARefusedFileNameStillTakesTheNewDescription) {
  // The clash is on the second file, so MAIN.A is free. The name must still be refused for both
  // files, while the description goes into the headers under the old name.
  files().PutFile("MAIN.C", "someone else's");
  TextWhenIdle("Games\tMAIN\r");
  KeysWhenIdle({tv::kbEnter});
  RenameConfig(services, Entry(kGeneric), list);
  EXPECT_EQ(Entry(kGeneric).FileName(), "GENERIC");
  EXPECT_EQ(Entry(kGeneric).Description(), "Games");
  EXPECT_EQ(files().Contents("GENERIC.A"), "REM  Games - AUTOEXEC.BAT\r\nPATH C:\\DOS\r\n");
  EXPECT_EQ(files().Contents("MAIN.C"), "someone else's");
}

TEST_F(RenameConfigTest, WithoutTheStateRecordTheEntryStaysAsItWas) {
  // A missing state record stops both changes, unlike a refused file name, which still lets the
  // new description through.
  files().Delete(kStateFile);
  std::string screen;
  TextWhenIdle("Games\tMAIN\r");
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  RenameConfig(services, Entry(kGeneric), list);
  EXPECT_NE(screen.find("QvlRecFile Does Not Exist."), std::string::npos) << screen;
  EXPECT_EQ(Entry(kGeneric).FileName(), "GENERIC");
  EXPECT_EQ(Entry(kGeneric).Description(), "Generic Configuration");
  EXPECT_TRUE(FileExists(files(), "GENERIC.A"));
  EXPECT_FALSE(FileExists(files(), "MAIN.A"));
}

TEST_F(RenameConfigTest, CancelChangesNothingButKeepsTheProtection) {
  Entry(kGeneric).SetAttribute(1);
  files().SetAttribute("GENERIC.A", platform::kAttrReadOnly);
  files().SetAttribute("GENERIC.C", platform::kAttrReadOnly);
  // The text ends with Esc, so both lines have been edited by the time the dialog is cancelled,
  // and neither edit may reach the entry or its files.
  Rename(kGeneric, "Games\tMAIN\x1b");
  EXPECT_EQ(Entry(kGeneric).FileName(), "GENERIC");
  EXPECT_EQ(Entry(kGeneric).Description(), "Generic Configuration");
  EXPECT_EQ(files().Contents("GENERIC.A"),
            "REM  Generic Configuration - AUTOEXEC.BAT\r\nPATH C:\\DOS\r\n");
  EXPECT_EQ(Attribute("GENERIC.A"), platform::kAttrReadOnly);
  EXPECT_EQ(Attribute("GENERIC.C"), platform::kAttrReadOnly);
}

}  // namespace
}  // namespace qvl::testing
