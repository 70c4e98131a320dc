/*
 * Turns clock and date numbers into display text, decides when a refresh is due, and parses typed
 * numbers. The functions keep no state; both text builders pad their fields through TwoDigits, and
 * format codes are compared with the constants in the header.
 */
#include "shell/clock_text.h"

#include <array>
#include <charconv>

namespace qvl {

namespace {

constexpr std::array<std::string_view, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};
constexpr int kNoonHour = 12;

}  // namespace

std::string TwoDigits(int n) {
  std::string text = std::to_string(n);
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

std::string ClockText(uint16_t format, uint16_t seconds, int hour, int minute, int second) {
  std::string text;
  std::string_view suffix;
  if (format == kClock24Hour) {
    text = TwoDigits(hour);
  } else {
    // The suffix is settled from the 24-hour value before the hour is folded: 13 becomes 1 with
    // "pm", 12 stays 12 with "pm", and 0 takes "am" here and turns into 12 below.
    if (hour >= kNoonHour) {
      suffix = "pm";
      if (hour > kNoonHour) hour -= kNoonHour;
    } else {
      suffix = "am";
    }
    if (hour == 0) hour = kNoonHour;
    text = std::to_string(hour);
  }
  text += ":" + TwoDigits(minute);
  if (seconds == kShown) text += ":" + TwoDigits(second);
  text += suffix;
  return text;
}

std::string DateText(uint16_t format, uint16_t dayOfWeek, int year, int month, int day,
                     int weekday) {
  // 1993 becomes 93, and 2005 becomes 5, which TwoDigits pads to "05".
  if (year > 100) year -= year >= 2000 ? 2000 : 1900;
  const std::string y = TwoDigits(year);
  const std::string m = TwoDigits(month);
  const std::string d = TwoDigits(day);
  std::string text;
  switch (format) {
    case kDateMonthDayYear:
      text = m + "/" + d + "/" + y;
      break;
    case kDateDayMonthYear:
      text = d + "/" + m + "/" + y;
      break;
    case kDateYearMonthDay:
      text = y + "/" + m + "/" + d;
      break;
    default:
      break;
  }
  if (dayOfWeek == kShown && weekday >= 0 && weekday < static_cast<int>(kDayNames.size())) {
    text = std::string(kDayNames[static_cast<size_t>(weekday)]) + " " + text;
  }
  return text;
}

bool RefreshDue(uint16_t last, uint16_t now, uint16_t interval) {
  // The subtraction is done in int, so the cast is what makes it wrap: from 58 to 3 it gives -55,
  // which becomes 65481.
  return static_cast<uint16_t>(now - last) >= interval;
}

std::optional<int> ReadDecimal(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 with `end` at the x,
  // and the second test rejects it. A number too large for int is reported through `error`.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace qvl
