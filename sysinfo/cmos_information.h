// The CMOS information: the configuration memory of the real-time clock read once at
// start-up into CMOS.DAT (the drives, memory, display and coprocessor it records, and the
// diagnostic status), for the CMOS Values command and the floppy text of the System
// Information record. A PC or XT without a configuration service has no CMOS memory; a
// machine whose CMOS cannot be read is treated alike: nothing is written, and a CMOS.DAT
// of an earlier start stays as it is.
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

// Writes the record to CMOS.DAT when there is one. The error of a write that failed (the
// old file then stays as it was); None also when there was nothing to write.
platform::DosError GatherCmosInformation(platform::FileSystem& files, platform::MachineProbe& probe,
                                         DetectorState& state);

}  // namespace qvl
