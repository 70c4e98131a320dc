// The operating system and its version: a DR-DOS family system by its version code,
// otherwise the DOS version (the true one where DOS offers it), which names OS/2 from
// major version 10 on.
#pragma once

#include <string>

#include "platform/machine_probe.h"

namespace qvl {

// "DR-DOS 6.00", "DOS 6.20", "OS/2 2.10", "DOS 1.x".
std::string DetectOperatingSystem(platform::MachineProbe& probe);

}  // namespace qvl
