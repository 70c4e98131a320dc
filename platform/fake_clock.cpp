/*
 * Keeps a settable date and time; each setter records its call, checks the values, honours a
 * refusal, and only then changes now_.
 */
#include "platform/fake_clock.h"

#include "platform/calendar.h"

namespace platform {

FakeClock::FakeClock() {
  SetNow(LocalDateTime{});
}

void FakeClock::SetNow(const LocalDateTime& now) {
  now_ = now;
  // A month outside 1 to 12 never reaches DayOfWeek; the caller's dayOfWeek then stays.
  if (now.month >= 1 && now.month <= 12) now_.dayOfWeek = DayOfWeek(now.year, now.month, now.day);
}

ClockChange FakeClock::SetDate(int year, int month, int day) {
  dateCalls_.push_back({year, month, day});
  if (!IsValidDate(year, month, day)) return ClockChange::Invalid;
  // Tested after validity, so an impossible date gives Invalid even while changes are refused.
  if (refuseChanges_) return refusal_;
  now_.year = year;
  now_.month = month;
  now_.day = day;
  now_.dayOfWeek = DayOfWeek(year, month, day);
  return ClockChange::Made;
}

ClockChange FakeClock::SetTime(int hour, int minute, int second, int hundredths) {
  timeCalls_.push_back({hour, minute, second, hundredths});
  if (!IsValidTime(hour, minute, second, hundredths)) return ClockChange::Invalid;
  if (refuseChanges_) return refusal_;
  now_.hour = hour;
  now_.minute = minute;
  now_.second = second;
  now_.hundredths = hundredths;
  return ClockChange::Made;
}

}  // namespace platform
