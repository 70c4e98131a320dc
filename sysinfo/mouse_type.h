// The mouse: the driver's reset tells whether there is one and its buttons; the vendor
// interfaces of three driver makers name the vendor and version (the last that answers
// wins), and the third also the kind of mouse. Leaves the driver reset with its pointer
// shown.
#pragma once

#include <string>

#include "platform/machine_probe.h"

namespace qvl {

// "None", or the type, " Mouse", ", N Buttons," and the vendor part, for example
// "Serial Mouse, 2 Buttons, (Microsoft v8.20)".
std::string DetectMouse(platform::MachineProbe& probe);

}  // namespace qvl
