/*
 * Reads port counts, game port and keyboard type through the probe, each on its own and with no
 * shared state.
 */
#include "sysinfo/ports_and_keyboard.h"

#include "platform/described_machine.h"

namespace qvl {

namespace {

constexpr uint8_t kTimerBits = 0x0F;
constexpr int kTimerReads = 0x0F00;
constexpr uint32_t kKeyboardStatusByte = platform::RealAddress(0x0040, 0x0096);
constexpr uint8_t kEnhancedKeyboardBit = 0x10;

}  // namespace

std::string DetectSerialPorts(platform::MachineProbe& probe) {
  // An equipment word of 0400h shifted right by 9 gives 2 serial ports.
  return std::to_string((probe.GetEquipmentList() >> 9) & 0x07);
}

std::string DetectParallelPorts(platform::MachineProbe& probe) {
  return std::to_string((probe.GetEquipmentList() >> 14) & 0x03);
}

std::string DetectGamePort(platform::MachineProbe& probe) {
  // The write starts the timers, so it must precede the reads; a running timer shows as a set bit.
  probe.OutputByte(platform::kGamePort, 1);
  if ((probe.InputByte(platform::kGamePort) & kTimerBits) != kTimerBits) return "No";
  for (int read = 0; read < kTimerReads; ++read) {
    if ((probe.InputByte(platform::kGamePort) & kTimerBits) != kTimerBits) return "Yes";
  }
  return "No";
}

std::string DetectKeyboardType(platform::MachineProbe& probe) {
  // An unreadable status byte counts as 0, which gives "84-key".
  const uint8_t status = probe.ReadMemoryByte(kKeyboardStatusByte).value_or(0);
  return (status & kEnhancedKeyboardBit) != 0 ? "101-key" : "84-key";
}

}  // namespace qvl
