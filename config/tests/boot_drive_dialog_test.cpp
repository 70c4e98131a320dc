// The Current Boot Drive Configuration dialog, and the reading and writing of the state
// record for the Available Configurations dialog.
#include "config/boot_drive_dialog.h"

#include <gtest/gtest.h>

#include "config/tests/config_dialog_test.h"
#include "tv/controls/button.h"
#include "tv/controls/static_text.h"
#include "tv/views/frame.h"

namespace qvl::testing {
namespace {

using namespace tv;

// These tests show the boot drive dialog and check its controls from inside the modal loop, then
// load and save the state record in QVLMGR.CFG through the functions the list dialog uses. A look
// queued with WhenIdle runs while a dialog or message waits, and its keys then close it, so it
// must be queued before the call that blocks. Screen text is copied into a local string at that
// moment and checked after the call has returned.
constexpr std::string_view kStateFile = "QVLMGR.CFG";

// The controls of a dialog from the first inserted on, without its frame.
std::vector<TView*> Controls(TDialog* dialog) {
  std::vector<TView*> controls;
  for (TView* view : dialog->SubViews()) {
    // The subviews come frontmost first, that is, last inserted first; putting each one at the
    // beginning turns the order round, so index 0 is the first control inserted.
    if (dynamic_cast<TFrame*>(view) == nullptr) controls.insert(controls.begin(), view);
  }
  return controls;
}

using BootDriveDialogTest = ConfigDialogTest;

TEST_F(BootDriveDialogTest, IsBuiltAsLaidOut) {
  TConfigState state = DefaultConfigState();
  state.SetActiveDescription("Work");
  state.SetCopiedDescription("Games");
  TDialog* dialog = nullptr;
  WhenIdle(
      [&] {
        dialog = TopDialog();
        // A failed ASSERT leaves only this lambda. WhenIdle still pushes Esc afterwards, so the
        // dialog closes and the test cannot hang.
        ASSERT_NE(dialog, nullptr);
        std::vector<TView*> controls = Controls(dialog);
        ASSERT_EQ(controls.size(), 3u);
        auto* active = dynamic_cast<TStaticText*>(controls[0]);
        auto* copied = dynamic_cast<TStaticText*>(controls[1]);
        auto* ok = dynamic_cast<TButton*>(controls[2]);
        ASSERT_TRUE(active && copied && ok);
        // The dialog is 60 columns wide (70 - 10) and 8 rows high. The texts span columns 1 to 59,
        // inside the frame, and the 10 column button leaves 25 columns on either side.
        EXPECT_EQ(dialog->GetBounds(), TRect(10, 6, 70, 14));
        EXPECT_EQ(dialog->title, "Current Boot Drive Configuration");
        EXPECT_EQ(dialog->helpCtx, 8);
        EXPECT_EQ(active->GetBounds(), TRect(1, 2, 59, 3));
        // The leading \x03 centres the line. It stands in a literal of its own because the escape
        // would otherwise swallow the hexadecimal digits that follow, here the "Ac" of "Active".
        EXPECT_EQ(active->text,
                  "\x03"
                  "Active: Work \r");
        EXPECT_EQ(copied->GetBounds(), TRect(1, 3, 59, 4));
        EXPECT_EQ(copied->text,
                  "\x03"
                  "Copied: Games \r");
        EXPECT_EQ(ok->GetBounds(), TRect(25, 5, 35, 7));
        EXPECT_EQ(ok->title, "~O~k");
        EXPECT_EQ(ok->command, cmOK);
        EXPECT_EQ(ok->flags & bfDefault, bfDefault);
        EXPECT_EQ(dialog->Current(), ok);
      },
      {kbEsc});
  EXPECT_EQ(ShowBootDriveConfiguration(state), cmCancel);
  // Shows that the look ran at all; the pointer is only compared here, as the dialog's lifetime
  // ends with the call.
  EXPECT_NE(dialog, nullptr);
}

TEST_F(BootDriveDialogTest, LoadingForTheListDialogNeedsTheFile) {
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  EXPECT_EQ(LoadStateForDialog(services), nullptr);
  EXPECT_NE(screen.find("QvlRecFile Does Not Exist."), std::string::npos) << screen;
  EXPECT_EQ(Bells(), 1);
  // Loading must not create the missing file with default contents.
  EXPECT_FALSE(FileExists(files(), kStateFile));
}

TEST_F(BootDriveDialogTest, ADamagedFileGivesNoRecordAndIsKeptAside) {
  files().PutFile(kStateFile, "not a record");
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  EXPECT_EQ(LoadStateForDialog(services), nullptr);
  EXPECT_EQ(Bells(), 1);
  // The message names the file under which the damaged contents were kept, so the user can find
  // them.
  EXPECT_NE(screen.find("QVLMGR.CF0"), std::string::npos) << screen;
  EXPECT_EQ(files().Contents("QVLMGR.CF0"), "not a record");
}

TEST_F(BootDriveDialogTest, LoadedRecordIsWrittenBack) {
  PutRecord(kStateFile, DefaultConfigState());
  std::unique_ptr<TConfigState> state = LoadStateForDialog(services);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->CopiedDescription(), "Standard Configuration");
  state->SetCopiedDescription("Work");
  EXPECT_TRUE(SaveStateFromDialog(services, *state));
  EXPECT_EQ(ReadRecord<TConfigState>(kStateFile)->CopiedDescription(), "Work");
  // No bell means that neither the load nor the save reported an error.
  EXPECT_EQ(Bells(), 0);
}

TEST_F(BootDriveDialogTest, AFailedWriteBackIsReportedAndKeepsTheFile) {
  PutRecord(kStateFile, DefaultConfigState());
  std::unique_ptr<TConfigState> state = LoadStateForDialog(services);
  ASSERT_NE(state, nullptr);
  state->SetCopiedDescription("Work");
  // The file is protected only after loading, so the load succeeds and just the write back fails.
  files().SetAttribute(kStateFile, platform::kAttrReadOnly);
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  EXPECT_FALSE(SaveStateFromDialog(services, *state));
  EXPECT_NE(screen.find("Cannot Write"), std::string::npos) << screen;
  EXPECT_NE(screen.find("QVLMGR.CFG"), std::string::npos) << screen;
  // The change to "Work" stays in memory; the file still holds the record it had before the failed
  // write.
  EXPECT_EQ(ReadRecord<TConfigState>(kStateFile)->CopiedDescription(), "Standard Configuration");
}

}  // namespace
}  // namespace qvl::testing
