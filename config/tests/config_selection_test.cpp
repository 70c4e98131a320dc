// The start-up selection: the list read from QVLMGR.DAT (or started empty), the editors
// opened after "~E~dit", and the list written back with its passwords hashed.
#include "config/config_selection.h"

#include <gtest/gtest.h>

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
