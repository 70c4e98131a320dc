// DetectorState, what the start-up detectors hand on to each other: the BIOS revision and
// first feature byte of the last configuration table that the machine-type detector read
// (the bus detector reads them), the processor class the processor detector found (the
// coprocessor detector names a built-in coprocessor by it), the memory total that the CMOS
// step adds to, and the floppy disk text of what that step left in CMOS.DAT. One
// examination owns one state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/machine_description.h"

namespace qvl {

struct ConfigurationFields {
  uint8_t model = 0;
  uint8_t submodel = 0;
  uint8_t revision = 0;
  uint8_t featureByte1 = 0;
};

struct DetectorState {
  std::optional<ConfigurationFields> configuration;
  platform::ProcessorClass processorClass = platform::ProcessorClass::Undetermined;
  uint32_t memoryTotalKb = 0;
  // What the floppy disk detector would read from CMOS.DAT just after the CMOS step ("Unknown"
  // when it left no file); unset when the step could not write or remove the file.
  std::optional<std::string> floppyText;
};

}  // namespace qvl
