// Change System Time and Change System Date: the texts read by position with their defaults
// and the two-digit years; the pre-filled texts; the dialogs as laid out; and the commands on
// the fake clock: what reaches the clock, values it cannot hold dropped silently, a refusal
// by the host shown, an empty text or Cancel changing nothing, the title row at once.
#include <gtest/gtest.h>

#include "shell/clock_text.h"
#include "shell/system_clock_dialogs.h"
#include "shell/tests/clock_test_support.h"
#include "shell/tests/dialog_layout.h"

namespace qvl::testing {
namespace {

using namespace tv;
using platform::ClockChange;
using platform::FakeClock;

TEST(ReadTimeField, TakesTheTextByPosition) {
  const std::pair<std::string, TimeOfDay> cases[] = {
      {"09:30:00", {9, 30, 0}},
      {"09:30", {9, 30, 0}},
      // "9:" is no number, and ":3" neither: the parts are taken by position.
      {"9:30", {0, 0, 0}},
      {"9:30:15", {0, 0, 5}},
      {"23:59:59", {23, 59, 59}},
      {" 9:30:15", {9, 30, 15}},
      {"12:3", {12, 3, 0}},
      {"1", {1, 0, 0}},
      {"ab:cd:ef", {0, 0, 0}},
      {"25:61:99", {25, 61, 99}},
      {"-1:00:00", {-1, 0, 0}},
  };
  for (const auto& [text, time] : cases) EXPECT_EQ(ReadTimeField(text), time) << text;
}

TEST(ReadDateField, TakesTheTextByPositionWithTwoDigitYearsFrom1980To2079) {
  const std::pair<std::string, CalendarDate> cases[] = {
      {"09/14/93", {1993, 9, 14}},
      {"02/29/04", {2004, 2, 29}},
      {"01/01/80", {1980, 1, 1}},
      {"12/31/99", {1999, 12, 31}},
      {"01/01/00", {2000, 1, 1}},
      {"12/31/79", {2079, 12, 31}},
      {"03/04/5", {2005, 3, 4}},
      // An empty part is "01" for month and day and "80" for the year.
      {"12/25", {1980, 12, 25}},
      {"", {1980, 1, 1}},
      {"1/1/80", {1980, 0, 0}},
      {"03/04/xx", {2000, 3, 4}},
      {"03/04/-1", {-1, 3, 4}},
  };
  for (const auto& [text, date] : cases) EXPECT_EQ(ReadDateField(text), date) << text;
}

TEST(FieldTexts, PrefillTwoDigitsEachWithTheYearsLastTwo) {
  EXPECT_EQ(TimeFieldText(At(1993, 9, 14, 9, 5, 0)), "09:05:00");
  EXPECT_EQ(TimeFieldText(At(1993, 9, 14, 23, 59, 59)), "23:59:59");
  EXPECT_EQ(DateFieldText(At(1993, 9, 14, 0, 0, 0)), "09/14/93");
  EXPECT_EQ(DateFieldText(At(2024, 2, 5, 0, 0, 0)), "02/05/24");
  EXPECT_EQ(DateFieldText(At(2000, 12, 31, 0, 0, 0)), "12/31/00");
}

class SystemClockTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A clock refreshed every 30 seconds, first shown at second 29: a new time within the
    // next 29 seconds of the minute is shown at once only because the command shows it.
    PutRecord(kStateRecordFile, StateWithClock(kClock24Hour, kShown, "30"));
    fake.clock.SetNow(At(1993, 9, 14, 13, 5, 29, 37));
  }
  // Opens the dialog with `key`, replaces its text with `typed` and ends it with `end`;
  // then looks at the screen.
  void Type(KeyCode key, const std::string& typed, KeyCode end = kbEnter) {
    MakeApp();
    terminal->PushKey(key);
    WhenIdle([this, typed, end] {
      terminal->PushKey(kbBack);
      terminal->PushText(typed);
      terminal->PushKey(end);
    });
    WhenIdle([this] {
      screen = ScreenText();
      if (ScreenShows("Error")) terminal->PushKey(kbEnter);
    });
    WhenIdle([this] { titleRow = terminal->RawText(0); });
    RunScript();
  }
  std::string screen;
  std::string titleRow;
};

// Both dialogs: the same frame and buttons, the format line, the present value pre-filled
// and focused; looking changes neither the time nor the date.
struct LayoutCase {
  const char* name;
  KeyCode key;
  const char* title;
  uint16_t helpCtx;
  const char* formatLine;
  const char* input;
  const char* label;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

class ClockDialogLayoutTest : public SystemClockTest,
                              public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ClockDialogLayoutTest, IsLaidOutWithThePresentValue) {
  const LayoutCase& c = GetParam();
  fake.clock.SetNow(At(2024, 2, 5, 13, 5, 29));
  MakeApp();
  bool looked = false;
  terminal->PushKey(c.key);
  WhenIdle(
      [&] {
        looked = true;
        TDialog* dialog = FrontDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetBounds(), TRect(20, 6, 60, 15));
        EXPECT_EQ(dialog->title, c.title);
        EXPECT_EQ(dialog->helpCtx, c.helpCtx);
        ExpectFrameOnScreen(*terminal, TRect(20, 6, 60, 15), c.title);
        ExpectLayout(dialog,
                     {
                         {TRect(1, 2, 39, 3), "static \x03" + std::string(c.formatLine) + "\r"},
                         {TRect(18, 4, 28, 5), std::string("input 8 ") + c.input},
                         {TRect(12, 4, 17, 5), std::string("label ") + c.label},
                         {TRect(7, 6, 17, 8), "button ~O~k 10 default"},
                         {TRect(23, 6, 33, 8), "button Cancel 11"},
                     });
        EXPECT_EQ(dialog->Current(), Controls(dialog)[1]);
        EXPECT_NE(terminal->RawText(10).find(c.formatLine), std::string::npos);
      },
      {kbEsc});
  RunScript();
  EXPECT_TRUE(looked);
  EXPECT_TRUE(fake.clock.timeCalls().empty());
  EXPECT_TRUE(fake.clock.dateCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ClockDialogLayoutTest,
    ::testing::Values(LayoutCase{"Time", kbAltT, "Change System Time", 77,
                                 "Time Format is HH:MM:SS", "13:05:29", "~T~ime"},
                      LayoutCase{"Date", kbAltD, "Change System Date", 78,
                                 "Date Format is MM/DD/YY", "02/05/24", "~D~ate"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimeCase {
  const char* typed;
  std::vector<FakeClock::TimeCall> calls;
  std::string clockShown;
};

class ChangeTimeTest : public SystemClockTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(ChangeTimeTest, SetsWhatTheTextSaysAndShowsItAtOnce) {
  const TimeCase& c = GetParam();
  Type(kbAltT, c.typed);
  EXPECT_EQ(fake.clock.timeCalls(), c.calls);
  EXPECT_EQ(TrimmedRight(titleRow.substr(69)), c.clockShown);
  EXPECT_EQ(screen.find("Error"), std::string::npos) << screen;
  EXPECT_EQ(fake.console.output().find('\a'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangeTimeTest,
                         ::testing::Values(TimeCase{"09:30", {{9, 30, 0, 37}}, "09:30:00"},
                                           TimeCase{"09:30:45", {{9, 30, 45, 37}}, "09:30:45"},
                                           TimeCase{"9:30", {{0, 0, 0, 37}}, "00:00:00"},
                                           TimeCase{"23:59:58", {{23, 59, 58, 37}}, "23:59:58"},
                                           // What the clock cannot hold is dropped without a word.
                                           TimeCase{"25:00:00", {{25, 0, 0, 37}}, "13:05:29"},
                                           TimeCase{"12:60", {{12, 60, 0, 37}}, "13:05:29"},
                                           // An empty text changes nothing.
                                           TimeCase{"", {}, "13:05:29"}));

struct DateCase {
  const char* typed;
  std::vector<FakeClock::DateCall> calls;
  std::string dateShown;
};

class ChangeDateTest : public SystemClockTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(ChangeDateTest, SetsWhatTheTextSaysAndShowsItAtOnce) {
  const DateCase& c = GetParam();
  Type(kbAltD, c.typed);
  EXPECT_EQ(fake.clock.dateCalls(), c.calls);
  EXPECT_EQ(TrimmedRight(titleRow.substr(2, 15)), c.dateShown);
  EXPECT_EQ(screen.find("Error"), std::string::npos) << screen;
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangeDateTest,
                         ::testing::Values(DateCase{"02/29/04", {{2004, 2, 29}}, "02/29/04"},
                                           DateCase{"12/31/79", {{2079, 12, 31}}, "12/31/79"},
                                           DateCase{"01/01/80", {{1980, 1, 1}}, "01/01/80"},
                                           DateCase{"12/25", {{1980, 12, 25}}, "12/25/80"},
                                           DateCase{"02/30/04", {{2004, 2, 30}}, "09/14/93"},
                                           DateCase{"13/01/93", {{1993, 13, 1}}, "09/14/93"},
                                           DateCase{"", {}, "09/14/93"}));

TEST_F(SystemClockTest, CancelChangesNothing) {
  Type(kbAltT, "10:00:00", kbEsc);
  EXPECT_TRUE(fake.clock.timeCalls().empty());
  EXPECT_EQ(TrimmedRight(titleRow.substr(69)), "13:05:29");
}

struct RefusalCase {
  KeyCode key;
  const char* typed;
  ClockChange refusal;
  std::vector<std::string> lines;
};

class RefusedChangeTest : public SystemClockTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedChangeTest, ARefusalByTheHostIsShownAndTheClockKept) {
  const RefusalCase& c = GetParam();
  fake.clock.RefuseChanges(true, c.refusal);
  Type(c.key, c.typed);
  for (const std::string& line : c.lines) EXPECT_NE(screen.find(line), std::string::npos) << screen;
  EXPECT_NE(fake.console.output().find('\a'), std::string::npos);
  EXPECT_EQ(TrimmedRight(titleRow.substr(69)), "13:05:29");
  EXPECT_EQ(TrimmedRight(titleRow.substr(2, 15)), "09/14/93");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedChangeTest,
    ::testing::Values(RefusalCase{kbAltT,
                                  "10:00:00",
                                  ClockChange::NotPermitted,
                                  {"The System Time Was Not Changed:",
                                   "Setting The Host Clock Needs", "Administrator Rights."}},
                      RefusalCase{kbAltD,
                                  "01/02/03",
                                  ClockChange::NotPermitted,
                                  {"The System Date Was Not Changed:", "Administrator Rights."}},
                      RefusalCase{
                          kbAltT,
                          "10:00:00",
                          ClockChange::Failed,
                          {"The System Time Was Not Changed:", "The Host Refused The Change."}}));

// A value the clock cannot hold is dropped silently even where the host refuses changes.
TEST_F(SystemClockTest, AnImpossibleTimeIsDroppedSilentlyBeforeAnyRefusal) {
  fake.clock.RefuseChanges(true);
  Type(kbAltT, "25:00:00");
  EXPECT_EQ(screen.find("Error"), std::string::npos) << screen;
  EXPECT_EQ(fake.console.output().find('\a'), std::string::npos);
}

}  // namespace
}  // namespace qvl::testing
