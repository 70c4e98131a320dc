// Restarting the machine ("Re~b~oot", and the end of "E~x~ecute"): the configuration's
// disk-cache program flushes the cache, a pause lets the disks settle, the user is told to
// press a key, and the restart, warm or cold as the setup record asks, is handed to the
// machine. The restart itself happens once the program has shut down normally: RestartMachine
// ends the running dialog and the program's event loop, and the program's end carries out
// the restart the machine holds (platform::Machine::RestartIfRequested).
#pragma once

#include <chrono>
#include <cstdint>

#include "core/config_entry.h"
#include "platform/services.h"

namespace qvl {

inline constexpr std::chrono::milliseconds kRestartPause{4000};

// The reset flag for the setup record's RebootMode: 0 warm, anything else cold.
uint16_t ResetFlagForRebootMode(uint16_t rebootMode);

// Runs the entry's disk-cache program (CachePath, a DOS name, with CacheFlush split at blanks
// as its arguments) with the screen given back to it, waits, shows "Press Any Key To
// Reboot.", asks the machine for the restart and ends the program's modal views and event
// loop with cmQuit. Returns to its caller, which must do nothing more: the list is not saved
// and no editor is opened (services.machine.RequestedRestart() tells it so). A cache program
// that is missing or cannot be started is passed over.
void RestartMachine(platform::Services& services, const TConfigEntry& entry);
// The same without a configuration, so without a disk-cache program (an empty list).
void RestartMachine(platform::Services& services);

}  // namespace qvl
