// A clock for tests: the current date and time and the tick count are set by the test, and
// every SetDate and SetTime call is recorded.
#pragma once

#include <chrono>
#include <vector>

#include "platform/clock.h"

namespace platform {

class FakeClock : public Clock {
 public:
  struct DateCall {
    int year, month, day;
    bool operator==(const DateCall&) const = default;
  };
  struct TimeCall {
    int hour, minute, second, hundredths;
    bool operator==(const TimeCall&) const = default;
  };

  // Starts at 1980-01-01 00:00:00.00, a Tuesday.
  FakeClock();

  LocalDateTime Now() override { return now_; }
  // Valid values change Now (the day of the week follows the date) unless refusing is on;
  // every call is recorded, valid or not.
  ClockChange SetDate(int year, int month, int day) override;
  ClockChange SetTime(int hour, int minute, int second, int hundredths) override;
  std::chrono::steady_clock::time_point Ticks() override { return ticks_; }

  // The day of the week is computed from the date.
  void SetNow(const LocalDateTime& now);
  void SetTicks(std::chrono::steady_clock::time_point ticks) { ticks_ = ticks; }
  void AdvanceTicks(std::chrono::steady_clock::duration by) { ticks_ += by; }
  // Makes valid SetDate and SetTime calls fail as a host that refuses the change would, with
  // `reason` (NotPermitted or Failed).
  void RefuseChanges(bool refuse, ClockChange reason = ClockChange::NotPermitted) {
    refuseChanges_ = refuse;
    refusal_ = reason;
  }

  const std::vector<DateCall>& dateCalls() const { return dateCalls_; }
  const std::vector<TimeCall>& timeCalls() const { return timeCalls_; }

 private:
  LocalDateTime now_;
  std::chrono::steady_clock::time_point ticks_{};
  bool refuseChanges_ = false;
  ClockChange refusal_ = ClockChange::NotPermitted;
  std::vector<DateCall> dateCalls_;
  std::vector<TimeCall> timeCalls_;
};

}  // namespace platform
