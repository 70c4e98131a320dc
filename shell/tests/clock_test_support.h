// Helpers of the clock and date tests: moments on the fake clock, time moved on by the
// program's own timed waits (each wait lets exactly its timeout pass, as a sleeping program
// would), and the title row's date and clock as the screen shows them.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/calendar.h"
#include "platform/clock.h"
#include "shell/tests/shell_test_support.h"

namespace qvl::testing {

inline platform::LocalDateTime At(int year, int month, int day, int hour, int minute, int second,
                                  int hundredths = 0) {
  platform::LocalDateTime moment;
  moment.year = year;
  moment.month = month;
  moment.day = day;
  moment.hour = hour;
  moment.minute = minute;
  moment.second = second;
  moment.hundredths = hundredths;
  return moment;
}

// `moment` plus `by`, rounded up to the hundredth, across midnight and the month's end.
inline platform::LocalDateTime Later(platform::LocalDateTime moment, std::chrono::milliseconds by) {
  constexpr long long kHundredthsPerDay = 24LL * 60 * 60 * 100;
  long long hundredths =
      ((moment.hour * 60LL + moment.minute) * 60 + moment.second) * 100 + moment.hundredths;
  hundredths += (by.count() + 9) / 10;
  while (hundredths >= kHundredthsPerDay) {
    hundredths -= kHundredthsPerDay;
    if (++moment.day > platform::DaysInMonth(moment.year, moment.month)) {
      moment.day = 1;
      if (++moment.month > 12) {
        moment.month = 1;
        ++moment.year;
      }
    }
  }
  moment.hundredths = static_cast<int>(hundredths % 100);
  moment.second = static_cast<int>(hundredths / 100 % 60);
  moment.minute = static_cast<int>(hundredths / 6000 % 60);
  moment.hour = static_cast<int>(hundredths / 360000);
  return moment;
}

// The state record with the given clock settings, the rest as the default record has it.
inline TConfigState StateWithClock(uint16_t format, uint16_t seconds, std::string_view refresh) {
  TConfigState state = DefaultConfigState();
  state.SetClockFormat(format);
  state.SetClockSeconds(seconds);
  state.SetClockUpdateText(refresh);
  return state;
}

inline std::string TrimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// What the title row shows at one timed wait of the program.
struct TitleRowAtWait {
  long long elapsedMs = 0;  // since the time machine started
  std::string date;         // columns 2 to 16
  std::string clock;        // columns 69 to 79
  int showCount = 0;        // screens written so far
};

// Moves the fake clock on by the timeout of every timed wait of the program, recording the
// title row at each; `atWait` runs at each wait after the recording (to type keys, or to
// end the run) with the waits recorded so far. A wait that `atWait` gives input ends at
// once, without time passing.
class TimeMachine {
 public:
  TimeMachine(platform::FakeClock& clock, tv::MemoryTerminal& terminal)
      : clock_(clock), terminal_(terminal), start_(clock.Now()) {
    terminal_.OnTimedWait([this](std::chrono::milliseconds timeout) { Step(timeout); });
  }
  ~TimeMachine() { terminal_.OnTimedWait(nullptr); }
  TimeMachine(const TimeMachine&) = delete;
  TimeMachine& operator=(const TimeMachine&) = delete;

  std::function<void(const std::vector<TitleRowAtWait>&)> atWait;
  const std::vector<TitleRowAtWait>& waits() const { return waits_; }

 private:
  void Step(std::chrono::milliseconds timeout) {
    const std::string row = terminal_.RawText(0);
    waits_.push_back({elapsedMs_, TrimmedRight(row.substr(2, 15)), TrimmedRight(row.substr(69)),
                      terminal_.ShowCount()});
    if (atWait) atWait(waits_);
    if (terminal_.PendingInput() > 0) return;
    elapsedMs_ += timeout.count();
    clock_.SetNow(Later(start_, std::chrono::milliseconds(elapsedMs_)));
  }

  platform::FakeClock& clock_;
  tv::MemoryTerminal& terminal_;
  platform::LocalDateTime start_;
  long long elapsedMs_ = 0;
  std::vector<TitleRowAtWait> waits_;
};

}  // namespace qvl::testing
