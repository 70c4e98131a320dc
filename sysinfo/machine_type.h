// The computer's model, the date of its ROM BIOS and its expansion bus, as the texts of the
// System Information record. The model comes from the BIOS configuration table (the machine
// table) or from a maker signature in the ROM; when both are found, the signature names
// the machine. None of them fails: a finding that cannot be made gives its fixed text.
#pragma once

#include <string>

#include "platform/machine_probe.h"
#include "sysinfo/detector_state.h"

namespace qvl {

inline constexpr std::string_view kUnknownBiosDate = "Unknown ";
inline constexpr std::string_view kMicroChannelBus = "MCA";
inline constexpr std::string_view kAtBus = "SA (PC/AT)";

// The configuration table's fields, or none when the service fails or gives a table too
// short to hold them (model, submodel, revision and the first feature byte).
std::optional<ConfigurationFields> ReadConfigurationFields(platform::MachineProbe& probe);

// The signature name ("Dell " and the model text of a valid model index), the table name,
// or the empty text when neither is found. Keeps the configuration fields in `state` for
// DetectBusType.
std::string DetectMachineType(platform::MachineProbe& probe, DetectorState& state);
// The printable characters from FFFFh:0005h up to offset 0Fh (at most eleven), or
// "Unknown " when not even the first is printable.
std::string DetectBiosDate(platform::MachineProbe& probe);
// "MCA" when the last configuration table read had bit 1 of its first feature byte set,
// otherwise "SA (PC/AT)".
std::string DetectBusType(const DetectorState& state);

}  // namespace qvl
