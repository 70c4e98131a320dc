/*
 * Checks the calendar rules through tables of dates and times, each row holding the expected
 * verdict. The rows sit on both sides of each limit: 1980 to 2099 for years, the length of a
 * month, and the largest hour, minute, second and hundredth.
 */
#include "platform/calendar.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Calendar, DatesAreValidatedWithLeapYearsAndTheDosRange) {
  struct Case {
    int year, month, day;
    bool valid;
  };
  const Case cases[] = {
      {1980, 1, 1, true},   {1979, 12, 31, false}, {2099, 12, 31, true}, {2100, 1, 1, false},
      {2024, 2, 29, true},  {2023, 2, 29, false},  {2000, 2, 29, true},  {2024, 4, 30, true},
      {2024, 4, 31, false}, {2024, 12, 31, true},  {2024, 13, 1, false}, {2024, 0, 1, false},
      {2024, 1, 0, false},  {2024, 1, 32, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidDate(c.year, c.month, c.day), c.valid)
        << c.year << "-" << c.month << "-" << c.day;
  }
  // The leap year and month length functions also answer for years that IsValidDate refuses; 1900
  // and 2100 are century years not divisible by 400.
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
}

TEST(Calendar, TimesAreValidated) {
  struct Case {
    int hour, minute, second, hundredths;
    bool valid;
  };
  const Case cases[] = {
      {0, 0, 0, 0, true},    {23, 59, 59, 99, true}, {24, 0, 0, 0, false}, {12, 60, 0, 0, false},
      {12, 0, 60, 0, false}, {12, 0, 0, 100, false}, {-1, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidTime(c.hour, c.minute, c.second, c.hundredths), c.valid)
        << c.hour << ":" << c.minute << ":" << c.second << "." << c.hundredths;
  }
}

TEST(Calendar, DayOfWeekFollowsTheDate) {
  // Days count from Sunday as 0, so Tuesday is 2.
  EXPECT_EQ(DayOfWeek(1980, 1, 1), 2);    // Tuesday
  EXPECT_EQ(DayOfWeek(2000, 2, 29), 2);   // Tuesday
  EXPECT_EQ(DayOfWeek(2024, 3, 1), 5);    // Friday
  EXPECT_EQ(DayOfWeek(2099, 12, 31), 4);  // Thursday
}

}  // namespace
}  // namespace platform
