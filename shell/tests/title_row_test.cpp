// The date and the clock on the title row of the running program, with time passing only
// while the program waits: their places and colour; the refresh rules as a table of
// timelines (midnight, noon, refresh 0, 30 and 59, the first call), where each wait must
// end exactly when the shown text changes and bring exactly one screen write; the updates
// while a dialog is open; and the refresh interval as it is read from the settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/clock_text.h"
#include "shell/tests/clock_test_support.h"
#include "shell/title_clock.h"
#include "shell/title_date.h"
#include "tv/app/application_palettes.h"

namespace qvl::testing {
namespace {

using namespace tv;

class TitleRowTest : public ShellTest {
 protected:
  // Starts the program at `start` with `state` in QVLMGR.CFG; the run ends at the first wait
  // `runMs` or more after the start.
  std::vector<TitleRowAtWait> RunFrom(const platform::LocalDateTime& start,
                                      const TConfigState& state, long long runMs) {
    PutRecord(kStateRecordFile, state);
    fake.clock.SetNow(start);
    MakeApp();
    TimeMachine time(fake.clock, *terminal);
    time.atWait = [&](const std::vector<TitleRowAtWait>& waits) {
      if (waits.back().elapsedMs >= runMs) terminal->PushKey(kbAltX);
    };
    app->Run();
    return time.waits();
  }
};

TEST_F(TitleRowTest, DateAndClockSitOnTheTitleRowInTheMenuColour) {
  fake.clock.SetNow(At(1993, 9, 14, 13, 5, 9));
  MakeApp();
  WhenIdle([] {});
  RunScript();
  ASSERT_NE(app->ClockView, nullptr);
  ASSERT_NE(app->DateView, nullptr);
  EXPECT_EQ(app->ClockView->GetBounds(), TRect(69, 0, 80, 1));
  EXPECT_EQ(app->DateView->GetBounds(), TRect(2, 0, 17, 1));
  EXPECT_EQ(terminal->RawText(0).substr(0, 12), "  09/14/93  ");
  EXPECT_EQ(terminal->RawText(0).substr(67), "  13:05:09   ");
  const uint8_t menuNormal = AppColorPalette()[2];
  for (int x : {2, 16, 69, 79}) EXPECT_EQ(terminal->Attr(x, 0), menuNormal) << x;
  // Both are in front of the title bar, which lies behind everything.
  const std::vector<TView*> views = app->SubViews();
  EXPECT_EQ(views.back(), app->TitleBar);
}

TEST_F(TitleRowTest, TheClockKeepsToTheRightEdgeWhenTheScreenGrows) {
  MakeApp();
  terminal->PushResize(100, 30);
  WhenIdle([] {});
  RunScript();
  EXPECT_EQ(app->ClockView->GetBounds(), TRect(89, 0, 100, 1));
  EXPECT_EQ(app->DateView->GetBounds(), TRect(2, 0, 17, 1));
  EXPECT_EQ(terminal->RawText(0).substr(89, 8), "00:00:00");
}

struct Timeline {
  const char* name;
  uint16_t format;
  uint16_t seconds;
  const char* refresh;
  platform::LocalDateTime start;
  long long runMs;
  // At each wait of the program: the time passed, and the date and clock shown.
  std::vector<std::tuple<long long, std::string, std::string>> shown;
};

void PrintTo(const Timeline& timeline, std::ostream* out) {
  *out << timeline.name;
}

class TitleRowTimelineTest : public TitleRowTest, public ::testing::WithParamInterface<Timeline> {};

TEST_P(TitleRowTimelineTest, EachWaitEndsWhenTheTextChangesAndWritesTheScreenOnce) {
  const Timeline& t = GetParam();
  const std::vector<TitleRowAtWait> waits =
      RunFrom(t.start, StateWithClock(t.format, t.seconds, t.refresh), t.runMs);
  std::vector<std::tuple<long long, std::string, std::string>> shown;
  for (const TitleRowAtWait& wait : waits)
    shown.emplace_back(wait.elapsedMs, wait.date, wait.clock);
  EXPECT_EQ(shown, t.shown);
  // Nothing is written to the terminal between changes, and every wake brings one.
  for (size_t i = 1; i < waits.size(); ++i) {
    EXPECT_EQ(waits[i].showCount, waits[i - 1].showCount + 1) << "wait " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleRowTimelineTest,
    ::testing::Values(
        Timeline{"RefreshOneAcrossMidnight",
                 kClock24Hour,
                 kShown,
                 "1",
                 At(1993, 9, 14, 23, 59, 58, 50),
                 2500,
                 {{0, "09/14/93", "23:59:58"},
                  {500, "09/14/93", "23:59:59"},
                  {1500, "09/15/93", "00:00:00"},
                  {2500, "09/15/93", "00:00:01"}}},
        Timeline{"MidnightOnTheTwelveHourClock",
                 kClock12Hour,
                 kShown,
                 "1",
                 At(1999, 12, 31, 23, 59, 59),
                 1000,
                 {{0, "12/31/99", "11:59:59pm"}, {1000, "01/01/00", "12:00:00am"}}},
        Timeline{"NoonOnTheTwelveHourClock",
                 kClock12Hour,
                 kShown,
                 "1",
                 At(1993, 9, 14, 11, 59, 59),
                 1000,
                 {{0, "09/14/93", "11:59:59am"}, {1000, "09/14/93", "12:00:00pm"}}},
        Timeline{"RefreshZeroEverySecond",
                 kClock24Hour,
                 kShown,
                 "0",
                 At(1993, 9, 14, 10, 0, 0, 90),
                 1000,
                 {{0, "09/14/93", "10:00:00"},
                  {100, "09/14/93", "10:00:01"},
                  {1100, "09/14/93", "10:00:02"}}},
        // Redrawn at every idle call, but without seconds the text changes once a minute.
        Timeline{"RefreshZeroWithoutSecondsOncePerMinute",
                 kClock12Hour,
                 0,
                 "0",
                 At(1993, 9, 14, 11, 59, 30, 25),
                 60000,
                 {{0, "09/14/93", "11:59am"},
                  {29750, "09/14/93", "12:00pm"},
                  {89750, "09/14/93", "12:01pm"}}},
        // The first call counts the last second as one below 0: the first text comes at 29.
        Timeline{"RefreshThirtyFirstShownAtSecondTwentyNine",
                 kClock24Hour,
                 kShown,
                 "30",
                 At(1993, 9, 14, 8, 15, 0),
                 61000,
                 {{0, "09/14/93", ""},
                  {29000, "09/14/93", "08:15:29"},
                  {59000, "09/14/93", "08:15:59"},
                  {60000, "09/14/93", "08:16:00"},
                  {90000, "09/14/93", "08:16:30"}}},
        // At second 59 and again when the minute turns.
        Timeline{"RefreshFiftyNine",
                 kClock24Hour,
                 kShown,
                 "59",
                 At(1993, 9, 14, 12, 0, 10),
                 120000,
                 {{0, "09/14/93", ""},
                  {48000, "09/14/93", "12:00:58"},
                  {50000, "09/14/93", "12:01:00"},
                  {109000, "09/14/93", "12:01:59"},
                  {110000, "09/14/93", "12:02:00"},
                  {169000, "09/14/93", "12:02:59"}}},
        // Second 59 would show the same text: the next change is the minute's turn.
        Timeline{"RefreshFiftyNineWithoutSeconds",
                 kClock24Hour,
                 0,
                 "59",
                 At(1993, 9, 14, 12, 0, 10),
                 100000,
                 {{0, "09/14/93", ""},
                  {48000, "09/14/93", "12:00"},
                  {50000, "09/14/93", "12:01"},
                  {110000, "09/14/93", "12:02"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleRowTest, KeepsTimeWhileADialogIsOpen) {
  PutRecord(kStateRecordFile, StateWithClock(kClock24Hour, kShown, "1"));
  fake.clock.SetNow(At(1993, 9, 14, 10, 0, 0));
  MakeApp();
  std::vector<bool> dialogShown;
  TimeMachine time(fake.clock, *terminal);
  time.atWait = [&](const std::vector<TitleRowAtWait>& waits) {
    dialogShown.push_back(ScreenShows("Current Boot Drive Configuration"));
    if (waits.size() == 3) terminal->PushKey(kbEsc);
    if (waits.size() == 4) terminal->PushKey(kbAltX);
  };
  terminal->PushKey(kbAltV);
  app->Run();
  ASSERT_EQ(time.waits().size(), 4u);
  EXPECT_EQ(dialogShown, (std::vector<bool>{true, true, true, false}));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(time.waits()[i].clock, "10:00:0" + std::to_string(i)) << i;
  }
}

// The refresh interval as the clock takes it from the settings.
TEST(TitleClockSettings, RefreshIsTakenIntoZeroToFiftyNine) {
  platform::FakeClock clock;
  const std::tuple<std::string, int, std::string> cases[] = {
      {"1", 1, " 1"},  {" 7", 7, " 7"}, {"59", 59, "59"}, {"75", 59, "59"},
      {"-3", 0, " 0"}, {"ab", 0, " 0"}, {"", 0, " 0"},    {"0", 0, " 0"},
  };
  for (const auto& [stored, refresh, text] : cases) {
    TTitleClock view(TRect(69, 0, 80, 1), clock, StateWithClock(kClock24Hour, kShown, stored));
    EXPECT_EQ(view.Refresh, refresh) << '"' << stored << '"';
    EXPECT_EQ(view.RefreshText, text) << '"' << stored << '"';
  }
}

// The application asks the clock at every pass of its loop, many times a second. Asked every
// tenth of a second for three minutes (with a change of format on the way), the clock shows
// what a clock asked once a second shows, and its text changes exactly when it said it would.
TEST(TitleClockPasses, ManyPassesASecondKeepToTheRuleAndTheAnnouncedChanges) {
  struct Setting {
    uint16_t format;
    uint16_t seconds;
    const char* refresh;
  };
  const Setting settings[] = {{kClock24Hour, kShown, "1"}, {kClock12Hour, 0, "0"},
                              {kClock24Hour, kShown, "0"}, {kClock24Hour, kShown, "30"},
                              {kClock24Hour, 0, "59"},     {kClock12Hour, kShown, "7"}};
  const platform::LocalDateTime start = At(1993, 9, 14, 11, 58, 40);
  const TRect bounds(69, 0, 80, 1);
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.refresh);
    platform::FakeClock oftenClock;
    platform::FakeClock seldomClock;
    const TConfigState state = StateWithClock(setting.format, setting.seconds, setting.refresh);
    TTitleClock often(bounds, oftenClock, state);
    TTitleClock seldom(bounds, seldomClock, state);
    std::optional<long long> announcedMs;
    std::string before;
    for (long long elapsedMs = 0; elapsedMs <= 180'000; elapsedMs += 100) {
      SCOPED_TRACE(elapsedMs);
      const platform::LocalDateTime now = Later(start, std::chrono::milliseconds(elapsedMs));
      if (elapsedMs == 90'000) {
        for (TTitleClock* clock : {&often, &seldom}) {
          clock->Format = setting.format == kClock24Hour ? kClock12Hour : kClock24Hour;
          clock->Seconds = setting.seconds == kShown ? 0 : kShown;
          clock->ReformatLastShown();
        }
        before = often.TimeText;
        announcedMs.reset();
      }
      oftenClock.SetNow(now);
      often.Update();
      if (announcedMs) {
        EXPECT_EQ(often.TimeText != before, elapsedMs >= *announcedMs);
      }
      before = often.TimeText;
      announcedMs = elapsedMs + often.NextChangeIn().count();
      if (elapsedMs % 1000 == 0) {
        seldomClock.SetNow(now);
        seldom.Update();
        EXPECT_EQ(often.TimeText, seldom.TimeText);
      }
    }
  }
}

}  // namespace
}  // namespace qvl::testing
