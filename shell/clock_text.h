// The texts of the title row's clock and date and the numbers typed for them: two-digit
// fields, the time in 12-hour (am/pm) or 24-hour form with or without seconds, the date in
// month/day/year, day/month/year or year/month/day order with an optional day name, the
// refresh rule on 16-bit seconds that wrap around, and decimal numbers read as the settings
// and the time and date dialogs read them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvl {

// ClockFormat values.
inline constexpr uint16_t kClock12Hour = 0;
inline constexpr uint16_t kClock24Hour = 1;
// DateFormat values.
inline constexpr uint16_t kDateMonthDayYear = 0;
inline constexpr uint16_t kDateDayMonthYear = 1;
inline constexpr uint16_t kDateYearMonthDay = 2;
// ClockSeconds and DateShowDayOfWeek: only 1 switches them on.
inline constexpr uint16_t kShown = 1;

// Seconds between clock refreshes: stored settings outside this range are taken into it.
inline constexpr int kLongestRefresh = 59;

// n in decimal, with a "0" in front when that gives a single character.
std::string TwoDigits(int n);

// "13:05:09" (24-hour with seconds), "1:05:09pm" (12-hour), "12:30am" (12-hour without
// seconds at 0:30). Any format other than kClock24Hour is the 12-hour clock.
std::string ClockText(uint16_t format, uint16_t seconds, int hour, int minute, int second);

// "09/14/93", "14/09/93", "93/09/14"; "Tue 09/14/93" with the day name (0 = Sunday). Years
// above 100 are shown as their last two digits (1900s and 2000s); an unknown format gives
// an empty text.
std::string DateText(uint16_t format, uint16_t dayOfWeek, int year, int month, int day,
                     int weekday);

// True when `now` is at least `interval` past `last`, counted on 16-bit unsigned numbers:
// a value below `last` (the minute or the day has turned) is far past it, and a `last` of
// 65535 (nothing shown yet) is one below 0.
bool RefreshDue(uint16_t last, uint16_t now, uint16_t interval);

// Leading blanks, an optional sign and at least one decimal digit, and nothing after them;
// none for any other text.
std::optional<int> ReadDecimal(std::string_view text);

}  // namespace qvl
