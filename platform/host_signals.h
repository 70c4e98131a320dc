// The host's signals as requests: from construction to destruction SIGHUP, SIGTERM, SIGINT,
// SIGQUIT, SIGTSTP and SIGCONT are caught. Each handler only notes its signal and writes a
// byte to a pipe whose reading end the terminal's wait watches, so the program's event loop
// wakes at once without polling. Destruction puts back the handlers found at construction and
// the descriptor flags StopWaitingForTerminal changed. One instance at a time.
#pragma once

#include <unistd.h>

#include <csignal>
#include <utility>
#include <vector>

#include "platform/signals.h"

namespace platform {

class HostSignals : public Signals {
 public:
  // `terminalDescriptors` are the descriptors StopWaitingForTerminal makes non-blocking: by
  // default standard input, output and error, which all lead to the terminal.
  explicit HostSignals(std::vector<int> terminalDescriptors = {STDIN_FILENO, STDOUT_FILENO,
                                                               STDERR_FILENO});
  ~HostSignals() override;
  HostSignals(const HostSignals&) = delete;
  HostSignals& operator=(const HostSignals&) = delete;

  // Readable while a noted signal waits to be taken; only Take empties it.
  int WakeDescriptor() const { return wakeRead_; }

  std::optional<SignalRequest> Take() override;
  void StopProcess() override;
  void StopWaitingForTerminal() override;

 private:
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  unsigned long bytesTaken_ = 0;  // read from the pipe so far
  std::vector<std::pair<int, struct sigaction>> previousActions_;
  std::vector<int> terminalDescriptors_;
  // Descriptors made non-blocking, with the flags they had.
  std::vector<std::pair<int, int>> changedFlags_;
};

}  // namespace platform
