// The Available Configurations dialog: its layout, the list box lines, the enabled state of
// "~R~ename" and "~D~elete", and the commands that act on the focused entry inside it.
#include "config/config_list_dialog.h"

#include <gtest/gtest.h>

#include "config/edit_file_names.h"
#include "config/password_hash.h"
#include "config/tests/config_dialog_test.h"
#include "core/setup_record.h"
#include "tv/controls/button.h"
#include "tv/controls/scroll_bar.h"
#include "tv/controls/static_text.h"
#include "tv/views/frame.h"

namespace qvl::testing {
namespace {

using namespace tv;

constexpr uint16_t kViewActiveCommand = 103;
// The dialog's place on the screen: the test application's desktop starts at row 0.
constexpr int kDialogX = 8;
// Together with kDialogX this has to equal the upper left corner in TRect(8, 2, 72, 19), which
// IsBuiltAsLaidOut checks. If the dialog moves, CharAt and the callers of RowText read the wrong
// cells.
constexpr int kDialogY = 2;

// Gives the controls without the frame, in the reverse of SubViews order, because each view goes
// in at the front. The tests rely on that order by index: scroll bar at 0, list box at 1, buttons
// at the end.
std::vector<TView*> Controls(TDialog* dialog) {
  std::vector<TView*> controls;
  for (TView* view : dialog->SubViews()) {
    if (dynamic_cast<TFrame*>(view) == nullptr) controls.insert(controls.begin(), view);
  }
  return controls;
}

class ConfigListDialogTest : public InstalledConfigsTest {
 protected:
  // The dialog calls this back with the changed list, which goes out through the fixture's own
  // services. It captures the fixture, so it must not be kept beyond the test.
  SaveListFunction saveList = [this](TConfigList& changed) {
    return SaveConfigList(services, changed);
  };
  // Blocks until a command ends the dialog and returns that command. Keys and idle callbacks
  // therefore have to be queued before the call, and results are checked after it.
  uint16_t RunDialog() {
    return app->ExecuteDialog(new TConfigListDialog(services, list, saveList));
  }
  // A cell of the screen, given relative to the dialog.
  uint8_t CharAt(int x, int y) const { return terminal.Char(kDialogX + x, kDialogY + y); }
  // The row is relative to the dialog but the text starts at screen column 0, so callers add
  // kDialogX themselves: dialog column 5 is substr position 13.
  std::string RowText(int y) const { return terminal.RawText(kDialogY + y); }
};

// The checks sit in an idle callback because the dialog exists only while RunDialog is running. A
// failing ASSERT in there returns from the lambda, not from the test.
TEST_F(ConfigListDialogTest, IsBuiltAsLaidOut) {
  WhenIdle(
      [&] {
        TDialog* dialog = TopDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetBounds(), TRect(8, 2, 72, 19));
        EXPECT_EQ(dialog->title, "Available Configurations");
        EXPECT_EQ(dialog->helpCtx, 53);
        EXPECT_NE(RowText(0).find("Available Configurations"), std::string::npos);

        const std::vector<TView*> controls = Controls(dialog);
        // In order: bar and box (2), the shadow as single views (44 along the bottom, 1 corner, 9
        // down the side), 2 headings and 9 buttons, 67 in total. Another control inserted anywhere
        // but at the end shifts the fixed indexes used below.
        ASSERT_EQ(controls.size(), 2u + 44u + 1u + 9u + 2u + 9u);
        auto* bar = dynamic_cast<TScrollBar*>(controls[0]);
        auto* box = dynamic_cast<TConfigListBox*>(controls[1]);
        ASSERT_TRUE(bar && box);
        EXPECT_EQ(bar->GetBounds(), TRect(46, 3, 47, 13));
        EXPECT_EQ(box->GetBounds(), TRect(3, 3, 46, 13));
        EXPECT_EQ(box->numCols, 1);
        EXPECT_EQ(box->vScrollBar, bar);
        // The box has to start with the focus, since other tests press Down at once to reach the
        // second entry.
        EXPECT_EQ(dialog->Current(), box);

        // The shadow: row 13 from column 4 to 47, then column 47 from row 3 down.
        for (int x = 4; x <= 47; ++x) EXPECT_EQ(CharAt(x, 13), 223) << "column " << x;
        // The top cell of the side has a character of its own, so the loop below starts at row 4.
        // It stops at 12 because cell (47, 13) was already checked with the bottom row.
        EXPECT_EQ(CharAt(47, 3), 220);
        for (int y = 4; y <= 12; ++y) EXPECT_EQ(CharAt(47, y), 219) << "row " << y;
        // Skips the bar, the box and the 54 shadow views, which gives index 56.
        auto* heading = dynamic_cast<TStaticText*>(controls[2 + 54]);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->GetBounds(), TRect(5, 2, 17, 3));
        EXPECT_EQ(RowText(2).substr(kDialogX + 5, 11), "Description");
        EXPECT_EQ(RowText(2).substr(kDialogX + 52, 8), "Commands");
        // The list box draws its lines from its second column.
        EXPECT_EQ(RowText(3).substr(kDialogX + 4, 24), "Standard Configuration  ");
        // The second entry is one row below the box's top row 3. Column 4 is the box's left edge 3
        // plus the one column left free.
        EXPECT_EQ(RowText(4).substr(kDialogX + 4, 21), "Generic Configuration");

        struct Expected {
          TRect bounds;
          std::string title;
          uint16_t command;
          bool isDefault;
        };
        // Listed in the order of insertion, as the loop pairs them by index. The marked letters N,
        // R, D, X, A, L, B and E are all different, so an Alt key in the tests below names one
        // button.
        const Expected buttons[] = {
            {TRect(50, 4, 61, 6), "~N~ew", 180, false},
            {TRect(50, 6, 61, 8), "~R~ename", 181, false},
            {TRect(50, 8, 61, 10), "~D~elete", 182, false},
            {TRect(50, 10, 61, 12), "E~x~ecute", 185, true},
            {TRect(50, 12, 61, 14), "~A~ctive", 103, false},
            {TRect(50, 14, 61, 16), "Cancel", cmCancel, false},
            {TRect(6, 14, 17, 16), "~L~oad", 183, false},
            {TRect(20, 14, 31, 16), "Re~b~oot", 186, false},
            {TRect(34, 14, 45, 16), "~E~dit", 184, false},
        };
        for (size_t i = 0; i < std::size(buttons); ++i) {
          // The buttons follow the two headings, so the first is at 2 + 54 + 2 = 58 and the last
          // at 66.
          auto* button = dynamic_cast<TButton*>(controls[2 + 54 + 2 + i]);
          ASSERT_NE(button, nullptr) << i;
          EXPECT_EQ(button->GetBounds(), buttons[i].bounds) << buttons[i].title;
          EXPECT_EQ(button->title, buttons[i].title);
          EXPECT_EQ(button->command, buttons[i].command) << buttons[i].title;
          // The mask keeps other flags a button may carry out of the comparison.
          EXPECT_EQ((button->flags & bfDefault) != 0, buttons[i].isDefault) << buttons[i].title;
        }
        // Captions are drawn on the upper of a button's two rows: Execute spans rows 10 and 11 and
        // shows its text on 10.
        EXPECT_NE(RowText(10).find("Execute"), std::string::npos);
        EXPECT_NE(RowText(14).find("Reboot"), std::string::npos);
      },
      {kbEsc});
  EXPECT_EQ(RunDialog(), cmCancel);
}

// Lines are padded to 47 characters whatever the description's length: 45 letters get 2 blanks,
// the 4 of "Work" get 43. The second argument of GetText cuts the result, and an index equal to
// the count gives an empty string.
TEST_F(ConfigListDialogTest, EveryLineIsTheDescriptionOver47Blanks) {
  list.FreeAll();
  const std::string longest(45, 'L');
  list.Insert(std::make_unique<TConfigEntry>(longest, "LONG", 0, 1, "", "", ""));
  list.Insert(std::make_unique<TConfigEntry>("Work", "WORK", 0, 1, "", "", ""));
  // Declared before the box, which holds a pointer to it, so that it is destroyed after the box.
  TScrollBar bar(TRect(46, 3, 47, 13));
  TConfigListBox box(TRect(3, 3, 46, 13), 1, &bar, list);
  // No event has run yet, so the range must have been set from the list during construction.
  EXPECT_EQ(box.range, 2);
  EXPECT_EQ(box.GetText(0, 255), longest + "  ");
  EXPECT_EQ(box.GetText(1, 255), "Work" + std::string(43, ' '));
  EXPECT_EQ(box.GetText(1, 3), "Wor");
  EXPECT_EQ(box.GetText(2, 255), "");
}

// The entries are reached by removing from the fixture's list of two, so a number above 2 would
// still run with two.
struct EnabledCase {
  int entries;
  bool enabled;
};

// GoogleTest finds this by argument type and prints its text for the parameter instead of the raw
// bytes.
void PrintTo(const EnabledCase& c, std::ostream* out) {
  *out << c.entries << " entries";
}

class RenameDeleteEnabledTest : public ConfigListDialogTest,
                                public ::testing::WithParamInterface<EnabledCase> {};

// The commands and the buttons are checked separately: a disabled command with a button still
// drawn as enabled would pass the first two checks and fail in the loop.
TEST_P(RenameDeleteEnabledTest, FollowTheListFromTheFirstEventOn) {
  while (list.Count() > GetParam().entries) list.AtFree(list.Count() - 1);
  const bool enabled = GetParam().enabled;
  WhenIdle(
      [&] {
        EXPECT_EQ(TView::CommandEnabled(181), enabled);
        EXPECT_EQ(TView::CommandEnabled(182), enabled);
        for (TView* view : Controls(TopDialog())) {
          auto* button = dynamic_cast<TButton*>(view);
          if (button == nullptr) continue;
          // Just these two depend on an entry. The other buttons, Load, Edit and Execute among
          // them, stay enabled on an empty list, which EmptyListCommandTest builds on.
          const bool needsEntry = button->command == 181 || button->command == 182;
          EXPECT_EQ(button->GetState(sfDisabled), needsEntry && !enabled) << button->title;
        }
      },
      {kbEsc});
  RunDialog();
  // The dialog's command set does not outlive it.
  EXPECT_TRUE(TView::CommandEnabled(181));
}

INSTANTIATE_TEST_SUITE_P(Lists, RenameDeleteEnabledTest,
                         ::testing::Values(EnabledCase{0, false}, EnabledCase{1, true},
                                           EnabledCase{2, true}));

TEST_F(ConfigListDialogTest, DeletingTheLastEntryDisablesRenameAndDelete) {
  list.AtFree(0);  // only GENERIC is left
  // Both flags start at the opposite of what is expected, so a callback that does not run makes
  // the test fail.
  bool enabledBefore = false;
  bool enabledAfter = true;
  // The queued steps answer one wait after another: the list dialog, the confirmation, then the
  // list dialog again with the entry gone.
  WhenIdle([&] { enabledBefore = TView::CommandEnabled(182); }, {kbAltD});
  KeysWhenIdle({kbEnter});  // "~Y~es" in the confirmation
  WhenIdle([&] { enabledAfter = TView::CommandEnabled(182); }, {kbEsc});
  RunDialog();
  EXPECT_TRUE(enabledBefore);
  EXPECT_FALSE(enabledAfter);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(ConfigListDialogTest, LoadOnTheLoadedConfigurationOnlySaysSo) {
  // The loaded entry gets a password so that the test can tell the order: the message has to come
  // without "Password Entry" being shown first.
  list.EntryAt(0)->SetPassword(HashPassword("SECRET").value());
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  KeysWhenIdle({kbEsc});
  // A key pushed directly is read before the application becomes idle, so it takes effect ahead of
  // the callbacks registered above it.
  terminal.PushKey(kbAltL);
  RunDialog();
  EXPECT_NE(screen.find("Configuration Already Has Been Loaded."), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Password Entry"), std::string::npos);
  EXPECT_EQ(Bells(), 1);
  EXPECT_EQ(fake.console.output(), "\a");
}

TEST_F(ConfigListDialogTest, EditAsksForThePasswordUntilCancelledAndStaysOpen) {
  list.EntryAt(1)->SetPassword(HashPassword("SECRET").value());
  std::vector<std::string> typedTexts;
  bool errorShown = false;
  std::string titleAfter;
  // Moves the focus from entry 0 to entry 1, the one that was given the password.
  terminal.PushKey(kbDown);
  terminal.PushKey(kbAltE);
  TextWhenIdle("wrong\r");
  WhenIdle([&] { errorShown = ScreenShows("Password Incorrect."); }, {kbEnter});
  WhenIdle(
      [&] {
        // Asked again, with what was typed still in the line.
        TDialog* password = TopDialog();
        ASSERT_NE(password, nullptr);
        EXPECT_EQ(password->title, "Password Entry");
        typedTexts.push_back(ScreenText());
      },
      {kbEsc});
  WhenIdle([&] { titleAfter = TopDialog()->title; }, {kbEsc});
  EXPECT_EQ(RunDialog(), cmCancel);
  EXPECT_TRUE(errorShown);
  // One text stored means the callback got past its ASSERT, so the index below is valid.
  ASSERT_EQ(typedTexts.size(), 1u);
  // Five asterisks stand for the five letters of "wrong": the line kept its text and still hides
  // it.
  EXPECT_NE(typedTexts[0].find("*****"), std::string::npos);
  EXPECT_EQ(titleAfter, "Available Configurations");
  EXPECT_FALSE(ScreenShows("Edit Configuration Files"));
}

TEST_F(ConfigListDialogTest, EditWithTheRightPasswordEndsTheDialogWithTheFiles) {
  list.EntryAt(1)->SetPassword(HashPassword("SECRET").value());
  terminal.PushKey(kbDown);
  terminal.PushKey(kbAltE);
  // Typed in lower case against the hash of "SECRET", so the case of the letters must not matter.
  TextWhenIdle("secret\r");
  WhenIdle([] { EXPECT_EQ(TopDialog()->title, "Edit Configuration Files"); }, {kbEnter});
  // The dialog ends with the Edit button's own command, and the chosen names are left in the two
  // globals for the caller to read. The .A file is the AUTOEXEC.BAT copy, the .C file the
  // CONFIG.SYS copy.
  EXPECT_EQ(RunDialog(), 184);
  EXPECT_EQ(EditFileName1, "GENERIC.A");
  EXPECT_EQ(EditFileName2, "GENERIC.C");
}

TEST_F(ConfigListDialogTest, ActiveShowsTheStateRecordAndWritesItBack) {
  TConfigState state = DefaultConfigState();
  // Makes the active and the copied description differ, so that showing one in place of the other
  // would be noticed.
  state.SetActiveDescription("Work");
  PutRecord(kStateFile, state);
  bool shown = false;
  terminal.PushKey(kbAltA);
  WhenIdle(
      [&] {
        shown = TopDialog()->title == "Current Boot Drive Configuration" &&
                ScreenShows("Active: Work ") && ScreenShows("Copied: Standard Configuration ");
      },
      {kbEnter});
  KeysWhenIdle({kbEsc});
  RunDialog();
  EXPECT_TRUE(shown);
  EXPECT_EQ(ReadRecord<TConfigState>(kStateFile)->ActiveDescription(), "Work");
  EXPECT_EQ(Bells(), 0);
}

TEST_F(ConfigListDialogTest, ActiveWithoutTheStateRecordSaysItIsMissing) {
  files().Delete(kStateFile);
  std::string screen;
  terminal.PushKey(kbAltA);
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  KeysWhenIdle({kbEsc});
  RunDialog();
  EXPECT_NE(screen.find("QvlRecFile Does Not Exist."), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Current Boot Drive Configuration"), std::string::npos);
  // Asking for the state must not create the record as a side effect.
  EXPECT_FALSE(FileExists(files(), kStateFile));
}

// The result is what RunDialog returns: Load leaves the dialog open until Esc gives cmCancel,
// while Execute ends it with cmQuit.
struct LoadCase {
  KeyCode key;
  uint16_t result;
  bool restart;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
  *out << (c.restart ? "Execute" : "Load");
}

class LoadOtherConfigTest : public ConfigListDialogTest,
                            public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadOtherConfigTest, AsksThePasswordAndPutsTheConfigurationInTheRoot) {
  PutRecord(kSetupFile, DefaultSetupRecord());
  list.EntryAt(1)->SetPassword(HashPassword("SECRET").value());
  terminal.PushKey(kbDown);
  terminal.PushKey(GetParam().key);
  TextWhenIdle("secret\r");
  // Execute ends with the reboot box; Load leaves the dialog open.
  KeysWhenIdle({GetParam().restart ? kbEnter : kbEsc});
  EXPECT_EQ(RunDialog(), GetParam().result);
  // The root files are full copies of the configuration's files, compared byte for byte.
  EXPECT_EQ(files().Contents(kRootAutoexec), files().Contents("GENERIC.A"));
  EXPECT_EQ(files().Contents(kRootConfigSys), files().Contents("GENERIC.C"));
  EXPECT_EQ(ReadRecord<TConfigState>(kStateFile)->CopiedDescription(), "Generic Configuration");
  EXPECT_EQ(fake.machine.RequestedRestart().has_value(), GetParam().restart);
}

INSTANTIATE_TEST_SUITE_P(LoadAndExecute, LoadOtherConfigTest,
                         ::testing::Values(LoadCase{kbAltL, cmCancel, false},
                                           LoadCase{kbAltX, cmQuit, true}));

TEST_F(ConfigListDialogTest, NewShowsTheAddedConfigurationInTheList) {
  int rangeAfter = 0;
  std::string rowAfter;
  terminal.PushKey(kbAltN);
  TextWhenIdle("Work\tWORK\r");  // the description dialog
  KeysWhenIdle({kbEnter});       // the source files: the root files
  WhenIdle(
      [&] {
        rangeAfter = dynamic_cast<TConfigListBox*>(Controls(TopDialog())[1])->range;
        // The new entry has index 2, so it is drawn on row 3 + 2 = 5.
        rowAfter = RowText(5).substr(kDialogX + 4, 4);
      },
      {kbEsc});
  RunDialog();
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.EntryAt(2)->FileName(), "WORK");
  EXPECT_EQ(rangeAfter, 3);
  EXPECT_EQ(rowAfter, "Work");
  EXPECT_TRUE(FileExists(files(), "WORK.A"));
}

class EmptyListCommandTest : public ConfigListDialogTest,
                             public ::testing::WithParamInterface<KeyCode> {};

// These commands are enabled without an entry to act on, so the handler itself has to catch the
// empty list. The exact output "\a" means one bell and nothing else.
TEST_P(EmptyListCommandTest, OnlyRingsTheBell) {
  list.FreeAll();
  const std::string rootBefore = *files().Contents(kRootAutoexec);
  std::string title;
  terminal.PushKey(GetParam());
  WhenIdle([&] { title = TopDialog()->title; }, {kbEsc});
  EXPECT_EQ(RunDialog(), cmCancel);
  EXPECT_EQ(title, "Available Configurations");
  EXPECT_EQ(fake.console.output(), "\a");
  EXPECT_EQ(files().Contents(kRootAutoexec), rootBefore);
  EXPECT_FALSE(fake.machine.RequestedRestart().has_value());
}

INSTANTIATE_TEST_SUITE_P(LoadEditExecute, EmptyListCommandTest,
                         ::testing::Values(kbAltL, kbAltE, kbAltX));

// Reboot needs no focused entry, unlike the commands above. With none there, the restart is still
// requested and no program is run before it.
TEST_F(ConfigListDialogTest, RebootWithAnEmptyListRestartsWithoutACacheProgram) {
  list.FreeAll();
  bool rebootBoxShown = false;
  terminal.PushKey(kbAltB);
  WhenIdle([&] { rebootBoxShown = ScreenShows("Press Any Key To Reboot."); }, {kbEnter});
  EXPECT_EQ(RunDialog(), cmQuit);
  EXPECT_TRUE(rebootBoxShown);
  EXPECT_TRUE(fake.machine.RequestedRestart().has_value());
  EXPECT_TRUE(fake.machine.runs().empty());
}

}  // namespace
}  // namespace qvl::testing
