// "Change System Time" and "Change System Date": a one-line dialog pre-filled with the clock's
// time as HH:MM:SS or its date as MM/DD/YY, and the commands that set the clock from what was
// typed. The text is read by position (characters 1-2, 4-5 and 7-8), nothing else is
// checked: an empty part takes its default ("00" for the time, "01" for month and day, "80"
// for the year), a part that is no number counts as 0, and a two-digit year YY is 19YY from
// 80 on and 20YY below 80, so that every date from 1980 to 2079 can be set. An empty text or
// Cancel changes nothing; a time or date the clock cannot hold (hour 25, 31 February) is
// dropped silently; a change the host refuses is shown in an error box. After a change the
// title row shows the new time or date at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/services.h"

namespace qvl {

class TTitleClock;
class TTitleDate;

inline constexpr uint16_t hcChangeSystemTime = 77;
inline constexpr uint16_t hcChangeSystemDate = 78;

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const TimeOfDay&) const = default;
};

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const CalendarDate&) const = default;
};

// "09:05:00" and "09/14/93" (the year's last two digits).
std::string TimeFieldText(const platform::LocalDateTime& now);
std::string DateFieldText(const platform::LocalDateTime& now);

// What a typed text sets, read by position as above.
TimeOfDay ReadTimeField(std::string_view text);
CalendarDate ReadDateField(std::string_view text);

// The dialogs, with the text as their data: the text typed unless cancelled.
uint16_t ChangeSystemTime(std::string& text);
uint16_t ChangeSystemDate(std::string& text);

// The commands; the view is shown anew after a change (either may be null).
void ChangeSystemTimeCommand(platform::Services& services, TTitleClock* clock);
void ChangeSystemDateCommand(platform::Services& services, TTitleDate* date);

}  // namespace qvl
