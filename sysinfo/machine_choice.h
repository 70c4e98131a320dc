// The machine the system reports read: QVL_MACHINE unset, empty or "host" chooses the host;
// any other value is the path of a machine profile (see sysinfo/machines/README.md).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/described_machine.h"
#include "platform/environment.h"

namespace qvl {

inline constexpr std::string_view kMachineVariable = "QVL_MACHINE";

struct MachineChoice {
  // The profile's machine; null for the host.
  std::unique_ptr<platform::DescribedMachine> profile;
  // Why the profile named cannot be used: the file and the reason it cannot be read, or
  // the file, the line and what is wrong with it. Empty when the choice is good.
  std::string error;
};

MachineChoice ChooseMachine(platform::Environment& environment);

}  // namespace qvl
