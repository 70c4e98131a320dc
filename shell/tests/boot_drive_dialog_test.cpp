// The Current Boot Drive Configuration dialog, the View Active command, the reading and
// writing of the state record for the Available Configurations dialog, and the
// out-of-memory message when the dialog is refused.
#include "shell/boot_drive_dialog.h"

#include <gtest/gtest.h>

#include "shell/commands.h"
#include "shell/tests/shell_test_support.h"
#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/static_text.h"

namespace qvl::testing {
namespace {

using namespace tv;

// The dialog's row 2, as the static text at dialog column 1 shows it: 58 columns, centred.
std::string CentredIn58(std::string_view caption, std::string_view description) {
  // The blank at the end belongs to the dialog's text and counts in the centring. "Active: Work "
  // has 13 characters, which leaves 45 columns: 22 go to the left and the odd one makes 23 on the
  // right. The line must not be longer than 58 characters, because the subtraction is unsigned and
  // would wrap.
  const std::string line = std::string(caption) + std::string(description) + " ";
  const size_t left = (58 - line.size()) / 2;
  return std::string(left, ' ') + line + std::string(58 - left - line.size(), ' ');
}

// Null when the view in front is not a dialog, so it is of use only inside an idle step, while the
// dialog is still open.
TDialog* ModalDialog() {
  return dynamic_cast<TDialog*>(TProgram::deskTop->First());
}

// The controls of a dialog from the first inserted on, without its frame.
std::vector<TView*> Controls(TDialog* dialog) {
  std::vector<TView*> controls;
  for (TView* view : dialog->SubViews()) {
    // SubViews gives the last inserted view first; putting each one at the front turns the order
    // round, so that controls[0] is the Active line.
    if (dynamic_cast<TFrame*>(view) == nullptr) controls.insert(controls.begin(), view);
  }
  return controls;
}

// An empty `active` stands for a missing state record, and `copied` is then not used.
struct DescriptionCase {
  std::string active;
  std::string copied;
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it when a test
// fails.
void PrintTo(const DescriptionCase& c, std::ostream* out) {
  *out << "active \"" << c.active << "\", copied \"" << c.copied << "\"";
}

class ViewActiveTest : public ShellTest, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(ViewActiveTest, ShowsBothLinesCentredAndWritesNothing) {
  const DescriptionCase& c = GetParam();
  MakeApp();
  std::vector<std::string> rows;
  TDialog* dialog = nullptr;
  WhenIdle(
      [&] {
        // A record written meanwhile (or none at all) is what the command shows.
        files().Delete(kStateFileName);
        // The record is replaced only once the program is running, so a command that showed a copy
        // read at start-up would fail here. In the empty case the file stays deleted.
        if (!c.active.empty()) {
          TConfigState state = DefaultConfigState();
          state.SetActiveDescription(c.active);
          state.SetCopiedDescription(c.copied);
          PutRecord(kStateFileName, state);
        }
      },
      {kbAltV});
  WhenIdle(
      [&] {
        dialog = ModalDialog();
        // The desktop starts at screen row 2, so the dialog's desktop rows 6 to 13 are screen rows
        // 8 to 15, and rows[2] is the dialog's own row 2. The rows are kept as text because the
        // checks run after the dialog has closed.
        for (int y = 8; y <= 15; ++y) rows.push_back(terminal->RawText(y));
      },
      {kbEnter});
  RunScript();

  // The dialog is closed by now, so the pointer is only compared with null and not followed.
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(rows.size(), 8u);
  const std::string active = c.active.empty() ? "Standard Configuration" : c.active;
  const std::string copied = c.active.empty() ? "Standard Configuration" : c.copied;
  EXPECT_NE(rows[0].find("Current Boot Drive Configuration"), std::string::npos) << rows[0];
  // Plain char may be signed, and 0xC9 would then compare as a negative number; the cast prevents
  // that.
  EXPECT_EQ(static_cast<uint8_t>(rows[0][10]), 0xC9) << rows[0];  // frame corner at (10,6)
  EXPECT_EQ(static_cast<uint8_t>(rows[7][69]), 0xBC) << rows[7];  // and at (69,13)
  // Dialog column 10 plus the text's column 1 gives screen column 11.
  EXPECT_EQ(rows[2].substr(11, 58), CentredIn58("Active: ", active));
  EXPECT_EQ(rows[3].substr(11, 58), CentredIn58("Copied: ", copied));
  EXPECT_NE(rows[5].find("Ok"), std::string::npos);
  // Showing the default record must not create the file that was missing.
  EXPECT_EQ(FileExists(files(), kStateFileName), !c.active.empty());
  EXPECT_EQ(app->commands, (std::vector<uint16_t>{cmViewActive, cmQuit}));
}

// The last case has descriptions of 45 characters: with the caption and the blank that makes 54,
// leaving two columns on each side. The final E shows whether the last character was cut off.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewActiveTest,
    ::testing::Values(DescriptionCase{"", ""},  // no QVLMGR.CFG: the default record
                      DescriptionCase{"Work", "Games"},
                      DescriptionCase{std::string(45, 'D'), std::string(44, 'C') + "E"}));

using BootDriveDialogTest = ShellTest;

TEST_F(BootDriveDialogTest, IsBuiltAsLaidOut) {
  MakeApp();
  TConfigState state = DefaultConfigState();
  state.SetActiveDescription("Work");
  state.SetCopiedDescription("Games");
  TDialog* dialog = nullptr;
  std::vector<TView*> controls;
  TView* focused = nullptr;
  // This step has to be queued before ShowBootDriveConfiguration is called, because that call
  // returns only when the dialog has ended. The controls are inspected while they still exist.
  WhenIdle(
      [&] {
        dialog = ModalDialog();
        controls = Controls(dialog);
        focused = dialog->Current();
        // A failed ASSERT leaves only this lambda, which is enough to keep the indexing below
        // within the vector.
        ASSERT_EQ(controls.size(), 3u);
        auto* active = dynamic_cast<TStaticText*>(controls[0]);
        auto* copied = dynamic_cast<TStaticText*>(controls[1]);
        auto* ok = dynamic_cast<TButton*>(controls[2]);
        ASSERT_TRUE(active && copied && ok);
        EXPECT_EQ(dialog->GetBounds(), TRect(10, 6, 70, 14));
        EXPECT_EQ(dialog->title, "Current Boot Drive Configuration");
        EXPECT_EQ(dialog->helpCtx, 8);
        EXPECT_EQ(active->GetBounds(), TRect(1, 2, 59, 3));
        // The literal is split after \x03 because a hex escape takes every hex digit that follows,
        // and the "Ac" of "Active" would be read as part of it. The same goes for the C of
        // "Copied".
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
        EXPECT_EQ(focused, ok);
      },
      {kbEsc});
  EXPECT_EQ(ShowBootDriveConfiguration(state), cmCancel);
  // Shows that the idle step with the checks really ran.
  EXPECT_NE(dialog, nullptr);
}

TEST_F(BootDriveDialogTest, RefusedForLackOfMemoryShowsTheMessageInstead) {
  MakeApp();
  // Set after the program has started, so that the shortage meets the command and not start-up.
  app->lowMemory = true;
  std::string screen;
  terminal->PushKey(kbAltV);
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  RunScript();
  EXPECT_NE(screen.find("Not Enough Memory For This Operation."), std::string::npos) << screen;
  EXPECT_NE(screen.find("Error"), std::string::npos);
  EXPECT_EQ(screen.find("Current Boot Drive Configuration"), std::string::npos);
  EXPECT_NE(fake.console.output().find('\a'), std::string::npos);
}

TEST_F(BootDriveDialogTest, LoadingForTheListDialogNeedsTheFile) {
  MakeApp();
  files().Delete(kStateFileName);
  // Starts out filled, so that the null check below proves that a failed load clears the pointer.
  std::unique_ptr<TConfigState> state = std::make_unique<TConfigState>(DefaultConfigState());
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  EXPECT_FALSE(LoadStateForDialog(app->services(), state));
  EXPECT_EQ(state, nullptr);
  EXPECT_NE(screen.find("QvlRecFile Does Not Exist."), std::string::npos) << screen;
  EXPECT_NE(fake.console.output().find('\a'), std::string::npos);
  // View Active falls back to the default record, but here a missing file is an error, and it is
  // not created on the way.
  EXPECT_FALSE(FileExists(files(), kStateFileName));
}

TEST_F(BootDriveDialogTest, LoadedRecordIsWrittenBackAndReleased) {
  MakeApp();
  std::unique_ptr<TConfigState> state;
  ASSERT_TRUE(LoadStateForDialog(app->services(), state));
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->CopiedDescription(), "Standard Configuration");
  state->SetCopiedDescription("Work");
  // Saving takes the record out of the caller's pointer, so the result is checked by reading the
  // file again.
  EXPECT_TRUE(SaveStateFromDialog(app->services(), state));
  EXPECT_EQ(state, nullptr);
  EXPECT_EQ(ReadRecord<TConfigState>(kStateFileName)->CopiedDescription(), "Work");
  EXPECT_EQ(fake.console.output().find('\a'), std::string::npos);
}

TEST_F(BootDriveDialogTest, AFailedWriteBackIsReported) {
  MakeApp();
  std::unique_ptr<TConfigState> state;
  ASSERT_TRUE(LoadStateForDialog(app->services(), state));
  // Made read-only after the load, so that only the write back can fail.
  files().SetAttribute(kStateFileName, platform::kAttrReadOnly);
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  EXPECT_FALSE(SaveStateFromDialog(app->services(), state));
  // The record is released even when the write fails; a caller cannot try again with the same
  // pointer.
  EXPECT_EQ(state, nullptr);
  EXPECT_NE(screen.find("QVLMGR.CFG Could Not Be Written:"), std::string::npos) << screen;
}

}  // namespace
}  // namespace qvl::testing
