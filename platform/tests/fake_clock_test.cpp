/*
 * Checks that the fake clock moves only by valid, permitted changes, keeps a record of attempts,
 * and has ticks that are set apart from the date and time.
 */
#include "platform/fake_clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FakeClock, ValidChangesMoveNowAndEveryCallIsRecorded) {
  FakeClock clock;
  EXPECT_EQ(clock.Now().dayOfWeek, 2);  // 1980-01-01, a Tuesday
  EXPECT_EQ(clock.SetDate(2024, 2, 29), ClockChange::Made);
  EXPECT_EQ(clock.SetDate(2023, 2, 29), ClockChange::Invalid);
  EXPECT_EQ(clock.SetTime(8, 9, 10, 11), ClockChange::Made);
  EXPECT_EQ(clock.SetTime(8, 61, 0, 0), ClockChange::Invalid);
  const LocalDateTime now = clock.Now();
  EXPECT_EQ(now.year, 2024);
  EXPECT_EQ(now.day, 29);
  EXPECT_EQ(now.dayOfWeek, 4);  // Thursday
  EXPECT_EQ(now.minute, 9);
  // Refused calls are recorded too, so a test can see what was asked for and not just what took
  // effect.
  EXPECT_EQ(clock.dateCalls(), (std::vector<FakeClock::DateCall>{{2024, 2, 29}, {2023, 2, 29}}));
  EXPECT_EQ(clock.timeCalls(), (std::vector<FakeClock::TimeCall>{{8, 9, 10, 11}, {8, 61, 0, 0}}));
}

TEST(FakeClock, RefusingHostKeepsNowAndTicksAreSet) {
  FakeClock clock;
  clock.RefuseChanges(true);
  EXPECT_EQ(clock.SetDate(2024, 1, 1), ClockChange::NotPermitted);
  // Validity is checked before permission: February 30 is Invalid even while the host refuses
  // changes.
  EXPECT_EQ(clock.SetDate(2024, 2, 30), ClockChange::Invalid);
  clock.RefuseChanges(true, ClockChange::Failed);
  EXPECT_EQ(clock.SetTime(1, 2, 3, 4), ClockChange::Failed);
  EXPECT_EQ(clock.Now().year, 1980);
  EXPECT_EQ(clock.Now().hour, 0);
  clock.SetTicks(std::chrono::steady_clock::time_point(std::chrono::seconds(5)));
  clock.AdvanceTicks(std::chrono::milliseconds(250));
  // 5 seconds and 250 milliseconds; the ticks stand still unless a test moves them.
  EXPECT_EQ(clock.Ticks().time_since_epoch(), std::chrono::milliseconds(5250));
}

}  // namespace
}  // namespace platform
