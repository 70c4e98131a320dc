// Calendar rules for the system date and time: leap years, month lengths, the range of
// dates DOS accepts (1980 to 2099), valid times and the day of the week.
#pragma once

namespace platform {

inline constexpr int kFirstDosYear = 1980;
inline constexpr int kLastDosYear = 2099;

bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
// A date DOS accepts as the system date.
bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int minute, int second, int hundredths);
// 0 Sunday .. 6 Saturday, for any valid Gregorian date.
int DayOfWeek(int year, int month, int day);

}  // namespace platform
