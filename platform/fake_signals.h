// Signals for tests: a test raises requests, which Take gives back in order of urgency, each
// once however often it was raised; stopping the process and the terminal's writes are
// counted, and a test may act while the process is stopped.
#pragma once

#include <functional>
#include <set>

#include "platform/signals.h"

namespace platform {

class FakeSignals : public Signals {
 public:
  void Raise(SignalRequest request) { noted_.insert(request); }

  std::optional<SignalRequest> Take() override;
  void StopProcess() override;
  void StopWaitingForTerminal() override { ++stopsWaitingForTerminal; }

  // Runs inside StopProcess, while the process is stopped.
  std::function<void()> whileStopped;
  int processStops = 0;
  int stopsWaitingForTerminal = 0;

 private:
  std::set<SignalRequest> noted_;
};

}  // namespace platform
