// The title row's texts and rules as tables: the clock at midnight, noon and on either side
// of them in both forms, with and without seconds; the date in its three orders with and
// without the day name and across the turn of the century; the refresh rule on 16-bit
// seconds (the first call, refresh 0, 30 and 59, the minute turning); and the reading of
// typed numbers.
#include "shell/clock_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qvl {
namespace {

struct ClockCase {
  uint16_t format;
  uint16_t seconds;
  int hour, minute, second;
  std::string text;
};

TEST(ClockText, FormsTheTimeAsSet) {
  const ClockCase cases[] = {
      {kClock24Hour, kShown, 13, 5, 9, "13:05:09"},
      {kClock12Hour, kShown, 13, 5, 9, "1:05:09pm"},
      {kClock12Hour, 0, 0, 30, 0, "12:30am"},
      // Midnight and noon, and the seconds before them.
      {kClock12Hour, kShown, 0, 0, 0, "12:00:00am"},
      {kClock12Hour, kShown, 12, 0, 0, "12:00:00pm"},
      {kClock12Hour, kShown, 11, 59, 59, "11:59:59am"},
      {kClock12Hour, kShown, 23, 59, 59, "11:59:59pm"},
      {kClock24Hour, kShown, 0, 0, 0, "00:00:00"},
      {kClock24Hour, 0, 9, 5, 0, "09:05"},
      {kClock24Hour, 0, 12, 0, 0, "12:00"},
      // Only 1 is the 24-hour clock, and only 1 shows the seconds.
      {7, kShown, 14, 0, 1, "2:00:01pm"},
      {kClock24Hour, 2, 14, 0, 1, "14:00"},
  };
  for (const ClockCase& c : cases) {
    EXPECT_EQ(ClockText(c.format, c.seconds, c.hour, c.minute, c.second), c.text)
        << c.format << " " << c.seconds << " " << c.hour << ":" << c.minute << ":" << c.second;
  }
}

struct DateCase {
  uint16_t format;
  uint16_t dayOfWeek;
  int year, month, day, weekday;
  std::string text;
};

TEST(DateText, FormsTheDateAsSet) {
  const DateCase cases[] = {
      {kDateMonthDayYear, 0, 1993, 9, 14, 2, "09/14/93"},
      {kDateDayMonthYear, 0, 1993, 9, 14, 2, "14/09/93"},
      {kDateYearMonthDay, 0, 1993, 9, 14, 2, "93/09/14"},
      {kDateMonthDayYear, kShown, 1993, 9, 14, 2, "Tue 09/14/93"},
      {kDateYearMonthDay, kShown, 1980, 1, 1, 2, "Tue 80/01/01"},
      {kDateMonthDayYear, kShown, 1999, 12, 31, 5, "Fri 12/31/99"},
      {kDateMonthDayYear, kShown, 2000, 1, 1, 6, "Sat 01/01/00"},
      {kDateDayMonthYear, 0, 2079, 12, 31, 0, "31/12/79"},
      {kDateMonthDayYear, kShown, 2024, 2, 25, 0, "Sun 02/25/24"},
      // Only 1 shows the day name; an unknown order shows no date.
      {kDateMonthDayYear, 2, 1993, 9, 14, 2, "09/14/93"},
      {3, 0, 1993, 9, 14, 2, ""},
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(DateText(c.format, c.dayOfWeek, c.year, c.month, c.day, c.weekday), c.text)
        << c.format << " " << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(TwoDigits, PadsOneDigitOnly) {
  EXPECT_EQ(TwoDigits(0), "00");
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(42), "42");
  EXPECT_EQ(TwoDigits(124), "124");
}

struct RefreshCase {
  uint16_t last;
  uint16_t now;
  uint16_t interval;
  bool due;
};

TEST(RefreshDue, CountsOnWrappingSeconds) {
  constexpr uint16_t kNothingShown = 65535;
  const RefreshCase cases[] = {
      // The first call: the last second counts as one below 0.
      {kNothingShown, 0, 1, true},
      {kNothingShown, 28, 30, false},
      {kNothingShown, 29, 30, true},
      {kNothingShown, 57, 59, false},
      {kNothingShown, 58, 59, true},
      // Refresh 0: every call.
      {12, 12, 0, true},
      {kNothingShown, 0, 0, true},
      {5, 6, 1, true},
      {5, 5, 1, false},
      {0, 29, 30, false},
      {0, 30, 30, true},
      {0, 58, 59, false},
      {0, 59, 59, true},
      // The minute turned: far past the last second.
      {59, 0, 59, true},
      {30, 0, 30, true},
      {45, 44, 59, true},
  };
  for (const RefreshCase& c : cases) {
    EXPECT_EQ(RefreshDue(c.last, c.now, c.interval), c.due)
        << c.last << " -> " << c.now << " every " << c.interval;
  }
}

TEST(ReadDecimal, TakesLeadingBlanksAndASignOnly) {
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"1", 1},
      {" 1", 1},
      {"59", 59},
      {"60", 60},
      {"00", 0},
      {"-5", -5},
      {"+7", 7},
      {"ab", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"1 ", std::nullopt},
      {"1a", std::nullopt},
      {"-", std::nullopt},
      {"9:", std::nullopt},
      {":3", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadDecimal(text), value) << '"' << text << '"';
}

}  // namespace
}  // namespace qvl
