// The machine itself: running another program and waiting for it, waiting a while, and
// restarting. A restart is asked for while the program runs and carried out once the program
// has shut down, so that its normal shut-down (file protection, the end of the screen) runs
// first.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_error.h"

namespace platform {

// Values of the BIOS reset flag: a warm start skips the memory test, a cold one does not.
inline constexpr uint16_t kWarmResetFlag = 0x1234;
inline constexpr uint16_t kColdResetFlag = 0x0000;

class Machine {
 public:
  virtual ~Machine() = default;

  // Runs the program file at `hostPath` directly (no shell, no search along PATH) with
  // `arguments` after its name, in the host directory `workingDirectory` (the program's own
  // when empty), and waits for it to end. Gives its exit status (128 + the signal number for
  // a program ended by a signal), or the error that kept it from starting.
  virtual Result<int> RunProgram(const std::string& hostPath,
                                 const std::vector<std::string>& arguments,
                                 const std::string& workingDirectory) = 0;

  // True when `hostPath` names a program file this machine can run (on the host: a regular
  // file the process may execute).
  virtual bool CanRun(const std::string& hostPath) = 0;

  // Waits `duration` without doing anything else.
  virtual void Wait(std::chrono::milliseconds duration) = 0;

  // Restarts the machine at once with `resetFlag` (kWarmResetFlag or kColdResetFlag) in the
  // reset flag. The host implementation does not return.
  virtual void Restart(uint16_t resetFlag) = 0;

  // Notes that the machine is to be restarted with `resetFlag` once the program has shut
  // down; a later request replaces an earlier one.
  void RequestRestart(uint16_t resetFlag) { requestedResetFlag_ = resetFlag; }
  std::optional<uint16_t> RequestedRestart() const { return requestedResetFlag_; }
  // Restarts when a restart was requested; otherwise does nothing.
  void RestartIfRequested() {
    if (requestedResetFlag_) Restart(*requestedResetFlag_);
  }

 private:
  std::optional<uint16_t> requestedResetFlag_;
};

}  // namespace platform
