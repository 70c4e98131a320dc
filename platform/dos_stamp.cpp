/*
 * Converts between packed stamps, calendar fields and host time, with LocalDateTime as the middle
 * form in both directions.
 */
#include "platform/dos_stamp.h"

#include "platform/calendar.h"

namespace platform {

namespace {

// The year has seven bits, counted from 1980.
constexpr int kLastStampYear = 1980 + 127;

}  // namespace

DosStamp PackDosStamp(const LocalDateTime& dateTime) {
  LocalDateTime t = dateTime;
  if (t.year < 1980) {
    t = LocalDateTime{};
  } else if (t.year > kLastStampYear) {
    t = LocalDateTime{kLastStampYear, 12, 31, 0, 23, 59, 58, 0};
  }
  DosStamp stamp;
  // 2024-03-15 packs as 44, 3 and 15, giving 586Fh.
  stamp.date =
      static_cast<uint16_t>(((t.year - 1980) << 9) | ((t.month & 0x0F) << 5) | (t.day & 0x1F));
  stamp.time = static_cast<uint16_t>(((t.hour & 0x1F) << 11) | ((t.minute & 0x3F) << 5) |
                                     ((t.second / 2) & 0x1F));
  return stamp;
}

LocalDateTime UnpackDosStamp(DosStamp stamp) {
  LocalDateTime t;
  t.year = 1980 + (stamp.date >> 9);
  t.month = (stamp.date >> 5) & 0x0F;
  t.day = stamp.date & 0x1F;
  t.hour = stamp.time >> 11;
  t.minute = (stamp.time >> 5) & 0x3F;
  t.second = (stamp.time & 0x1F) * 2;
  // A stamp can hold month 0 or 13 to 15, which would index outside DayOfWeek's month table.
  t.dayOfWeek = (t.month >= 1 && t.month <= 12) ? DayOfWeek(t.year, t.month, t.day) : 0;
  return t;
}

DosStamp DosStampFromTime(std::time_t time) {
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return DosStamp{};
  LocalDateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  return PackDosStamp(t);
}

std::time_t TimeFromDosStamp(DosStamp stamp) {
  LocalDateTime t = UnpackDosStamp(stamp);
  std::tm local{};
  local.tm_year = t.year - 1900;
  local.tm_mon = t.month - 1;
  local.tm_mday = t.day;
  local.tm_hour = t.hour;
  local.tm_min = t.minute;
  local.tm_sec = t.second;
  // Lets mktime decide whether daylight saving applies. It also normalises odd fields: an all-zero
  // stamp becomes 30 November 1979.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

}  // namespace platform
