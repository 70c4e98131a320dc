// The system clock: local date and time (readable and settable) and a monotonic tick for
// timing user input and idle work.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

// What became of a change of the date or time.
enum class ClockChange {
  Made,
  Invalid,       // a date or time DOS itself would not take (hour 25, 31 February)
  NotPermitted,  // the host refused: the program lacks the right to set its clock
  Failed,        // the host refused for another reason
};

struct LocalDateTime {
  int year = 1980;
  int month = 1;      // 1..12
  int day = 1;        // 1..31
  int dayOfWeek = 0;  // 0 Sunday .. 6 Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() = 0;
  // Each keeps the other half of the date and time. An invalid value changes nothing.
  virtual ClockChange SetDate(int year, int month, int day) = 0;
  virtual ClockChange SetTime(int hour, int minute, int second, int hundredths) = 0;
  // Monotonic time for double-click detection and idle scheduling.
  virtual std::chrono::steady_clock::time_point Ticks() = 0;
};

}  // namespace platform
