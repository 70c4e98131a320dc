// The start-up selection: the list read from QVLMGR.DAT (or started empty), the editors
// opened after "~E~dit", and the list written back with its passwords hashed.
#include "config/config_selection.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/password_hash.h"
#include "config/tests/config_dialog_test.h"

namespace qvl::testing {
namespace {

using namespace tv;

constexpr std::string_view kListFile = "QVLMGR.DAT";

class ConfigSelectionTest : public InstalledConfigsTest {
 protected:
  // Runs the selection, noting every call of the editor callback.
  void RunSelection() {
    RunConfigSelection(services, [this](const std::string& first, const std::string& second) {
      opened.emplace_back(first, second);
    });
  }

  // For the next few waits, whatever comes first: a message box is looked at with
  // `atMessage` and answered with Enter, the list dialog with `atList` and closed with Esc.
  void AnswerEachWait(std::function<void()> atMessage, std::function<void()> atList) {
    for (int wait = 0; wait < 4; ++wait) {
      WhenIdle([this, atMessage, atList] {
        if (TopDialog() != nullptr && TopDialog()->title == "Available Configurations") {
          atList();
          terminal.PushKey(kbEsc);
        } else {
          atMessage();
          terminal.PushKey(kbEnter);
        }
      });
    }
  }

  std::vector<std::pair<std::string, std::string>> opened;
};

TEST_F(ConfigSelectionTest, WithoutAListFileEscCreatesAnEmptyOne) {
  bool emptyShown = false;
  WhenIdle([&] { emptyShown = terminal.RawText(5).substr(12, 7) == "<empty>"; }, {kbEsc});
  RunSelection();
  EXPECT_TRUE(emptyShown) << ScreenText();
  EXPECT_EQ(files().Contents(kListFile)->size(), 8u);
  ASSERT_NE(ReadRecord<TConfigList>(kListFile), nullptr);
  EXPECT_EQ(ReadRecord<TConfigList>(kListFile)->Count(), 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Bells(), 0);
}

TEST_F(ConfigSelectionTest, ADamagedListFileIsKeptAsideAndTheListStartsEmpty) {
  files().PutFile(kListFile, "not a list");
  std::string message;
  WhenIdle([&] { message = ScreenText(); }, {kbEnter});
  KeysWhenIdle({kbEsc});
  RunSelection();
  EXPECT_NE(message.find("QVLMGR.DA0"), std::string::npos) << message;
  EXPECT_EQ(Bells(), 1);
  EXPECT_EQ(files().Contents("QVLMGR.DA0"), "not a list");
  EXPECT_EQ(files().Contents(kListFile)->size(), 8u);
}

// A list file that does not read cleanly is kept under its side name, with the entries
// that could be read written back to QVLMGR.DAT before the dialog is seen.
struct DamageCase {
  const char* what;
  size_t offset;  // of the two bytes overwritten in the two-entry list file
  std::string bytes;
  std::vector<std::string> kept;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.what;
}

class DamagedListTest : public ConfigSelectionTest,
                        public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedListTest, IsKeptAsideAndItsReadableEntriesStay) {
  PutRecord(kListFile, list);
  std::string damaged = *files().Contents(kListFile);
  damaged.replace(GetParam().offset, 2, GetParam().bytes);
  files().PutFile(kListFile, damaged);
  std::string message;
  std::optional<std::string> listFileMeanwhile;
  std::string listShown;
  AnswerEachWait([&] { message += ScreenText(); },
                 [&] {
                   listFileMeanwhile = files().Contents(kListFile);
                   listShown = ScreenText();
                 });
  RunSelection();
  EXPECT_NE(message.find("QVLMGR.DAT Is Damaged."), std::string::npos) << message;
  EXPECT_NE(message.find("It Was Kept As QVLMGR.DA0."), std::string::npos) << message;
  EXPECT_EQ(Bells(), 1);
  EXPECT_EQ(files().Contents("QVLMGR.DA0"), damaged);
  for (const std::string& description : GetParam().kept) {
    EXPECT_NE(listShown.find(description), std::string::npos) << listShown;
  }
  ASSERT_TRUE(listFileMeanwhile.has_value());
  EXPECT_EQ(listFileMeanwhile->size(), 8 + 193 * GetParam().kept.size());
  std::unique_ptr<TConfigList> saved = ReadRecord<TConfigList>(kListFile);
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(saved->Count(), static_cast<int>(GetParam().kept.size()));
  for (int i = 0; i < saved->Count(); ++i) {
    EXPECT_EQ(saved->EntryAt(i)->Description(), GetParam().kept[static_cast<size_t>(i)]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedListTest,
    ::testing::Values(
        DamageCase{"Count -1", 2, "\xFF\xFF", {"Standard Configuration", "Generic Configuration"}},
        DamageCase{"second entry of another type", 8 + 193, "\x12\x27", {"Standard Configuration"}},
        DamageCase{"first entry's type number damaged", 8, "\x15\x26", {"Generic Configuration"}}));

TEST_F(ConfigSelectionTest, AListFileThatCannotBeReadIsNotOverwritten) {
  PutRecord(kListFile, list);
  const std::string before = *files().Contents(kListFile);
  files().FailOpens(kListFile, 1, platform::DosError::AccessDenied);
  KeysWhenIdle({kbEnter});  // the message about the file
  KeysWhenIdle({kbEsc});
  RunSelection();
  EXPECT_EQ(Bells(), 1);
  EXPECT_EQ(files().Contents(kListFile), before);
}

TEST_F(ConfigSelectionTest, TheListIsWrittenBackWithItsPasswordsHashed) {
  list.EntryAt(1)->SetPassword("SECRET");  // clear text, as an older copy wrote it
  PutRecord(kListFile, list);
  KeysWhenIdle({kbEsc});
  RunSelection();
  std::unique_ptr<TConfigList> saved = ReadRecord<TConfigList>(kListFile);
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(saved->Count(), 2);
  EXPECT_EQ(saved->EntryAt(0)->Description(), "Standard Configuration");
  EXPECT_EQ(saved->EntryAt(0)->Password(), "");
  const std::string& stored = saved->EntryAt(1)->Password();
  EXPECT_TRUE(IsHashedPassword(stored)) << stored;
  EXPECT_TRUE(PasswordMatches(stored, "SECRET"));
}

TEST_F(ConfigSelectionTest, AFailedWriteIsReported) {
  PutRecord(kListFile, list);
  files().SetAttribute(kListFile, platform::kAttrReadOnly);
  std::string message;
  KeysWhenIdle({kbEsc});
  WhenIdle([&] { message = ScreenText(); }, {kbEnter});
  RunSelection();
  EXPECT_NE(message.find("Cannot Write"), std::string::npos) << message;
  EXPECT_NE(message.find("QVLMGR.DAT"), std::string::npos) << message;
  EXPECT_EQ(Bells(), 1);
}

// "~N~ew" writes the list at once, so its two files and the entry reach the disk together;
// a list that cannot be written takes the files back.
TEST_F(ConfigSelectionTest, NewSavesTheListWithTheEntryAtOnce) {
  PutRecord(kListFile, list);
  std::unique_ptr<TConfigList> meanwhile;
  terminal.PushKey(kbAltN);
  TextWhenIdle("New One\tNEW\r");
  KeysWhenIdle({kbEnter});  // the source files: the root files
  WhenIdle([&] { meanwhile = ReadRecord<TConfigList>(kListFile); }, {kbEsc});
  RunSelection();
  ASSERT_NE(meanwhile, nullptr);
  ASSERT_EQ(meanwhile->Count(), 3);
  EXPECT_EQ(meanwhile->EntryAt(2)->FileName(), "NEW");
  EXPECT_TRUE(FileExists(files(), "NEW.A"));
  EXPECT_TRUE(FileExists(files(), "NEW.C"));
  EXPECT_EQ(Bells(), 0);
}

TEST_F(ConfigSelectionTest, NewOnANearlyFullDiskKeepsFilesAndListTogether) {
  PutRecord(kListFile, list);
  const std::string before = *files().Contents(kListFile);
  // Room for the two new files, not for the longer list beside the old one.
  const std::string newAutoexec = "REM  New One - AUTOEXEC.BAT\r\n@ECHO OFF\r\n";
  const std::string newConfig = "REM  New One - CONFIG.SYS\r\nFILES=40\r\n";
  files().SetDiskSpaceLimit(files().UsedBytes() + newAutoexec.size() + newConfig.size() + 100);
  terminal.PushKey(kbAltN);
  TextWhenIdle("New One\tNEW\r");
  KeysWhenIdle({kbEnter});
  std::vector<std::string> messages;
  bool filesWhileTheListWaits = true;
  AnswerEachWait([&] { messages.push_back(ScreenText()); },
                 [&] {
                   filesWhileTheListWaits =
                       FileExists(files(), "NEW.A") || FileExists(files(), "NEW.C");
                 });
  RunSelection();
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages[0].find("Cannot Write"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("QVLMGR.DAT"), std::string::npos) << messages[0];
  EXPECT_FALSE(filesWhileTheListWaits);
  EXPECT_FALSE(FileExists(files(), "NEW.A"));
  EXPECT_FALSE(FileExists(files(), "NEW.C"));
  EXPECT_EQ(files().Contents(kListFile), before);
}

TEST_F(ConfigSelectionTest, NewWithAListFileThatCannotBeReadMakesNoFile) {
  PutRecord(kListFile, list);
  const std::string before = *files().Contents(kListFile);
  files().FailOpens(kListFile, 1, platform::DosError::AccessDenied);
  KeysWhenIdle({kbEnter});  // "QVLMGR.DAT Cannot Be Read."
  WhenIdle([] {}, {kbAltN});
  TextWhenIdle("New One\tNEW\r");
  KeysWhenIdle({kbEnter});
  std::string message;
  WhenIdle([&] { message = ScreenText(); }, {kbEnter});
  KeysWhenIdle({kbEsc});
  RunSelection();
  EXPECT_NE(message.find("QVLMGR.DAT Is Kept As It Is,"), std::string::npos) << message;
  EXPECT_FALSE(FileExists(files(), "NEW.A"));
  EXPECT_FALSE(FileExists(files(), "NEW.C"));
  EXPECT_EQ(files().Contents(kListFile), before);
}

struct EditorCase {
  std::string keys;  // in "Edit Configuration Files"
  std::pair<std::string, std::string> files;
};

void PrintTo(const EditorCase& c, std::ostream* out) {
  *out << c.files.first << " and \"" << c.files.second << "\"";
}

class EditorsOpenedTest : public ConfigSelectionTest,
                          public ::testing::WithParamInterface<EditorCase> {};

TEST_P(EditorsOpenedTest, AfterEditTheChosenFilesGoToTheEditor) {
  PutRecord(kListFile, list);
  terminal.PushKey(kbDown);
  terminal.PushKey(kbAltE);
  TextWhenIdle(GetParam().keys);
  RunSelection();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], GetParam().files);
  EXPECT_EQ(ReadRecord<TConfigList>(kListFile)->Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Choices, EditorsOpenedTest,
                         ::testing::Values(EditorCase{"\r", {"GENERIC.A", "GENERIC.C"}},
                                           EditorCase{"c\r", {"GENERIC.C", ""}}));

TEST_F(ConfigSelectionTest, WithoutAnEditorCallbackNothingIsOpened) {
  PutRecord(kListFile, list);
  terminal.PushKey(kbAltE);
  TextWhenIdle("\r");
  RunConfigSelection(services, {});
  EXPECT_EQ(ReadRecord<TConfigList>(kListFile)->Count(), 2);
}

TEST_F(ConfigSelectionTest, ARestartStillSavesTheListAndOpensNoEditor) {
  PutRecord(kListFile, list);
  terminal.PushKey(kbDown);
  terminal.PushKey(kbAltD);
  TextWhenIdle("\r");  // delete GENERIC with its files
  WhenIdle([] {}, {kbAltB});
  KeysWhenIdle({kbEnter});  // "Press Any Key To Reboot."
  RunSelection();
  EXPECT_TRUE(fake.machine.RequestedRestart().has_value());
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(FileExists(files(), "GENERIC.A"));
  // The entry whose files are gone does not come back after the restart.
  ASSERT_EQ(ReadRecord<TConfigList>(kListFile)->Count(), 1);
  EXPECT_EQ(ReadRecord<TConfigList>(kListFile)->EntryAt(0)->FileName(), "DEFAULT");
}

}  // namespace
}  // namespace qvl::testing
