// The host as the machine: programs run as child processes in the same terminal, waits
// sleep, and a restart runs the command line in QVL_REBOOT with /bin/sh in place of this
// process (QVL_REBOOT_MODE telling it "warm" or "cold"). Without QVL_REBOOT a restart only
// says on the text screen that the machine must now be restarted, and ends the process: the
// host itself is never restarted.
#pragma once

#include <string_view>

#include "platform/console.h"
#include "platform/environment.h"
#include "platform/machine.h"

namespace platform {

inline constexpr std::string_view kRestartCommandVariable = "QVL_REBOOT";
inline constexpr std::string_view kRestartModeVariable = "QVL_REBOOT_MODE";
inline constexpr std::string_view kRestartNeededLine =
    "Restart the machine now to start the chosen configuration.";

// "warm" for kWarmResetFlag, "cold" for any other value.
std::string_view RestartModeName(uint16_t resetFlag);

class HostMachine : public Machine {
 public:
  // Programs and the restart command get the variables of `environment`; the restart reads
  // QVL_REBOOT from it and writes its lines to `console`.
  HostMachine(Environment& environment, Console& console)
      : environment_(environment), console_(console) {}

  Result<int> RunProgram(const std::string& hostPath, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory) override;
  bool CanRun(const std::string& hostPath) override;
  void Wait(std::chrono::milliseconds duration) override;
  [[noreturn]] void Restart(uint16_t resetFlag) override;

 private:
  Environment& environment_;
  Console& console_;
};

}  // namespace platform
