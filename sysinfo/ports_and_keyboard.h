// The serial and parallel ports counted in the BIOS equipment word, the game port found
// by its timers, and the keyboard type from the BIOS data area.
#pragma once

#include <string>

#include "platform/machine_probe.h"

namespace qvl {

// Bits 9 to 11 of the equipment word, "0" to "7".
std::string DetectSerialPorts(platform::MachineProbe& probe);
// Bits 14 and 15, "0" to "3".
std::string DetectParallelPorts(platform::MachineProbe& probe);
// "Yes" when a timer of the game port, started by a write to port 201h, runs out within
// 3,840 reads; "No" when the port does not report its timers running at once or none runs
// out (a port without joystick).
std::string DetectGamePort(platform::MachineProbe& probe);
// "101-key" when bit 4 of the keyboard status byte at 0040h:0096h is set, else "84-key".
std::string DetectKeyboardType(platform::MachineProbe& probe);

}  // namespace qvl
