// The CMOS information: the configuration memory of the real-time clock read once at
// start-up into CMOS.DAT (the drives, memory, display and coprocessor it records, and the
// diagnostic status), for the CMOS Values command and the floppy text of the System
// Information record. A PC or XT without a configuration service has no CMOS memory; a
// machine whose CMOS cannot be read is treated alike: nothing is written, and a CMOS.DAT
// of an earlier start is removed, since it describes another machine (a profile run
// before, a directory copied from another PC) or a state long gone.
#pragma once

#include <memory>

#include "core/cmos_record.h"
#include "platform/dos_error.h"
#include "platform/file_system.h"
#include "platform/machine_probe.h"
#include "sysinfo/detector_state.h"

namespace qvl {

// Whether the machine is of the PC and XT class, which has no CMOS memory: the
// configuration service fails and the ROM's model byte is FDh or higher.
bool LacksCmosMemory(platform::MachineProbe& probe);

// The record of the CMOS registers; null when the machine has no CMOS memory or a
// register the record needs cannot be read. Adds base and extended memory to the
// examination's memory total, whose text the record carries.
std::unique_ptr<TCmosRecord> ReadCmosRecord(platform::MachineProbe& probe, DetectorState& state);

// Writes the record to CMOS.DAT when there is one, and removes CMOS.DAT when there is
// none. The error of a write or removal that failed (the old file then stays as it was).
platform::DosError GatherCmosInformation(platform::FileSystem& files, platform::MachineProbe& probe,
                                         DetectorState& state);

}  // namespace qvl
