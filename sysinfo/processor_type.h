// The processor and the numeric coprocessor: decision trees over the machine's probes that
// give a class code, and the texts of the codes. A probe the machine cannot run leaves the
// class undetermined ("Unknown CPU Type", "Unknown").
#pragma once

#include <string>
#include <string_view>

#include "platform/machine_description.h"
#include "platform/machine_probe.h"
#include "sysinfo/detector_state.h"

namespace qvl {

using platform::CoprocessorClass;
using platform::ProcessorClass;

// The processor tree: the 8088/8086 family by the repeat prefix, the NEC family by the
// shift count, the 80186 family by the pushed stack pointer (each told apart by the
// prefetch queue), the 80286 by the flags, the 80486 by the alignment flag.
ProcessorClass ProbeProcessorClass(platform::MachineProbe& probe);
// The coprocessor tree: the control word after initialisation, then the closure of
// infinity.
CoprocessorClass ProbeCoprocessorClass(platform::MachineProbe& probe);

// The processor text; keeps the class in `state` for DetectCoprocessor. An 80386 is
// checked for the pop-all bug and an 80486 for its coprocessor (the 80486SX has none).
std::string DetectProcessor(platform::MachineProbe& probe, DetectorState& state);
// The coprocessor text; an 80387-class coprocessor is "Built-In" in an 80486 and "80287XL"
// beside an 80286.
std::string DetectCoprocessor(platform::MachineProbe& probe, const DetectorState& state);

// The names of the processors that have no CMOS memory beside them.
bool ProcessorLacksCmos(std::string_view processor);

}  // namespace qvl
