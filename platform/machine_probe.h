// The machine below DOS as the system reports read it: the memory of the first megabyte
// (ROM, BIOS data area, DOS memory with its memory control blocks), the BIOS services, the
// first sectors of the hard disks, the CMOS memory of the real-time clock, I/O ports, the
// processor and coprocessor probes, the graphics adapter class, and the calls of the mouse
// driver, the expanded memory manager, the multiplex interrupt and DOS. Every operation
// gives the machine's raw answer; what the answers mean is decided above this layer.
//
// An operation that answers std::nullopt could not be carried out on this machine (a memory
// byte that cannot be read, a service the BIOS lacks, a probe the processor cannot run);
// the callers then take the fallback a missing answer calls for. Nothing here fails
// otherwise, and nothing here writes to a device: output to a port goes to the machine
// description of a profile or a test, never to a port of the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// The linear address of segment:offset in the first megabyte.
constexpr uint32_t RealAddress(uint16_t segment, uint16_t offset) {
  return static_cast<uint32_t>(segment) * 16u + offset;
}

// The hard disks the BIOS numbers from 80h; the system reports look no further than 99h.
inline constexpr uint8_t kFirstHardDisk = 0x80;
inline constexpr uint8_t kLastHardDisk = 0x99;
inline constexpr size_t kSectorBytes = 512;

// What bits 12 to 15 of the 16-bit flags do when cleared and then set.
enum class FlagsHighNibble { StuckSet, StuckClear, Free };

// The registers the mouse driver (interrupt 33h) gives back.
struct MouseRegisters {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  bool operator==(const MouseRegisters&) const = default;
};

// The answer of the expanded memory manager to "get page counts" (interrupt 67h, AH 42h):
// the status (AH; 0 is success) and the total number of 16 KB pages (DX).
struct EmsPageCount {
  uint8_t status = 0;
  uint16_t totalPages = 0;
};

// The answer of "get true version" (interrupt 21h, AX 3306h): AL stays 06h when the call is
// supported; BL holds the major and BH the minor version.
struct TrueDosVersion {
  uint8_t al = 0;
  uint8_t major = 0;
  uint8_t minor = 0;
};

// The answer of "get version" (interrupt 21h, AH 30h): AL major, AH minor.
struct DosVersion {
  uint8_t major = 0;
  uint8_t minor = 0;
};

// The registers a multiplex interrupt (2Fh) call gives back. A call nobody answers leaves
// the registers as they were and sets the carry.
struct MultiplexRegisters {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t ds = 0;
  uint16_t es = 0;
  bool carry = false;
};

class MachineProbe {
 public:
  virtual ~MachineProbe() = default;

  // One byte of the first megabyte: ROM, BIOS data area, interrupt table, driver data.
  virtual std::optional<uint8_t> ReadMemoryByte(uint32_t address) = 0;
  // The bytes from `address` on, each as ReadMemoryByte gives it and `unreadable` where it
  // gives none; a machine that holds its memory as such copies it at once.
  virtual void ReadMemory(uint32_t address, std::span<uint8_t> bytes, uint8_t unreadable) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      bytes[i] = ReadMemoryByte(address + static_cast<uint32_t>(i)).value_or(unreadable);
    }
  }

  // BIOS interrupt 13h, AX 0201h, CX 0001h, DH 0: the first sector of hard disk `drive`
  // (80h to 99h) as read, 512 bytes, or fewer where the disk ends sooner (an image file
  // shorter than a sector); none when the disk does not answer.
  virtual std::optional<std::vector<uint8_t>> ReadBootSector(uint8_t drive) = 0;

  // BIOS interrupt 15h, AH C0h: the system configuration table from its length word on
  // (offset 2 model, 3 submodel, 4 BIOS revision, 5 first feature byte); none when the call
  // fails (carry set or AH not 0).
  virtual std::optional<std::vector<uint8_t>> GetConfigurationTable() = 0;
  // BIOS interrupt 12h: conventional memory in KB.
  virtual uint16_t GetMemorySize() = 0;
  // BIOS interrupt 15h, AH 88h: extended memory in KB; none when the call fails.
  virtual std::optional<uint16_t> GetExtendedMemorySize() = 0;
  // BIOS interrupt 11h: the equipment word.
  virtual uint16_t GetEquipmentList() = 0;
  // BIOS interrupt 15h, AX C400h with DX preset to FFFFh: DX afterwards (the base port of
  // the option select registers); none when the call fails.
  virtual std::optional<uint16_t> GetPosBase() = 0;
  // BIOS interrupt 15h, AX C401h / C402h: puts the slot (1 to 9) into setup mode, so that
  // its option select registers appear at the base port, and back into normal operation.
  virtual void EnableSlotSetup(uint8_t slot) = 0;
  virtual void EnableAdapter(uint8_t slot) = 0;

  // One CMOS register (index to port 70h, value from port 71h, interrupts disabled
  // meanwhile); none when the machine has no CMOS memory or the register cannot be read.
  virtual std::optional<uint8_t> ReadCmosByte(uint8_t index) = 0;

  // I/O ports. A port with nothing behind it reads FFh.
  virtual uint8_t InputByte(uint16_t port) = 0;
  virtual uint16_t InputWord(uint16_t port) = 0;
  virtual void OutputByte(uint16_t port, uint8_t value) = 0;
  virtual void DisableInterrupts() = 0;
  virtual void EnableInterrupts() = 0;

  // The processor probes. Repeat prefix: the count register after a repeated string load
  // with two prefixes (non-zero: an interrupt lost the repeat prefix). Prefetch queue: the
  // number of overwritten increments that still ran. Shift count: FFh shifted left by 32.
  // Push stack pointer: whether the pushed value equals the stack pointer after the pop.
  // Flags high nibble: bits 12 to 15 of the flags. Alignment flag: whether bit 18 of the
  // 32-bit flags can be changed. Pop-all bug: whether EAX lost its value over a 32-bit
  // push-all, pop-all and a load through EDX + EDI.
  virtual std::optional<uint16_t> RepeatPrefixTest() = 0;
  virtual std::optional<uint16_t> PrefetchQueueTest() = 0;
  virtual std::optional<uint8_t> ShiftCountTest() = 0;
  virtual std::optional<bool> PushStackPointerTest() = 0;
  virtual std::optional<FlagsHighNibble> FlagsHighNibbleTest() = 0;
  virtual std::optional<bool> AlignmentFlagTest() = 0;
  virtual std::optional<bool> PopAllBugTest() = 0;
  // The coprocessor probes: the control word stored after an initialisation without
  // waiting (0 when no coprocessor answered), and the status word after comparing -1/0
  // with +1/0 (C3 is bit 14, C0 bit 8).
  virtual std::optional<uint16_t> CoprocessorInitTest() = 0;
  virtual std::optional<uint16_t> InfinityCompareTest() = 0;

  // The graphics adapter class in the driver numbers of the graphics library (1 CGA to 10
  // 3270 PC, 9 VGA); negative when no graphics adapter is recognised.
  virtual int DetectGraph() = 0;

  // Mouse driver interrupt 33h.
  virtual MouseRegisters MouseCall(uint16_t ax, uint16_t bx, uint16_t cx) = 0;
  // The interrupt vector as segment * 65536 + offset; 0 for none.
  virtual uint32_t GetInterruptVector(uint8_t number) = 0;
  // Expanded memory interrupt 67h, AH 42h.
  virtual EmsPageCount GetEmsPages() = 0;
  // DOS interrupt 21h: AX 3306h, AH 30h, and AX 4452h (the version code of a DR-DOS
  // family system; none when the carry comes back set).
  virtual TrueDosVersion GetTrueDosVersion() = 0;
  virtual DosVersion GetDosVersion() = 0;
  virtual std::optional<uint16_t> DrDosVersion() = 0;
  // DOS interrupt 21h, AH 52h: the list of lists as segment * 65536 + offset (the word two
  // bytes below it is the segment of the first memory control block); none where DOS
  // memory cannot be read. Each call describes memory as it is at that moment.
  virtual std::optional<uint32_t> GetListOfLists() = 0;
  // DOS interrupt 21h, AH 62h: the segment of this program's program segment prefix.
  virtual uint16_t GetCurrentPsp() = 0;

  // Multiplex interrupt 2Fh with AX and BX: the installation checks of a 4DOS-compatible
  // shell (D44Dh), the shell interface (5500h) and the XMS driver (4300h, then 4310h).
  virtual MultiplexRegisters MultiplexCall(uint16_t ax, uint16_t bx) = 0;
};

}  // namespace platform
