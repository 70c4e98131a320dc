/*
 * Turns requests back into signal numbers for the exit status, and separates those that end the
 * program from stop and continue.
 */
#include "platform/signals.h"

#include <csignal>

namespace platform {

namespace {

int SignalNumberOf(SignalRequest request) {
  switch (request) {
    case SignalRequest::HangUp:
      return SIGHUP;
    case SignalRequest::Terminate:
      return SIGTERM;
    case SignalRequest::Interrupt:
      return SIGINT;
    case SignalRequest::Quit:
      return SIGQUIT;
    case SignalRequest::Stop:
      return SIGTSTP;
    case SignalRequest::Continue:
      return SIGCONT;
  }
  // Reached only with a value outside the enumeration.
  return SIGTERM;
}

}  // namespace

bool EndsProgram(SignalRequest request) {
  return request != SignalRequest::Stop && request != SignalRequest::Continue;
}

int ExitStatusAfter(SignalRequest request) {
  // Interrupt is signal 2, so it gives 130.
  return 128 + SignalNumberOf(request);
}

}  // namespace platform
