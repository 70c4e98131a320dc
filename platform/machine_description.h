// MachineDescription, a PC described by its answers: what a DescribedMachine (the machine
// of a profile or of a test) gives for each operation of the MachineProbe. Everything not
// described is absent: unreadable memory, no configuration service, no hard disk, no CMOS,
// no mouse driver, no expanded memory manager, no DOS memory, no multiplex answers,
// nothing behind the ports.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/machine_probe.h"

namespace platform {

// The answers of the processor and coprocessor probes; an absent one cannot be run.
struct ProbeAnswers {
  std::optional<uint16_t> repeatPrefixCount;
  std::optional<uint16_t> prefetchQueueCount;
  std::optional<uint8_t> shiftCountResult;
  std::optional<bool> pushesStackPointerAfterPop;
  std::optional<FlagsHighNibble> flagsHighNibble;
  std::optional<bool> alignmentFlagChanges;
  std::optional<bool> popAllBug;
  std::optional<uint16_t> coprocessorControlWord;
  std::optional<uint16_t> infinityCompareStatus;
};

// The processor families by the class codes of the processor probe, and the coprocessor
// kinds by those of the coprocessor probe.
enum class ProcessorClass : uint8_t {
  I8088 = 0,
  I8086 = 1,
  V20 = 2,
  V30 = 3,
  I80188 = 4,
  I80186 = 5,
  I80286 = 6,
  I80386 = 7,
  I80486 = 8,
  Undetermined = 255,
};
enum class CoprocessorClass : uint8_t {
  None = 0,
  I8087 = 1,
  I80287 = 2,
  I80387 = 3,
  Unidentified = 255,
};

// The probe answers a processor of that family gives (with the pop-all bug of some 80386
// when `popAllBug`), and the coprocessor answers of that kind of coprocessor.
ProbeAnswers ProcessorProbeAnswers(ProcessorClass processor, bool popAllBug = false);
void SetCoprocessorProbeAnswers(ProbeAnswers& answers, CoprocessorClass coprocessor);

// A mouse driver: the buttons its reset reports (FFFFh for a two-button driver of the
// older kind) and the vendor interfaces it answers.
struct MouseDriver {
  uint16_t buttons = 2;
  // Function 70h: major * 256 + minor.
  std::optional<uint16_t> mouseSystemsVersion;
  // Function 266Ch: the version as two characters (major, minor).
  std::optional<std::array<char, 2>> logitechVersion;
  // Function 24h: major, minor in packed decimal, and the mouse type (CH).
  struct Microsoft {
    uint8_t major = 0;
    uint8_t minorBcd = 0;
    uint8_t type = 0;
  };
  std::optional<Microsoft> microsoft;
};

// A Micro Channel slot: its adapter ID and option select bytes 2 to 5.
struct McaSlot {
  uint16_t adapterId = 0xFFFF;
  std::array<uint8_t, 4> pos = {0xFF, 0xFF, 0xFF, 0xFF};
};

// The registers of an XGA adapter at its register base: the operating mode register
// (base + 0) and the register that index 52h selects (base + 0Ah index, base + 0Bh data).
struct XgaRegisters {
  uint8_t operatingMode = 0;
  uint8_t index52 = 0;
};

// A 4DOS-compatible command shell: its version and the segment of its PSP.
struct FourDosShell {
  uint8_t major = 0;
  uint8_t minor = 0;
  uint16_t psp = 0;
};

// Where a mouse driver that answers function 70h keeps the structure it points to.
inline constexpr uint16_t kMouseSystemsDataSegment = 0x0C00;

struct MachineDescription {
  // Bytes of the first megabyte by linear address.
  std::map<uint32_t, uint8_t> memory;
  std::optional<std::vector<uint8_t>> configurationTable;
  // CMOS registers from 0 on; empty for a machine without CMOS memory.
  std::vector<uint8_t> cmos;
  ProbeAnswers probes;
  int adapterClass = -2;
  std::optional<MouseDriver> mouse;
  uint16_t conventionalKb = 640;
  std::optional<uint16_t> extendedKb;
  std::map<uint8_t, uint32_t> interruptVectors;
  EmsPageCount ems;
  uint16_t equipment = 0;
  std::optional<DosVersion> trueDosVersion;
  DosVersion dosVersion{5, 0};
  std::optional<uint16_t> drDosVersion;
  // Reads of port 201h, after it was written, before a timer of the attached joystick runs
  // out; none without a joystick.
  std::optional<uint16_t> joystickReads;
  std::optional<uint16_t> posBase;
  // Slot 0 is the system board.
  std::array<McaSlot, 10> slots;
  std::map<uint16_t, XgaRegisters> xga;
  // The first sector of each hard disk that answers, by drive number (80h on).
  std::map<uint8_t, std::vector<uint8_t>> bootSectors;
  // DOS memory: the list of lists (segment * 65536 + offset) and this program's PSP; the
  // memory control blocks, PSPs and environments are bytes of `memory`.
  std::optional<uint32_t> listOfLists;
  uint16_t currentPsp = 0;
  // The multiplex answers: a 4DOS-compatible shell, the shell interface's segment, the
  // XMS driver's entry point (segment * 65536 + offset).
  std::optional<FourDosShell> fourDosShell;
  std::optional<uint16_t> shellInterfaceSegment;
  std::optional<uint32_t> xmsEntry;
};

}  // namespace platform
