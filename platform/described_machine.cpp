/*
 * Answers hardware, BIOS and DOS questions from a MachineDescription held in memory, so no real
 * port or interrupt is touched. Most calls are lookups in which a missing entry becomes nullopt,
 * zero, FFh or registers left as they came. Port and setup calls share state: a write or a slot
 * selection is remembered, and later InputByte calls answer by it, so a caller must select or
 * start before it reads. The two free functions at the end work the other way round, filling in
 * the probe answers that a named processor or coprocessor would give.
 */
#include "platform/described_machine.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

constexpr uint16_t kMouseSystemsSignature = 0xABCD;
constexpr uint16_t kMouseSystemsVersionOffset = 0x10;
constexpr uint16_t kLogitechSignature = 0x5353;
constexpr uint16_t kMouseFailed = 0xFFFF;
constexpr uint8_t kXgaIndexRegister = 0x0A;
constexpr uint8_t kXgaDataRegister = 0x0B;
constexpr uint8_t kXgaIndex52 = 0x52;
constexpr uint8_t kNothingThere = 0xFF;
// Game port bits 0 to 3 are the four timers; a joystick's two axes are bits 0 and 1.
constexpr uint8_t kGamePortRunning = 0xFF;
constexpr uint8_t kGamePortTimedOut = 0xFC;
constexpr uint8_t kGamePortIdle = 0xF0;

// The structure a driver answering function 70h points to: the signature at offsets 0 and
// 8 and, at offset 2, a far pointer to its version word at offset 10h.
std::optional<uint8_t> MouseSystemsDataByte(uint16_t version, uint32_t address) {
  const uint32_t base = RealAddress(kMouseSystemsDataSegment, 0);
  // The block is 12h bytes long, just the nine words below, so this check also keeps the index
  // into them in range.
  if (address < base || address >= base + kMouseSystemsVersionOffset + 2) return std::nullopt;
  const uint16_t words[] = {kMouseSystemsSignature,
                            kMouseSystemsVersionOffset,
                            kMouseSystemsDataSegment,
                            0,
                            kMouseSystemsSignature,
                            0,
                            0,
                            0,
                            version};
  const uint32_t offset = address - base;
  // Words lie low byte first, as in PC memory: offset 0 gives CDh and offset 1 gives ABh. A
  // version of 0701h reads as 01h at offset 10h and 07h at offset 11h.
  const uint16_t word = words[offset / 2];
  return static_cast<uint8_t>(offset % 2 == 0 ? word & 0xFF : word >> 8);
}

}  // namespace

DescribedMachine::DescribedMachine(MachineDescription description)
    : description_(std::move(description)) {}

std::optional<uint8_t> DescribedMachine::ReadMemoryByte(uint32_t address) {
  // The driver's block hides described bytes at the same addresses. ReadMemory keeps the same
  // precedence by writing the block last, so a change here must be made there too.
  if (description_.mouse && description_.mouse->mouseSystemsVersion) {
    if (auto byte = MouseSystemsDataByte(*description_.mouse->mouseSystemsVersion, address)) {
      return byte;
    }
  }
  auto found = description_.memory.find(address);
  if (found == description_.memory.end()) return std::nullopt;
  return found->second;
}

void DescribedMachine::ReadMemory(uint32_t address, std::span<uint8_t> bytes, uint8_t unreadable) {
  // The described bytes of the range in one pass over them, then the mouse driver's data,
  // which ReadMemoryByte puts first.
  std::fill(bytes.begin(), bytes.end(), unreadable);
  // Computed in 64 bits, because a range that reaches the top of the 32-bit address space would
  // otherwise wrap to a small end and match nothing.
  const uint64_t end = uint64_t{address} + bytes.size();
  for (auto it = description_.memory.lower_bound(address);
       it != description_.memory.end() && it->first < end; ++it) {
    bytes[it->first - address] = it->second;
  }
  if (!description_.mouse || !description_.mouse->mouseSystemsVersion) return;
  const uint32_t base = RealAddress(kMouseSystemsDataSegment, 0);
  // Visits only the overlap of the request and the block. Four bytes asked for from base + 10h
  // take two from the driver; the last two keep their described or unreadable value.
  for (uint32_t at = std::max(address, base);
       at < end && at < base + kMouseSystemsVersionOffset + 2u; ++at) {
    if (auto byte = MouseSystemsDataByte(*description_.mouse->mouseSystemsVersion, at)) {
      bytes[at - address] = *byte;
    }
  }
}

std::optional<std::vector<uint8_t>> DescribedMachine::ReadBootSector(uint8_t drive) {
  auto found = description_.bootSectors.find(drive);
  if (found == description_.bootSectors.end()) return std::nullopt;
  return found->second;
}

std::optional<std::vector<uint8_t>> DescribedMachine::GetConfigurationTable() {
  return description_.configurationTable;
}

void DescribedMachine::EnableSlotSetup(uint8_t slot) {
  // Slot 0, the system board, is refused here because it is selected through port 94h instead. A
  // refused number leaves the earlier selection standing.
  if (slot >= 1 && slot < description_.slots.size()) slotInSetup_ = slot;
}

void DescribedMachine::EnableAdapter(uint8_t slot) {
  // Only the slot now in setup is released; enabling a different one changes nothing.
  if (slotInSetup_ == slot) slotInSetup_.reset();
}

std::optional<uint8_t> DescribedMachine::ReadCmosByte(uint8_t index) {
  if (index >= description_.cmos.size()) return std::nullopt;
  return description_.cmos[index];
}

std::optional<uint8_t> DescribedMachine::PosRegister(uint16_t port) const {
  // Nullopt means the port is not a setup register at this moment, which lets InputByte go on to
  // the XGA adapters.
  if (!description_.posBase || !slotInSetup_ || port < *description_.posBase) return std::nullopt;
  const uint16_t offset = static_cast<uint16_t>(port - *description_.posBase);
  const McaSlot& slot = description_.slots[*slotInSetup_];
  // The adapter number comes low byte first: 1234h reads as 34h at the base port and 12h at the
  // next. The slot's pos bytes follow from offset 2.
  if (offset == 0) return static_cast<uint8_t>(slot.adapterId & 0xFF);
  if (offset == 1) return static_cast<uint8_t>(slot.adapterId >> 8);
  if (offset < 2 + slot.pos.size()) return slot.pos[offset - 2];
  return std::nullopt;
}

std::optional<uint8_t> DescribedMachine::XgaRegister(uint16_t port) const {
  for (const auto& [base, registers] : description_.xga) {
    if (port == base) return registers.operatingMode;
    if (port == base + kXgaDataRegister) {
      // Index 52h is the one index whose data is described. Another index, or none written yet,
      // reads FFh and ends the search, as the port does belong to this adapter.
      auto index = xgaIndex_.find(base);
      if (index != xgaIndex_.end() && index->second == kXgaIndex52) return registers.index52;
      return kNothingThere;
    }
  }
  return std::nullopt;
}

uint8_t DescribedMachine::InputByte(uint16_t port) {
  if (port == kGamePort) {
    if (!description_.joystickReads) return kNothingThere;
    // The port is idle until the first write. With joystickReads at 3, a write is followed by
    // three reads of FFh, then FCh on each read until the next write: the two joystick axes have
    // dropped while the other two timers still run.
    if (!gamePortStarted_) return kGamePortIdle;
    if (gamePortReadsLeft_ == 0) return kGamePortTimedOut;
    --gamePortReadsLeft_;
    return kGamePortRunning;
  }
  // Setup registers come first, so they win over an XGA register at the same port while a slot is
  // in setup.
  if (std::optional<uint8_t> pos = PosRegister(port)) return *pos;
  if (std::optional<uint8_t> xga = XgaRegister(port)) return *xga;
  return kNothingThere;
}

uint16_t DescribedMachine::InputWord(uint16_t port) {
  // The low port is read first, and each half is a full InputByte call, so a word that takes in
  // the game port uses up one of its counted reads. Port FFFFh takes its high byte from port 0.
  const uint8_t low = InputByte(port);
  const uint8_t high = InputByte(static_cast<uint16_t>(port + 1));
  return static_cast<uint16_t>(high << 8 | low);
}

void DescribedMachine::OutputByte(uint16_t port, uint8_t value) {
  if (port == kGamePort) {
    // The value written does not matter. A write while the timers are running starts the count
    // afresh.
    gamePortStarted_ = true;
    gamePortReadsLeft_ = description_.joystickReads.value_or(0);
    return;
  }
  if (port == kSystemBoardSetupPort) {
    // Turning system board setup on replaces an adapter slot already in setup, but turning it off
    // releases slot 0 only. Other values are ignored.
    if (value == kSystemBoardSetupOn) slotInSetup_ = 0;
    if (value == kSystemBoardSetupOff && slotInSetup_ == 0) slotInSetup_.reset();
    return;
  }
  for (const auto& entry : description_.xga) {
    // Kept by register base, so that several adapters each remember their own index.
    if (port == entry.first + kXgaIndexRegister) xgaIndex_[entry.first] = value;
  }
}

MouseRegisters DescribedMachine::MouseCall(uint16_t ax, uint16_t bx, uint16_t cx) {
  // A call nobody answers leaves the registers as they were.
  MouseRegisters out{ax, bx, cx};
  if (!description_.mouse) return out;
  const MouseDriver& mouse = *description_.mouse;
  switch (ax) {
    case 0x0000:
    case 0x0021:
      // Both reset functions report a driver with FFFFh in AX and the number of buttons in BX.
      out.ax = 0xFFFF;
      out.bx = mouse.buttons;
      break;
    case 0x0070:
      // Answered only when the caller passes the signature. BX:CX then points to the block that
      // MouseSystemsDataByte supplies, so the caller's next memory reads find it.
      if (bx == kMouseSystemsSignature && mouse.mouseSystemsVersion) {
        out.ax = kMouseSystemsSignature;
        out.bx = kMouseSystemsDataSegment;
        out.cx = 0;
      }
      break;
    case 0x266C:
      if (mouse.logitechVersion) {
        out.bx = kLogitechSignature;
        // The first character goes to the high byte: '6' and '1' give 3631h.
        out.cx = static_cast<uint16_t>(static_cast<uint8_t>((*mouse.logitechVersion)[0]) << 8 |
                                       static_cast<uint8_t>((*mouse.logitechVersion)[1]));
      }
      break;
    case 0x0024:
      if (mouse.microsoft) {
        // Major version in the high byte and BCD minor in the low: 8 and 20h give 0820h. The type
        // goes to CH, leaving CL zero.
        out.bx = static_cast<uint16_t>(mouse.microsoft->major << 8 | mouse.microsoft->minorBcd);
        out.cx = static_cast<uint16_t>(mouse.microsoft->type << 8);
      } else {
        // This case signals failure in AX, with the same FFFFh that means success for a reset.
        out.ax = kMouseFailed;
      }
      break;
    default:
      break;
  }
  return out;
}

uint32_t DescribedMachine::GetInterruptVector(uint8_t number) {
  auto found = description_.interruptVectors.find(number);
  // Zero stands for a vector that the description does not list.
  return found != description_.interruptVectors.end() ? found->second : 0;
}

MultiplexRegisters DescribedMachine::MultiplexCall(uint16_t ax, uint16_t bx) {
  constexpr uint16_t kFourDosCheck = 0xD44D;
  constexpr uint16_t kFourDosAnswer = 0x44DD;
  constexpr uint16_t kShellInterface = 0x5500;
  constexpr uint16_t kXmsCheck = 0x4300;
  constexpr uint16_t kXmsInstalled = 0x4380;
  constexpr uint16_t kXmsEntry = 0x4310;
  // Starts as a refusal, with carry set and AX and BX unchanged. A branch that answers must clear
  // carry itself.
  MultiplexRegisters out{ax, bx, 0, 0, 0, true};
  const MachineDescription& d = description_;
  if (ax == kFourDosCheck && bx == 0 && d.fourDosShell) {
    out.ax = kFourDosAnswer;
    // Minor version in the high byte, major in the low: 5.50 gives 3205h.
    out.bx = static_cast<uint16_t>(d.fourDosShell->minor << 8 | d.fourDosShell->major);
    out.cx = d.fourDosShell->psp;
    out.carry = false;
  } else if (ax == kShellInterface && d.shellInterfaceSegment) {
    out.ds = *d.shellInterfaceSegment;
    out.carry = false;
  } else if (ax == kXmsCheck && d.xmsEntry) {
    out.ax = kXmsInstalled;
    out.carry = false;
  } else if (ax == kXmsEntry && d.xmsEntry) {
    // The entry is a far pointer with its segment in the upper half: C8000010h gives ES = C800h
    // and BX = 0010h.
    out.es = static_cast<uint16_t>(*d.xmsEntry >> 16);
    out.bx = static_cast<uint16_t>(*d.xmsEntry & 0xFFFF);
    out.carry = false;
  }
  return out;
}

TrueDosVersion DescribedMachine::GetTrueDosVersion() {
  // A DOS without the call answers the unknown subfunction with AL = FFh.
  if (!description_.trueDosVersion) return TrueDosVersion{0xFF, 0, 0};
  return TrueDosVersion{0x06, description_.trueDosVersion->major,
                        description_.trueDosVersion->minor};
}

// Fields that a case does not set keep the defaults of ProbeAnswers; from the 80286 on this
// includes the prefetch queue count.
ProbeAnswers ProcessorProbeAnswers(ProcessorClass processor, bool popAllBug) {
  ProbeAnswers a;
  switch (processor) {
    case ProcessorClass::I8088:
    case ProcessorClass::I8086:
      // The count of 1 is the only answer that tells these two from the V20 and V30.
      a.repeatPrefixCount = 1;
      // The chips with an 8-bit bus have a queue of four bytes, their 16-bit relatives one of six.
      a.prefetchQueueCount = processor == ProcessorClass::I8088 ? 4 : 6;
      a.shiftCountResult = 0;
      a.pushesStackPointerAfterPop = false;
      a.flagsHighNibble = FlagsHighNibble::StuckSet;
      break;
    case ProcessorClass::V20:
    case ProcessorClass::V30:
      a.repeatPrefixCount = 0;
      a.prefetchQueueCount = processor == ProcessorClass::V20 ? 4 : 6;
      a.shiftCountResult = 0;
      a.pushesStackPointerAfterPop = false;
      a.flagsHighNibble = FlagsHighNibble::StuckSet;
      break;
    case ProcessorClass::I80188:
    case ProcessorClass::I80186:
      a.repeatPrefixCount = 0;
      a.prefetchQueueCount = processor == ProcessorClass::I80188 ? 4 : 6;
      // From the 80186 on, shift counts are cut to five bits, so a count of 32 shifts nothing;
      // earlier chips use the whole count and shift every bit out.
      a.shiftCountResult = 0xFF;
      a.pushesStackPointerAfterPop = false;
      a.flagsHighNibble = FlagsHighNibble::StuckSet;
      break;
    case ProcessorClass::I80286:
      a.repeatPrefixCount = 0;
      a.shiftCountResult = 0xFF;
      a.pushesStackPointerAfterPop = true;
      a.flagsHighNibble = FlagsHighNibble::StuckClear;
      break;
    case ProcessorClass::I80386:
    case ProcessorClass::I80486:
      a.repeatPrefixCount = 0;
      a.shiftCountResult = 0xFF;
      a.pushesStackPointerAfterPop = true;
      a.flagsHighNibble = FlagsHighNibble::Free;
      a.alignmentFlagChanges = processor == ProcessorClass::I80486;
      // The caller's flag counts for the 80386 only and is dropped for the 80486.
      a.popAllBug = processor == ProcessorClass::I80386 && popAllBug;
      break;
    case ProcessorClass::Undetermined:
      break;
  }
  return a;
}

void SetCoprocessorProbeAnswers(ProbeAnswers& answers, CoprocessorClass coprocessor) {
  // Status words of the infinity comparison: C3 (bit 14) for equal, C0 (bit 8) for less.
  constexpr uint16_t kEqual = 0x4000;
  constexpr uint16_t kLess = 0x0100;
  // Cleared first, so that a status from an earlier call does not survive for None or the 8087,
  // which set none. The processor's answers are left alone.
  answers.infinityCompareStatus.reset();
  switch (coprocessor) {
    case CoprocessorClass::None:
      answers.coprocessorControlWord = 0x0000;
      break;
    case CoprocessorClass::I8087:
      answers.coprocessorControlWord = 0x03FF;
      break;
    case CoprocessorClass::I80287:
      answers.coprocessorControlWord = 0x037F;
      // The 80287 starts by treating both infinities as equal, while the 80387 orders them. Their
      // control words are the same, so this comparison is what separates them.
      answers.infinityCompareStatus = kEqual;
      break;
    case CoprocessorClass::I80387:
      answers.coprocessorControlWord = 0x037F;
      answers.infinityCompareStatus = kLess;
      break;
    case CoprocessorClass::Unidentified:
      answers.coprocessorControlWord = 0x037F;
      // Both bits together, 4100h, match neither the 80287 answer nor the 80387 one.
      answers.infinityCompareStatus = kEqual | kLess;
      break;
  }
}

}  // namespace platform
