// Packing and unpacking of DOS date and time stamps, and their conversion to and from host
// time (seconds since the epoch, read as local time).
#pragma once

#include <ctime>

#include "platform/clock.h"
#include "platform/file_system.h"

namespace platform {

// Seconds are rounded down to DOS's two-second steps. Dates before 1980 become
// 1980-01-01 00:00:00, dates after 2107 become 2107-12-31 23:59:58.
DosStamp PackDosStamp(const LocalDateTime& dateTime);
// The day of the week is filled in; hundredths are 0.
LocalDateTime UnpackDosStamp(DosStamp stamp);

DosStamp DosStampFromTime(std::time_t time);
std::time_t TimeFromDosStamp(DosStamp stamp);

}  // namespace platform
