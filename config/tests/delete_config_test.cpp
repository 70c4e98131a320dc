// "~D~elete": the "Confirmation" dialog, deleting with and without the files, the
// configuration in the root refused, and No or Cancel changing nothing.
#include "config/delete_config.h"

#include <gtest/gtest.h>

#include "config/tests/config_dialog_test.h"
#include "config/tests/file_notice_recorder.h"
#include "tv/controls/button.h"
#include "tv/controls/check_boxes.h"
#include "tv/controls/static_text.h"
#include "tv/views/frame.h"

namespace qvl::testing {
namespace {

using namespace tv;

// Index of the GENERIC entry in the two-entry list. Index 0 is DEFAULT, so removing this entry
// leaves DEFAULT where it was.
constexpr int kGeneric = 1;

class DeleteConfigTest : public InstalledConfigsTest {
 protected:
  // The dialog's way of writing the list.
  SaveListFunction SaveList() {
    // The lambda holds the fixture's this pointer, so it may only be used while the test object
    // lives. The configuration list comes in as an argument, not from the fixture.
    return [this](TConfigList& changed) { return SaveConfigList(services, changed); };
  }
};

TEST_F(DeleteConfigTest, ConfirmationIsBuiltAsLaidOut) {
  // The checks are queued first because ConfirmDeletion below does not return until the dialog is
  // answered. The Esc that follows them ends it.
  WhenIdle(
      [&] {
        TDialog* dialog = TopDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetBounds(), TRect(12, 6, 67, 17));
        EXPECT_EQ(dialog->title, "Confirmation");
        EXPECT_EQ(dialog->helpCtx, 74);
        std::vector<TView*> controls;
        for (TView* view : dialog->SubViews()) {
          // Inserting at the front reverses the order of SubViews, which puts the heading at index
          // 0 and the buttons at 3 to 5. The frame is left out because it would shift these
          // indexes.
          if (dynamic_cast<TFrame*>(view) == nullptr) controls.insert(controls.begin(), view);
        }
        ASSERT_EQ(controls.size(), 6u);
        auto* heading = dynamic_cast<TStaticText*>(controls[0]);
        auto* description = dynamic_cast<TStaticText*>(controls[1]);
        auto* deleteFiles = dynamic_cast<TCheckBoxes*>(controls[2]);
        ASSERT_TRUE(heading && description && deleteFiles);
        // Bounds count from the dialog's own corner. The dialog is 67 - 12 = 55 columns wide, so 1
        // to 54 leaves one column for the frame on each side.
        EXPECT_EQ(heading->GetBounds(), TRect(1, 2, 54, 3));
        // The leading \x03 centres the line in Turbo Vision. The literal is split after it because
        // C is a hex digit and would otherwise be read as part of the escape.
        EXPECT_EQ(heading->text,
                  "\x03"
                  "Configuration To Be Deleted");
        EXPECT_EQ(description->GetBounds(), TRect(1, 4, 54, 5));
        EXPECT_EQ(description->text, "\x03 Generic Configuration ");
        EXPECT_EQ(deleteFiles->GetBounds(), TRect(9, 6, 45, 7));
        EXPECT_EQ(deleteFiles->strings, (std::vector<std::string>{"Delete GENERIC.A & GENERIC.C"}));
        // Bit 0 stands for the only box, so 1 means it is checked when the dialog opens, and a
        // plain Enter deletes the files as well.
        EXPECT_EQ(deleteFiles->value(), 1);
        // The focus has to start on the check box: the " \r" answer below relies on Space reaching
        // it without a Tab.
        EXPECT_EQ(dialog->Current(), deleteFiles);
        const struct {
          TRect bounds;
          std::string title;
          uint16_t command;
        } buttons[] = {{TRect(16, 8, 26, 10), "~Y~es", cmYes},
                       {TRect(28, 8, 38, 10), "~N~o", cmNo},
                       {TRect(40, 8, 50, 10), "Cancel", cmCancel}};
        for (size_t i = 0; i < 3; ++i) {
          auto* button = dynamic_cast<TButton*>(controls[3 + i]);
          ASSERT_NE(button, nullptr);
          EXPECT_EQ(button->GetBounds(), buttons[i].bounds);
          EXPECT_EQ(button->title, buttons[i].title);
          EXPECT_EQ(button->command, buttons[i].command);
          EXPECT_EQ((button->flags & bfDefault) != 0, i == 0);
        }
        EXPECT_TRUE(ScreenShows("Generic Configuration"));
      },
      {kbEsc});
  // Starts false although the box is expected to show checked, so the first state of the box
  // cannot come from this argument.
  bool deleteFiles = false;
  EXPECT_EQ(ConfirmDeletion(generic, deleteFiles), cmCancel);
}

// One answer to the dialog: the keys typed, whether the entry leaves the list, and whether its two
// files go with it.
struct DeleteCase {
  std::string name;
  std::string keys;
  bool removed;
  bool filesDeleted;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const DeleteCase& c, std::ostream* out) {
  *out << c.name;
}

class DeleteAnswerTest : public DeleteConfigTest,
                         public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteAnswerTest, RemovesTheEntryAndItsFilesAsAnswered) {
  const DeleteCase& c = GetParam();
  const std::string stateBefore = *files().Contents(kStateFile);
  FileNoticeRecorder& recorder = FileNoticeRecorder::OnDesktop();
  // Must come before DeleteConfig, which waits in the dialog for these keys.
  TextWhenIdle(c.keys);
  DeleteConfig(services, list, kGeneric, SaveList());
  // Editor windows hear of each file deleted.
  const std::vector<std::string> told = {"deleted GENERIC.A", "deleted GENERIC.C"};
  // Comparing whole vectors also fixes the order, .A before .C, and demands that no notice is sent
  // when the files stay.
  EXPECT_EQ(recorder.notices, c.filesDeleted ? told : std::vector<std::string>{});
  // Stops the test on a wrong count, before EntryAt is asked for an entry.
  ASSERT_EQ(list.Count(), c.removed ? 1 : 2);
  EXPECT_EQ(list.EntryAt(0)->FileName(), "DEFAULT");
  EXPECT_EQ(FileExists(files(), "GENERIC.A"), !c.filesDeleted);
  EXPECT_EQ(FileExists(files(), "GENERIC.C"), !c.filesDeleted);
  EXPECT_TRUE(FileExists(files(), "DEFAULT.A"));
  EXPECT_EQ(files().Contents(kStateFile), stateBefore);
  EXPECT_EQ(Bells(), 0);
}

// For " \r", Space clears the box and Enter presses the default Yes: one entry remains and both
// files stay. ClearedThenNo shows that the box has no effect once the answer is No.
INSTANTIATE_TEST_SUITE_P(Answers, DeleteAnswerTest,
                         ::testing::Values(DeleteCase{"YesWithFiles", "\r", true, true},
                                           DeleteCase{"YesKeepingFiles", " \r", true, false},
                                           DeleteCase{"No", "n", false, false},
                                           DeleteCase{"Cancel", "\x1b", false, false},
                                           DeleteCase{"ClearedThenNo", " n", false, false}),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // hold no blanks or punctuation.
                           return info.param.name;
                         });

// The list never names a configuration whose files are gone: it is written first, and
// the files stay when it cannot be.
TEST_F(DeleteConfigTest, TheListIsWrittenWithoutTheEntryBeforeItsFilesGo) {
  TextWhenIdle("\r");
  DeleteConfig(services, list, kGeneric, SaveList());
  // Read back from the file, not from memory, to show that the shortened list was really saved.
  std::unique_ptr<TConfigList> saved = ReadRecord<TConfigList>("QVLMGR.DAT");
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(saved->Count(), 1);
  EXPECT_EQ(saved->EntryAt(0)->FileName(), "DEFAULT");

  // The first half removed the entry and its files. Both are put back so that the second deletion
  // has something to lose.
  list.Insert(std::make_unique<TConfigEntry>(generic));
  PutConfigFiles(generic, "PATH C:\\DOS\r\n", "FILES=20\r\n");
  // Makes one replace fail, which hits the saving of the list. The files must then survive.
  files().FailReplaces(1, platform::DosError::AccessDenied);
  std::string screen;
  TextWhenIdle("\r");
  // Queued after the Enter that answers Yes, so it sees the error box, keeps its text and closes
  // it.
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  DeleteConfig(services, list, kGeneric, SaveList());
  EXPECT_NE(screen.find("QVLMGR.DAT"), std::string::npos) << screen;
  EXPECT_TRUE(FileExists(files(), "GENERIC.A"));
  EXPECT_TRUE(FileExists(files(), "GENERIC.C"));
  // The entry put back was only in memory, so the file still holds the single entry saved by the
  // first deletion.
  EXPECT_EQ(ReadRecord<TConfigList>("QVLMGR.DAT")->Count(), 1);
}

TEST_F(DeleteConfigTest, ProtectedFilesAreDeletedToo) {
  // Marks the entry read-only as well as its files, so neither mark may stop the deletion.
  list.EntryAt(kGeneric)->SetAttribute(1);
  files().SetAttribute("GENERIC.A", platform::kAttrReadOnly);
  files().SetAttribute("GENERIC.C", platform::kAttrReadOnly);
  TextWhenIdle("\r");
  DeleteConfig(services, list, kGeneric, SaveList());
  EXPECT_EQ(list.Count(), 1);
  EXPECT_FALSE(FileExists(files(), "GENERIC.A"));
  EXPECT_FALSE(FileExists(files(), "GENERIC.C"));
}

TEST_F(DeleteConfigTest, TheConfigurationInTheRootIsRefused) {
  std::string screen;
  // One step is enough: the refusal is a single message box, and the last search for
  // "Confirmation" shows that no question was asked.
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  DeleteConfig(services, list, 0, SaveList());
  EXPECT_NE(screen.find("The Active Configuration"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Cannot Be Deleted."), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Confirmation"), std::string::npos);
  EXPECT_EQ(Bells(), 1);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(FileExists(files(), "DEFAULT.A"));
}

TEST_F(DeleteConfigTest, WithoutTheStateRecordNothingIsDeleted) {
  files().Delete(kStateFile);
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  DeleteConfig(services, list, kGeneric, SaveList());
  EXPECT_NE(screen.find("QvlRecFile Does Not Exist."), std::string::npos) << screen;
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(FileExists(files(), "GENERIC.A"));
  // The refusal must not create the missing record either.
  EXPECT_FALSE(FileExists(files(), kStateFile));
}

}  // namespace
}  // namespace qvl::testing
