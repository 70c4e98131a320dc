// The signals by which the host asks the running program to end or to pause, handed to the
// program's event loop as requests. A signal is only noted when it arrives (nothing more is
// safe at that moment) and wakes the loop; the loop takes the requests when it looks and
// answers them itself: an end runs the program's normal shut-down, a stop gives the terminal
// back before the process stops, a continue takes the terminal again. A signal that arrives
// again before its request is taken counts once.
#pragma once

#include <optional>

namespace platform {

// In order of urgency: the ends first, the most pressing (the terminal is gone) at the top.
enum class SignalRequest {
  HangUp,     // the terminal was closed: nothing waits for what is written to it
  Terminate,  // asked to end
  Interrupt,  // interrupted from outside (the terminal's own interrupt key is a key here)
  Quit,       // asked to quit
  Stop,       // asked to pause until continued
  Continue,   // continued after a stop the program did not make itself
};

// True for the requests that end the program.
bool EndsProgram(SignalRequest request);

// The exit status of a program ended by the signal behind `request`: 128 + the signal's
// number, as shells report a program a signal ended.
int ExitStatusAfter(SignalRequest request);

class Signals {
 public:
  virtual ~Signals() = default;

  // The most urgent request not yet taken; none when every noted signal has been taken.
  virtual std::optional<SignalRequest> Take() = 0;

  // Stops the process as the stop signal would have, and returns once it is continued. The
  // continue that ends this stop is not reported as a request of its own.
  virtual void StopProcess() = 0;

  // After a hang-up: from now on a write to the terminal fails at once instead of waiting
  // for room that nobody will make.
  virtual void StopWaitingForTerminal() = 0;
};

}  // namespace platform
