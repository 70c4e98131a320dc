// The Change Clock Display and Change Date Display commands: the dialogs as laid out and
// filled from QVLMGR.CFG; OK writing the record back with the other fields kept; the
// refresh-rate check keeping the dialog open; Cancel changing neither file nor view; the
// title row taking a new format at once; a missing file made from the default record; an
// unreadable one left alone; a failed write shown; and every clock, date and mouse dialog
// refused for lack of memory.
#include <gtest/gtest.h>

#include "shell/clock_text.h"
#include "shell/display_settings_dialogs.h"
#include "shell/tests/clock_test_support.h"
#include "shell/tests/dialog_layout.h"
#include "shell/title_clock.h"
#include "shell/title_date.h"

namespace qvl::testing {
namespace {

using namespace tv;

// Starts from a known record and a fixed time, so the expected texts on the title row can be
// written out in full.
class DisplaySettingsTest : public ShellTest {
 protected:
  // QVLMGR.CFG names the Work configuration, with a 24-hour clock with seconds refreshed
  // every 5 seconds and American dates; the clock stands at 1993-09-14 13:05:09.
  void SetUp() override {
    // The base fixture is set up first because the record and the clock below go into its fakes.
    ShellTest::SetUp();
    TConfigState state = StateWithClock(kClock24Hour, kShown, "5");
    state.SetActiveDescription("Work");
    state.SetCopiedDescription("Work");
    // Written before a test calls MakeApp, so the application starts with this record. A test that
    // needs another one overwrites it first.
    PutRecord(kStateRecordFile, state);
    fake.clock.SetNow(At(1993, 9, 14, 13, 5, 9));
  }
  // Reads the file anew on each call, so a test sees what was written and not what the application
  // holds in memory.
  std::unique_ptr<TConfigState> Stored() { return ReadRecord<TConfigState>(kStateRecordFile); }
  // The clock is read from column 69 of the top row to its end, the date from the 15 columns
  // starting at column 2. Trailing blanks are cut so that short and long formats compare alike.
  std::string ClockShown() const { return TrimmedRight(terminal->RawText(0).substr(69)); }
  std::string DateShown() const { return TrimmedRight(terminal->RawText(0).substr(2, 15)); }
};

TEST_F(DisplaySettingsTest, ClockDialogIsLaidOutAndFilledFromTheRecord) {
  MakeApp();
  bool looked = false;
  terminal->PushKey(kbAltF4);
  WhenIdle(
      [&] {
        // Set before the assertions, because a failed ASSERT leaves only this lambda. The check
        // after the script then tells whether the step ran at all.
        looked = true;
        TDialog* dialog = FrontDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetBounds(), TRect(23, 4, 57, 17));
        EXPECT_EQ(dialog->title, "Change Clock Display");
        EXPECT_EQ(dialog->helpCtx, 71);
        // With the desktop starting at row 2, the top edge falls on screen row 4 + 2 = 6 and the
        // bottom one on 17 - 1 + 2 = 18. The corners stand in columns 23 and 56.
        ExpectFrameOnScreen(*terminal, TRect(23, 4, 57, 17), "Change Clock Display");
        // The values come from the fixture's record: radio 1 is the second button, 24 hour, check
        // 1 is the ticked seconds box, and "input 2 5" is a line of at most two characters holding
        // 5.
        ExpectLayout(dialog,
                     {
                         {TRect(5, 3, 30, 5), "radio 1 ~1~2 hour  (am/pm) ~2~4 hour  (Military)"},
                         {TRect(5, 2, 22, 3), "label ~F~ormat"},
                         {TRect(5, 6, 30, 7), "check 1 Display ~S~econds"},
                         {TRect(19, 8, 23, 9), "input 2 5"},
                         {TRect(4, 8, 18, 9), "label ~U~pdate (Secs)"},
                         {TRect(8, 10, 18, 12), "button ~O~k 10 default"},
                         {TRect(20, 10, 30, 12), "button Cancel 11"},
                     });
        const std::vector<TView*> controls = Controls(dialog);
        // A description only tells whether a label is linked at all, so the targets are compared
        // here: Format to the radio buttons and Update to the input line.
        EXPECT_EQ(dynamic_cast<TLabel*>(controls[1])->link, controls[0]);
        EXPECT_EQ(dynamic_cast<TLabel*>(controls[4])->link, controls[3]);
        // The other tests send their keys blind and count on the radio buttons having the focus
        // when the dialog opens.
        EXPECT_EQ(dialog->Current(), controls[0]);
      },
      {kbEsc});
  RunScript();
  EXPECT_TRUE(looked);
}

TEST_F(DisplaySettingsTest, DateDialogIsLaidOutAndFilledFromTheRecord) {
  // Replaces the fixture's record before the application starts, so that the third format and the
  // ticked day box are seen to come from the file.
  TConfigState state = DefaultConfigState();
  state.SetDateFormat(kDateYearMonthDay);
  state.SetDateShowDayOfWeek(kShown);
  PutRecord(kStateRecordFile, state);
  MakeApp();
  bool looked = false;
  terminal->PushKey(kbAltF5);
  WhenIdle(
      [&] {
        looked = true;
        TDialog* dialog = FrontDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetBounds(), TRect(20, 4, 60, 16));
        EXPECT_EQ(dialog->title, "Change Date Display");
        EXPECT_EQ(dialog->helpCtx, 67);
        ExpectFrameOnScreen(*terminal, TRect(20, 4, 60, 16), "Change Date Display");
        ExpectLayout(dialog, {
                                 {TRect(7, 3, 33, 6),
                                  "radio 2 ~A~merican  (MM/DD/YY) ~E~uropean  (DD/MM/YY) "
                                  "~J~apanese  (YY/MM/DD)"},
                                 {TRect(7, 2, 14, 3), "label ~F~ormat"},
                                 {TRect(7, 7, 33, 8), "check 1 Display ~D~ay of Week"},
                                 {TRect(13, 9, 23, 11), "button ~O~k 10 default"},
                                 {TRect(25, 9, 35, 11), "button Cancel 11"},
                             });
        EXPECT_EQ(dialog->Current(), Controls(dialog)[0]);
      },
      {kbEsc});
  RunScript();
  EXPECT_TRUE(looked);
}

TEST_F(DisplaySettingsTest, OkStoresTheClockSettingsAndTheClockTakesThemAtOnce) {
  MakeApp();
  std::string shown;
  terminal->PushKey(kbAltF4);
  // 12-hour, seconds off, refresh 30.
  WhenIdle([&] {
    terminal->PushKey(kbUp);
    terminal->PushKey(kbTab);
    terminal->PushText(" \t30\r");
  });
  // A step of its own, so the dialog has closed and the title row is drawn again before it is
  // read. 13:05:09 then shows as 1:05pm.
  WhenIdle([&] { shown = ClockShown(); });
  RunScript();
  EXPECT_EQ(shown, "1:05pm");
  std::unique_ptr<TConfigState> stored = Stored();
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->ClockFormat(), kClock12Hour);
  EXPECT_EQ(stored->ClockSeconds(), 0);
  EXPECT_EQ(stored->ClockUpdateText(), "30");
  // The dialog does not edit the description or the date format, so both must come through the
  // rewrite unchanged.
  EXPECT_EQ(stored->CopiedDescription(), "Work");
  EXPECT_EQ(stored->DateFormat(), kDateMonthDayYear);
  // The running clock takes the new rate as well, both as a number and as text.
  EXPECT_EQ(app->ClockView->Refresh, 30);
  EXPECT_EQ(app->ClockView->RefreshText, "30");
}

struct RefreshCase {
  const char* typed;
  bool accepted;
};

// Inherits the record with a refresh rate of 5, which is what a refused entry must leave in place.
class RefreshRateTest : public DisplaySettingsTest,
                        public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshRateTest, OnlyZeroToFiftyNineIsAccepted) {
  const RefreshCase& c = GetParam();
  const std::optional<std::string> before = files().Contents(kStateRecordFile);
  MakeApp();
  bool message = false;
  bool stillOpen = false;
  std::string lineAfterMessage;
  terminal->PushKey(kbAltF4);
  WhenIdle([&] {
    // Two tabs lead from the radio buttons past the check box to the input line.
    terminal->PushText("\t\t");
    terminal->PushKey(kbBack);  // the line's text is selected: this empties it
    terminal->PushText(std::string(c.typed) + "\r");
  });
  WhenIdle([&] {
    message = ScreenShows("Refresh rate must be between 0 and 59 seconds.");
    // Enter is sent only to a message that is there. After an accepted value the dialog is already
    // closed and the key would go elsewhere.
    if (message) terminal->PushKey(kbEnter);
  });
  WhenIdle([&] {
    TDialog* dialog = FrontDialog();
    stillOpen = dialog != nullptr && dialog->title == "Change Clock Display";
    if (stillOpen) {
      // Index 3 is the input line in insertion order. Its text is kept to show that a refusal
      // leaves the typed value for correction.
      lineAfterMessage = dynamic_cast<TInputLine*>(Controls(dialog)[3])->text();
      // The dialog that stayed open has to be cancelled, or it would still be waiting for input.
      terminal->PushKey(kbEsc);
    }
  });
  RunScript();
  EXPECT_EQ(message, !c.accepted);
  EXPECT_EQ(stillOpen, !c.accepted);
  if (c.accepted) {
    ASSERT_NE(Stored(), nullptr);
    // The text is stored as typed: " 7" keeps its blank.
    EXPECT_EQ(Stored()->ClockUpdateText(), c.typed);
  } else {
    EXPECT_EQ(lineAfterMessage, c.typed);
    EXPECT_EQ(files().Contents(kStateRecordFile), before);
    EXPECT_EQ(app->ClockView->Refresh, 5);
  }
}

// 59 and 60 stand on either side of the upper limit, and 0 is the lowest value taken. The refused
// ones also cover letters, a negative number and an empty line.
INSTANTIATE_TEST_SUITE_P(Cases, RefreshRateTest,
                         ::testing::Values(RefreshCase{"0", true}, RefreshCase{"59", true},
                                           RefreshCase{" 7", true}, RefreshCase{"60", false},
                                           RefreshCase{"ab", false}, RefreshCase{"-1", false},
                                           RefreshCase{"", false}));

TEST_F(DisplaySettingsTest, CancelChangesNeitherFileNorClock) {
  const std::optional<std::string> before = files().Contents(kStateRecordFile);
  MakeApp();
  std::string shown;
  terminal->PushKey(kbAltF4);
  // Changes all three settings before Esc, so any one of them leaking through would show: the
  // format, the seconds box and the refresh rate.
  WhenIdle([&] {
    terminal->PushKey(kbUp);
    terminal->PushText("\t \t9");
    terminal->PushKey(kbEsc);
  });
  WhenIdle([&] { shown = ClockShown(); });
  RunScript();
  EXPECT_EQ(shown, "13:05:09");
  EXPECT_EQ(files().Contents(kStateRecordFile), before);
  EXPECT_EQ(app->ClockView->Format, kClock24Hour);
  EXPECT_EQ(app->ClockView->Refresh, 5);
}

TEST_F(DisplaySettingsTest, OkStoresTheDateSettingsAndTheDateTakesThemAtOnce) {
  MakeApp();
  std::string shown;
  terminal->PushKey(kbAltF5);
  // European, with the day name.
  WhenIdle([&] {
    terminal->PushKey(kbDown);
    terminal->PushText("\t \r");
  });
  WhenIdle([&] { shown = DateShown(); });
  RunScript();
  EXPECT_EQ(shown, "Tue 14/09/93");
  std::unique_ptr<TConfigState> stored = Stored();
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->DateFormat(), kDateDayMonthYear);
  EXPECT_EQ(stored->DateShowDayOfWeek(), kShown);
  EXPECT_EQ(stored->ClockUpdateText(), "5");
  EXPECT_EQ(stored->CopiedDescription(), "Work");
}

TEST_F(DisplaySettingsTest, WithoutTheFileOkWritesTheDefaultRecordWithTheNewSettings) {
  MakeApp();
  // The file is deleted only once the application is running, so it is the command and not the
  // start that finds it missing.
  WhenIdle([&] {
    files().Delete(kStateRecordFile);
    terminal->PushKey(kbAltF5);
  });
  WhenIdle([] {}, {kbDown, kbEnter});
  // An empty step gives the application another turn to handle the keys before the script ends.
  WhenIdle([] {});
  RunScript();
  std::unique_ptr<TConfigState> stored = Stored();
  ASSERT_NE(stored, nullptr);
  // The description is no longer Work and the rate no longer 5, so the record was built from the
  // defaults and not from what the application had read earlier.
  EXPECT_EQ(stored->CopiedDescription(), "Standard Configuration");
  EXPECT_EQ(stored->DateFormat(), kDateDayMonthYear);
  EXPECT_EQ(stored->ClockUpdateText(), "1");
}

TEST_F(DisplaySettingsTest, AnUnreadableFileIsToldAboutAndLeftAlone) {
  MakeApp();
  const std::optional<std::string> before = files().Contents(kStateRecordFile);
  // Starts as true so that the test fails if the step that looks at the screen never runs.
  bool dialogShown = true;
  std::string screen;
  WhenIdle([&] {
    // Set after the start, so the one failing open is met by the command and not used up while the
    // application is being made.
    files().FailOpens(kStateRecordFile, 1, platform::DosError::AccessDenied);
    terminal->PushKey(kbAltF4);
  });
  WhenIdle([&] {
    screen = ScreenText();
    dialogShown = ScreenShows("Change Clock Display");
    terminal->PushKey(kbEnter);
  });
  WhenIdle([] {});
  RunScript();
  EXPECT_FALSE(dialogShown) << screen;
  EXPECT_NE(screen.find("QVLMGR.CFG"), std::string::npos) << screen;
  EXPECT_EQ(files().Contents(kStateRecordFile), before);
}

TEST_F(DisplaySettingsTest, AFailedWriteIsShown) {
  MakeApp();
  std::string screen;
  terminal->PushKey(kbAltF5);
  WhenIdle([&] {
    // Set while the dialog is open: the record has been read by then, and the failure falls on the
    // write that OK causes.
    files().FailReplaces(1, platform::DosError::DiskFull);
    terminal->PushKey(kbDown);
    terminal->PushKey(kbEnter);
  });
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  RunScript();
  EXPECT_NE(screen.find("QVLMGR.CFG Could Not Be Written:"), std::string::npos) << screen;
  // The old record must still be readable and hold the American format, though European was
  // chosen.
  ASSERT_NE(Stored(), nullptr);
  EXPECT_EQ(Stored()->DateFormat(), kDateMonthDayYear);
}

// Each dialog of the clock, the date and the mouse, refused for lack of memory.
class RefusedDialogTest : public DisplaySettingsTest,
                          public ::testing::WithParamInterface<KeyCode> {};

TEST_P(RefusedDialogTest, ShowsTheOutOfMemoryMessageAndChangesNothing) {
  const std::optional<std::string> before = files().Contents(kStateRecordFile);
  MakeApp();
  // Set after MakeApp, so only the command runs short of memory and not the start.
  app->lowMemory = true;
  std::string screen;
  terminal->PushKey(GetParam());
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  WhenIdle([] {});
  RunScript();
  EXPECT_NE(screen.find("Not Enough Memory For This Operation."), std::string::npos) << screen;
  // Looks for all five titles whichever key was sent, so a wrong dialog is noticed too.
  for (const char* title : {"Change Clock Display", "Change Date Display", "Change System Time",
                            "Change System Date", "Mouse options"}) {
    EXPECT_EQ(screen.find(title), std::string::npos) << title;
  }
  EXPECT_EQ(files().Contents(kStateRecordFile), before);
  // Neither the time nor the date of the fake clock may have been touched by a refused command.
  EXPECT_TRUE(fake.clock.timeCalls().empty());
  EXPECT_TRUE(fake.clock.dateCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedDialogTest,
                         ::testing::Values(kbAltF4, kbAltF5, kbAltT, kbAltD, kbAltN));

}  // namespace
}  // namespace qvl::testing
