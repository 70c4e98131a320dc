/*
 * Runs the hardware detectors in a fixed sequence and stores their texts as one record.
 * ExamineMachine is the complete path: the CMOS step fills the shared DetectorState, the
 * collecting step reads and extends that state, and the record is then written.
 * GatherSystemInformation does only the collecting and writing, on a state that its caller
 * supplies. Write errors are returned as values and do not stop the examination.
 */
#include "sysinfo/system_information.h"

#include <string>

#include "core/record_file.h"
#include "sysinfo/cmos_information.h"
#include "sysinfo/disk_summary.h"
#include "sysinfo/machine_type.h"
#include "sysinfo/memory_sizes.h"
#include "sysinfo/mouse_type.h"
#include "sysinfo/operating_system.h"
#include "sysinfo/ports_and_keyboard.h"
#include "sysinfo/processor_type.h"
#include "sysinfo/report_files.h"
#include "sysinfo/video_adapter.h"

namespace qvl {

TSysInfoRecord CollectSystemInformation(platform::FileSystem& files, platform::MachineProbe& probe,
                                        DetectorState& state, uint64_t partitionTotalBytes) {
  // Named one by one: the order of the calls matters, the order of arguments is the
  // record's.
  const std::string machineType = DetectMachineType(probe, state);
  const std::string biosDate = DetectBiosDate(probe);
  const std::string processor = DetectProcessor(probe, state);
  const std::string videoAdapter = DetectVideoAdapter(probe);
  const std::string mouse = DetectMouse(probe);
  // The CMOS step knows what CMOS.DAT now holds, unless it could not write it.
  const std::string floppyDisks = state.floppyText ? *state.floppyText : DescribeFloppyDisks(files);
  // Works from the byte total alone, so it neither needs nor changes the detector state.
  const std::string hardDisks = DescribeHardDisks(partitionTotalBytes);
  const std::string dosMemory = DetectDosMemory(probe);
  const std::string extendedMemory = DetectExtendedMemory(probe);
  const std::string expandedMemory = DetectExpandedMemory(probe);
  // Gets no probe: it can tell only what earlier calls left in the state, so it must stay below
  // DetectMachineType.
  const std::string busType = DetectBusType(state);
  const std::string coprocessor = DetectCoprocessor(probe, state);
  // Parallel ports are probed before serial ports, while the record takes the serial text first.
  const std::string parallelPorts = DetectParallelPorts(probe);
  const std::string serialPorts = DetectSerialPorts(probe);
  const std::string gamePort = DetectGamePort(probe);
  const std::string keyboard = DetectKeyboardType(probe);
  const std::string operatingSystem = DetectOperatingSystem(probe);
  // The arguments are all strings, so two swapped by mistake would still compile and show up under
  // the wrong captions.
  return TSysInfoRecord(machineType, biosDate, processor, videoAdapter, mouse, floppyDisks,
                        hardDisks, dosMemory, extendedMemory, expandedMemory, busType, coprocessor,
                        serialPorts, parallelPorts, gamePort, keyboard, operatingSystem);
}

namespace {

platform::DosError WriteSystemInformation(platform::FileSystem& files,
                                          const TSysInfoRecord& record) {
  // Made anew from the machine at every start: an unchanged record is not written again,
  // and a changed one need not be forced to the device.
  return WriteChangedRecordFile(files, kSysInfoFileName, record, RecordDurability::Deferred);
}

}  // namespace

platform::DosError GatherSystemInformation(platform::FileSystem& files,
                                           platform::MachineProbe& probe, DetectorState& state,
                                           uint64_t partitionTotalBytes) {
  // Collecting is complete before the write begins, since the record is an argument of the call.
  return WriteSystemInformation(files,
                                CollectSystemInformation(files, probe, state, partitionTotalBytes));
}

ExaminationErrors ExamineMachine(platform::FileSystem& files, platform::MachineProbe& probe,
                                 uint64_t partitionTotalBytes) {
  // One state serves both steps, which is how the floppy text found by the CMOS step reaches the
  // collecting step without reading the file again.
  DetectorState state;
  ExaminationErrors errors;
  // An error here is only noted; the system record is still collected and written.
  errors.cmos = GatherCmosInformation(files, probe, state);
  const TSysInfoRecord record = CollectSystemInformation(files, probe, state, partitionTotalBytes);
  errors.sysInfo = WriteSystemInformation(files, record);
  // After a failed write the text stays empty, because the file does not hold this record then.
  if (errors.sysInfo == platform::DosError::None) errors.writtenProcessor = record.Processor();
  return errors;
}

}  // namespace qvl
