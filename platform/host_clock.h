// The host's clock as the system clock. In system mode setting the date or time sets the
// host clock (which needs the right to do so: root or CAP_SYS_TIME on Linux); in virtual
// mode the program keeps its own offset from the host clock, so nothing outside the program
// changes.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/clock.h"

namespace platform {

// How the host's refusal to set its clock (an errno value of clock_settime) is reported.
ClockChange ClockChangeOfError(int error);

class HostClock : public Clock {
 public:
  enum class Mode { System, Virtual };

  explicit HostClock(Mode mode) : mode_(mode) {}

  LocalDateTime Now() override;
  ClockChange SetDate(int year, int month, int day) override;
  ClockChange SetTime(int hour, int minute, int second, int hundredths) override;
  std::chrono::steady_clock::time_point Ticks() override;

  Mode mode() const { return mode_; }

 private:
  std::chrono::system_clock::time_point Current() const;
  // Makes `wanted` the current moment, on the host or as the virtual offset.
  ClockChange MoveTo(std::chrono::system_clock::time_point wanted);

  Mode mode_;
  std::chrono::system_clock::duration offset_{};
  // The local parts of the last whole second asked for.
  std::optional<std::pair<std::time_t, std::tm>> lastParts_;
};

}  // namespace platform
