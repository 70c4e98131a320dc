/*
 * Gives the local date and time and changes them, either by setting the host's real-time clock or,
 * in virtual mode, by keeping an offset that is added to host time. SetDate and SetTime split the
 * current moment into local parts, replace their own fields, build a moment from the result and
 * pass it to MoveTo, where the two modes part. Ticks reads the steady clock, which neither kind of
 * change moves.
 */
#include "platform/host_clock.h"

#include <cerrno>
#include <ctime>
#include <optional>

#include "platform/calendar.h"

namespace platform {

namespace {

using std::chrono::duration_cast;
using std::chrono::nanoseconds;
using std::chrono::system_clock;

std::time_t WholeSeconds(system_clock::time_point moment) {
  std::time_t seconds = system_clock::to_time_t(moment);
  // to_time_t may round; step back so the parts never run ahead of the moment.
  if (system_clock::from_time_t(seconds) > moment) --seconds;
  return seconds;
}

std::tm LocalParts(system_clock::time_point moment) {
  const std::time_t seconds = WholeSeconds(moment);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  return parts;
}

// Measured from the same rounded-down second as WholeSeconds, so it is not negative: half a second
// before the epoch gives second -1 plus 500 milliseconds.
nanoseconds SubSecond(system_clock::time_point moment) {
  std::time_t seconds = system_clock::to_time_t(moment);
  if (system_clock::from_time_t(seconds) > moment) --seconds;
  return duration_cast<nanoseconds>(moment - system_clock::from_time_t(seconds));
}

// The moment with the given local parts plus the sub-second part; nothing when the parts
// cannot be represented.
std::optional<system_clock::time_point> FromLocalParts(std::tm parts, nanoseconds subSecond) {
  // The parts carry the daylight saving flag of the old moment; -1 makes mktime work it out for
  // the new one.
  parts.tm_isdst = -1;
  std::time_t seconds = std::mktime(&parts);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return system_clock::from_time_t(seconds) + duration_cast<system_clock::duration>(subSecond);
}

}  // namespace

system_clock::time_point HostClock::Current() const {
  return system_clock::now() + (mode_ == Mode::Virtual ? offset_ : system_clock::duration{});
}

LocalDateTime HostClock::Now() {
  const system_clock::time_point now = Current();
  // The title's clock and date ask several times a pass; the local parts change only with
  // the second, and the time zone's rules turn over on whole seconds too.
  const std::time_t seconds = WholeSeconds(now);
  if (!lastParts_ || lastParts_->first != seconds) lastParts_.emplace(seconds, LocalParts(now));
  const std::tm& parts = lastParts_->second;
  LocalDateTime result;
  result.year = parts.tm_year + 1900;
  result.month = parts.tm_mon + 1;
  result.day = parts.tm_mday;
  result.dayOfWeek = parts.tm_wday;
  result.hour = parts.tm_hour;
  result.minute = parts.tm_min;
  result.second = parts.tm_sec;
  // A hundredth is 10,000,000 nanoseconds and the rest is cut off, so 987,654,321 gives 98 and the
  // value stays within 0 to 99.
  result.hundredths = static_cast<int>(SubSecond(now).count() / 10'000'000);
  return result;
}

// EPERM is what clock_settime gives a process without the privilege to set the clock.
ClockChange ClockChangeOfError(int error) {
  return error == EPERM ? ClockChange::NotPermitted : ClockChange::Failed;
}

ClockChange HostClock::SetDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) return ClockChange::Invalid;
  const system_clock::time_point now = Current();
  // Starting from the current parts carries the time of day over to the new date; the sub-second
  // part is handed on separately below.
  std::tm parts = LocalParts(now);
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  std::optional<system_clock::time_point> wanted = FromLocalParts(parts, SubSecond(now));
  return wanted ? MoveTo(*wanted) : ClockChange::Failed;
}

ClockChange HostClock::SetTime(int hour, int minute, int second, int hundredths) {
  if (!IsValidTime(hour, minute, second, hundredths)) return ClockChange::Invalid;
  std::tm parts = LocalParts(Current());
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  std::optional<system_clock::time_point> wanted =
      FromLocalParts(parts, std::chrono::milliseconds(hundredths * 10));
  return wanted ? MoveTo(*wanted) : ClockChange::Failed;
}

ClockChange HostClock::MoveTo(system_clock::time_point wanted) {
  if (mode_ == Mode::Virtual) {
    // The offset is taken from the host clock, not from Current, so it replaces an earlier offset
    // instead of adding to it.
    offset_ = wanted - system_clock::now();
    return ClockChange::Made;
  }
  const nanoseconds sinceEpoch = duration_cast<nanoseconds>(wanted.time_since_epoch());
  struct timespec target {};
  target.tv_sec = static_cast<std::time_t>(sinceEpoch.count() / 1'000'000'000);
  target.tv_nsec = static_cast<long>(sinceEpoch.count() % 1'000'000'000);
  if (clock_settime(CLOCK_REALTIME, &target) == 0) return ClockChange::Made;
  return ClockChangeOfError(errno);
}

std::chrono::steady_clock::time_point HostClock::Ticks() {
  return std::chrono::steady_clock::now();
}

}  // namespace platform
