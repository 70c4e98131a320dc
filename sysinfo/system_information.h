// The start-up examination of the machine: the CMOS values into CMOS.DAT, then the
// seventeen texts of the detectors into SYSINFO.DAT, in the fixed order in which each
// detector finds what an earlier one left (the floppy text reads CMOS.DAT, the bus type the
// configuration table of the machine type, the coprocessor text the processor class).
#pragma once

#include <cstdint>
#include <string>

#include "core/sys_info_record.h"
#include "platform/dos_error.h"
#include "platform/file_system.h"
#include "platform/machine_probe.h"
#include "sysinfo/detector_state.h"

namespace qvl {

// The detectors' texts, run in the record's gathering order: machine type, BIOS date,
// processor, video adapter, mouse, floppy disks, hard disks, DOS, extended and expanded
// memory, bus type, coprocessor, parallel ports, serial ports, game port, keyboard,
// operating system.
TSysInfoRecord CollectSystemInformation(platform::FileSystem& files, platform::MachineProbe& probe,
                                        DetectorState& state, uint64_t partitionTotalBytes);

// The collected record written to SYSINFO.DAT; the error of a write that failed (the old
// file then stays as it was).
platform::DosError GatherSystemInformation(platform::FileSystem& files,
                                           platform::MachineProbe& probe, DetectorState& state,
                                           uint64_t partitionTotalBytes);

struct ExaminationErrors {
  platform::DosError cmos = platform::DosError::None;
  platform::DosError sysInfo = platform::DosError::None;
  // The processor text SYSINFO.DAT holds when sysInfo is None, so that the file need not be
  // read back at once.
  std::string writtenProcessor;
};

// Both steps with one detector state, CMOS first.
ExaminationErrors ExamineMachine(platform::FileSystem& files, platform::MachineProbe& probe,
                                 uint64_t partitionTotalBytes);

}  // namespace qvl
