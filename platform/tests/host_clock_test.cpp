// The host clock in virtual mode only: system mode would change the machine's clock.
#include "platform/host_clock.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace platform {
namespace {

using std::chrono::system_clock;

// Sets dates and times on a virtual clock and checks that Now() reports them while the machine's
// own clock merely runs on. A test that sets the clock can end with ExpectHostClockUntouched,
// which measures the drift from a reading taken when the fixture was built. The refusal test needs
// no clock at all, since it maps errno values directly.
class VirtualClockTest : public ::testing::Test {
 protected:
  // The host clock must not move: it stays within a minute of where it was.
  void ExpectHostClockUntouched() {
    // A setting such as the year 2001 that leaked to the host would show as a drift of years,
    // below zero for a past date.
    const auto drift = system_clock::now() - hostBefore_;
    EXPECT_GE(drift, system_clock::duration::zero());
    EXPECT_LT(drift, std::chrono::minutes(1));
  }

  // Declared before clock_, so it is read before the clock under test is constructed.
  system_clock::time_point hostBefore_ = system_clock::now();
  HostClock clock_{HostClock::Mode::Virtual};
};

TEST_F(VirtualClockTest, SetDateChangesOnlyTheProgramsDate) {
  // The time goes first, so the later SetDate must carry 10:30 over.
  ASSERT_EQ(clock_.SetTime(10, 30, 0, 0), ClockChange::Made);
  ASSERT_EQ(clock_.SetDate(2001, 2, 3), ClockChange::Made);
  const LocalDateTime now = clock_.Now();
  EXPECT_EQ(now.year, 2001);
  EXPECT_EQ(now.month, 2);
  EXPECT_EQ(now.day, 3);
  // SetDate is given no weekday; it is worked out from the date, with Sunday as 0.
  EXPECT_EQ(now.dayOfWeek, 6);  // Saturday
  EXPECT_EQ(now.hour, 10);
  EXPECT_EQ(now.minute, 30);
  ExpectHostClockUntouched();
}

TEST_F(VirtualClockTest, SetTimeChangesOnlyTheProgramsTime) {
  ASSERT_EQ(clock_.SetDate(1999, 12, 31), ClockChange::Made);
  ASSERT_EQ(clock_.SetTime(23, 59, 58, 50), ClockChange::Made);
  const LocalDateTime now = clock_.Now();
  EXPECT_EQ(now.year, 1999);
  EXPECT_EQ(now.day, 31);
  EXPECT_EQ(now.hour, 23);
  EXPECT_EQ(now.minute, 59);
  // Time keeps running after the set, so second 59 is as valid as 58.
  EXPECT_GE(now.second, 58);
  ExpectHostClockUntouched();
}

TEST_F(VirtualClockTest, InvalidValuesAreRefusedAndChangeNothing) {
  ASSERT_EQ(clock_.SetDate(2004, 5, 6), ClockChange::Made);
  // 2023 is no leap year; the other refusals are a year before 1980, hour 24 and hundredth 100,
  // each just past its range.
  EXPECT_EQ(clock_.SetDate(2023, 2, 29), ClockChange::Invalid);
  EXPECT_EQ(clock_.SetDate(1979, 1, 1), ClockChange::Invalid);
  EXPECT_EQ(clock_.SetTime(24, 0, 0, 0), ClockChange::Invalid);
  EXPECT_EQ(clock_.SetTime(12, 0, 0, 100), ClockChange::Invalid);
  const LocalDateTime now = clock_.Now();
  EXPECT_EQ(now.year, 2004);
  EXPECT_EQ(now.month, 5);
  EXPECT_EQ(now.day, 6);
  ExpectHostClockUntouched();
}

// The host's answers to clock_settime, without calling it.
TEST(HostClockRefusal, LackOfRightsIsToldApartFromOtherFailures) {
  EXPECT_EQ(ClockChangeOfError(EPERM), ClockChange::NotPermitted);
  EXPECT_EQ(ClockChangeOfError(EINVAL), ClockChange::Failed);
  EXPECT_EQ(ClockChangeOfError(EFAULT), ClockChange::Failed);
}

TEST_F(VirtualClockTest, TicksAreMonotonic) {
  const auto first = clock_.Ticks();
  // Moving the date back must not pull the tick count back with it.
  ASSERT_EQ(clock_.SetDate(1985, 1, 1), ClockChange::Made);
  EXPECT_GE(clock_.Ticks(), first);
}

}  // namespace
}  // namespace platform
