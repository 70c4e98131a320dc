/*
 * Asks the probe for one memory figure per function and hands back fixed-width kilobyte text,
 * holding no state between calls.
 */
#include "sysinfo/memory_sizes.h"

#include "core/number_format.h"

namespace qvl {

namespace {

constexpr uint8_t kExpandedMemoryInterrupt = 0x67;
constexpr int kKbPerPage = 16;

}  // namespace

std::string DetectDosMemory(platform::MachineProbe& probe) {
  return FormatKilobytes(probe.GetMemorySize());
}

std::string DetectExtendedMemory(platform::MachineProbe& probe) {
  std::optional<uint16_t> kilobytes = probe.GetExtendedMemorySize();
  return kilobytes ? FormatKilobytes(*kilobytes) : std::string(kNotAvailable);
}

std::string DetectExpandedMemory(platform::MachineProbe& probe) {
  // A zero vector means no expanded memory manager is installed, so the page count is not
  // requested.
  if (probe.GetInterruptVector(kExpandedMemoryInterrupt) == 0) return std::string(kNotAvailable);
  const platform::EmsPageCount pages = probe.GetEmsPages();
  if (pages.status != 0) return std::string(kNotAvailable);
  // Pages are 16 KB each: 64 pages give 1024 KB.
  return FormatKilobytes(static_cast<int64_t>(pages.totalPages) * kKbPerPage);
}

}  // namespace qvl
