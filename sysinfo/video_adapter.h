// The display adapter: the graphics adapter class of the machine named by the adapter
// table, a VGA told from an XGA by searching the Micro Channel slots for an XGA adapter.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine_probe.h"

namespace qvl {

// The adapter text of the adapter class.
std::string DetectVideoAdapter(platform::MachineProbe& probe);

// The register base of the first XGA adapter found in slots 0 (the system board) to 9
// whose index-52h register reads neither 0 nor 0Fh; 0 when there is none or the machine
// has no option select registers. Interrupts are off while a slot is in setup mode.
uint16_t FindXgaAdapter(platform::MachineProbe& probe);

}  // namespace qvl
