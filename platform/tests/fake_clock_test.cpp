#include "platform/fake_clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FakeClock, ValidChangesMoveNowAndEveryCallIsRecorded) {
  FakeClock clock;
  EXPECT_EQ(clock.Now().dayOfWeek, 2);  // 1980-01-01, a Tuesday
  EXPECT_TRUE(clock.SetDate(2024, 2, 29));
  EXPECT_FALSE(clock.SetDate(2023, 2, 29));
  EXPECT_TRUE(clock.SetTime(8, 9, 10, 11));
  EXPECT_FALSE(clock.SetTime(8, 61, 0, 0));
  const LocalDateTime now = clock.Now();
  EXPECT_EQ(now.year, 2024);
  EXPECT_EQ(now.day, 29);
  EXPECT_EQ(now.dayOfWeek, 4);  // Thursday
  EXPECT_EQ(now.minute, 9);
  EXPECT_EQ(clock.dateCalls(), (std::vector<FakeClock::DateCall>{{2024, 2, 29}, {2023, 2, 29}}));
  EXPECT_EQ(clock.timeCalls(), (std::vector<FakeClock::TimeCall>{{8, 9, 10, 11}, {8, 61, 0, 0}}));
}

TEST(FakeClock, RefusingHostKeepsNowAndTicksAreSet) {
  FakeClock clock;
  clock.RefuseChanges(true);
  EXPECT_FALSE(clock.SetDate(2024, 1, 1));
  EXPECT_EQ(clock.Now().year, 1980);
  clock.SetTicks(std::chrono::steady_clock::time_point(std::chrono::seconds(5)));
  clock.AdvanceTicks(std::chrono::milliseconds(250));
  EXPECT_EQ(clock.Ticks().time_since_epoch(), std::chrono::milliseconds(5250));
}

}  // namespace
}  // namespace platform
