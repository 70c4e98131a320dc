// The processor and coprocessor probes that run on the host processor itself: on x86-64 the
// shift-count, push-stack-pointer, flags, alignment-flag and coprocessor probes are
// ordinary user-mode instructions and run for real (each puts back the flags, the stack
// pointer and the coprocessor's state it found). On other processors none can be run.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/machine_probe.h"

namespace platform::host_probes {

std::optional<uint8_t> ShiftCount();
std::optional<bool> PushStackPointer();
std::optional<FlagsHighNibble> FlagsHighNibbleBits();
std::optional<bool> AlignmentFlag();
std::optional<uint16_t> CoprocessorInit();
std::optional<uint16_t> InfinityCompare();

}  // namespace platform::host_probes
