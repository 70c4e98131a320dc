// Conventional, extended and expanded memory as kilobyte texts ("   640K"); "    N/A" when
// the BIOS service fails or no expanded memory manager answers.
#pragma once

#include <string>
#include <string_view>

#include "platform/machine_probe.h"

namespace qvl {

inline constexpr std::string_view kNotAvailable = "    N/A";

std::string DetectDosMemory(platform::MachineProbe& probe);
std::string DetectExtendedMemory(platform::MachineProbe& probe);
// "    N/A" also when the manager answers the page count with an error.
std::string DetectExpandedMemory(platform::MachineProbe& probe);

}  // namespace qvl
