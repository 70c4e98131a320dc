/*
 * Turns the graphics class reported by the probe into the adapter's display name. A table gives
 * the name, and a class outside it is "Unknown". Class 9 needs a second look, because an XGA is
 * reported as a VGA: the Micro Channel slots are searched for an XGA, and its name is used only if
 * the adapter found is also in its operating mode. The search briefly puts each slot into setup
 * mode, which must be undone before the next slot is tried.
 */
#include "sysinfo/video_adapter.h"

#include <string_view>

#include "platform/described_machine.h"

namespace qvl {

namespace {

constexpr int kVgaClass = 9;
constexpr std::string_view kVgaName = "Video Graphics Array (VGA)";
constexpr std::string_view kXgaName = "Extended Graphics Array (XGA)";

struct AdapterRow {
  int adapterClass;
  std::string_view name;
};

// Class 9 is the VGA unless an XGA adapter answers.
constexpr AdapterRow kAdapters[] = {
    {1, "Color Graphics Array (CGA)"},
    {2, "MCGA"},
    {3, "Enhanced Graphics Array (EGA)"},
    {4, "Enhanced Graphics Array (EGA)"},
    {5, "Enhanced Graphics Array (EGA)"},
    {6, "IBM 8514"},
    {7, "Monochrome Display Adapter (MDA) or Hercules"},
    {8, "AT&T 400"},
    {kVgaClass, kVgaName},
    {10, "3270 PC"},
};
constexpr std::string_view kUnknownAdapter = "Unknown";

constexpr uint16_t kNoPosBase = 0xFFFF;
constexpr uint8_t kSlotCount = 10;
constexpr uint16_t kFirstXgaId = 0x8FD8;
constexpr uint16_t kLastXgaId = 0x8FDB;
constexpr uint16_t kXgaRegisterBase = 0x2100;
// The instance sits one bit up in the byte, so masking and multiplying by 8 gives 16 ports per
// instance: 06h is instance 3, at 2100h + 30h = 2130h.
constexpr uint8_t kInstanceBits = 0x0E;
constexpr uint16_t kIndexRegister = 0x0A;
constexpr uint16_t kDataRegister = 0x0B;
constexpr uint8_t kIndex52 = 0x52;
constexpr uint8_t kXgaModeBit = 0x01;

struct SlotRegisters {
  uint16_t adapterId = 0;
  uint8_t pos2 = 0;
};

// Puts the slot into setup mode, reads its adapter ID and option select bytes 2 to 5
// (only byte 2 is used), and puts it back, with interrupts off meanwhile.
SlotRegisters ReadSlot(platform::MachineProbe& probe, uint16_t posBase, uint8_t slot) {
  // Interrupts stay off until the slot is enabled again, so no handler runs while its adapter is
  // in setup mode. Slot 0 is the system board, which has its own setup port.
  probe.DisableInterrupts();
  if (slot == 0) {
    probe.OutputByte(platform::kSystemBoardSetupPort, platform::kSystemBoardSetupOn);
  } else {
    probe.EnableSlotSetup(slot);
  }
  SlotRegisters registers;
  registers.adapterId = probe.InputWord(posBase);
  registers.pos2 = probe.InputByte(static_cast<uint16_t>(posBase + 2));
  for (uint16_t unused = 3; unused <= 5; ++unused) {
    probe.InputByte(static_cast<uint16_t>(posBase + unused));
  }
  if (slot == 0) {
    probe.OutputByte(platform::kSystemBoardSetupPort, platform::kSystemBoardSetupOff);
  } else {
    probe.EnableAdapter(slot);
  }
  probe.EnableInterrupts();
  return registers;
}

}  // namespace

// Returns the base port of the first XGA that answers, or 0 if there is none or the machine
// reports no usable POS base.
uint16_t FindXgaAdapter(platform::MachineProbe& probe) {
  std::optional<uint16_t> posBase = probe.GetPosBase();
  if (!posBase || *posBase == kNoPosBase) return 0;
  for (uint8_t slot = 0; slot < kSlotCount; ++slot) {
    const SlotRegisters registers = ReadSlot(probe, *posBase, slot);
    if (registers.adapterId < kFirstXgaId || registers.adapterId > kLastXgaId) continue;
    // Bits 1 to 3 of option select byte 2 are the adapter's instance number.
    const uint16_t candidate =
        static_cast<uint16_t>(kXgaRegisterBase + (registers.pos2 & kInstanceBits) * 8);
    probe.OutputByte(static_cast<uint16_t>(candidate + kIndexRegister), kIndex52);
    const uint8_t value = probe.InputByte(static_cast<uint16_t>(candidate + kDataRegister)) & 0x0F;
    // A low half of all zeros or all ones does not count as an answer, and the search goes on with
    // the next slot.
    if (value != 0 && value != 0x0F) return candidate;
  }
  return 0;
}

std::string DetectVideoAdapter(platform::MachineProbe& probe) {
  const int adapterClass = probe.DetectGraph();
  for (const AdapterRow& row : kAdapters) {
    if (row.adapterClass != adapterClass) continue;
    if (adapterClass == kVgaClass) {
      const uint16_t xga = FindXgaAdapter(probe);
      // The mode register is at the base port itself. With its bit clear the row's own VGA name is
      // returned below.
      if (xga != 0 && (probe.InputByte(xga) & kXgaModeBit) != 0) return std::string(kXgaName);
    }
    return std::string(row.name);
  }
  return std::string(kUnknownAdapter);
}

}  // namespace qvl
