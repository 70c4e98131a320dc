// The host as the machine of the system reports. It reports what this Linux machine really
// is and invents no value; it only ever reads (every device and file is opened read-only)
// and touches no I/O port.
//
// - Memory of the first megabyte: /dev/mem, where it can be read (usually by root only).
//   Otherwise the ROM's date and maker come from the firmware's DMI tables
//   (/sys/class/dmi/id/bios_date and bios_vendor) and the keyboard status byte from the
//   input devices (/proc/bus/input/devices); nothing else can be read. Conventional memory
//   above the BIOS data area is this process in DOS terms (platform/host_dos_memory.h),
//   made again at a call for the list of lists when the process's variables changed.
// - Hard disks: the first sectors of the host's whole disks (/sys/block, /dev; root only)
//   and of the disk images named in `diskImages` (platform/host_disks.h).
// - The configuration service answers as a PC/AT-class BIOS does: model FCh, submodel 01h.
// - CMOS: registers 0Eh to 7Fh from /dev/nvram (root), register 0Dh (battery) from the
//   real-time clock's report (/proc/driver/rtc); without them the CMOS cannot be read.
// - Memory sizes: conventional memory from the BIOS data area, or 640 KB; extended memory
//   from /proc/meminfo, as the 16-bit BIOS service gives it (saturating at 65,535 KB).
// - The equipment word counts the serial ports the kernel found (/sys/class/tty/ttyS*) and
//   the parallel ports (/proc/sys/dev/parport).
// - The game port answers as one with a joystick when /dev/input/js* exists.
// - The graphics adapter is a VGA when a PCI display controller of the VGA or XGA class is
//   present (/sys/bus/pci/devices/*/class), otherwise none is recognised.
// - The mouse driver answers when the terminal reports the mouse (three buttons); no vendor
//   interface answers. No expanded memory manager, no Micro Channel.
// - The processor probes run on the processor (see platform/host_processor_probes.h); the
//   probes of the 8086 families cannot run there and answer as processors newer than the
//   80286 do.
// - DOS is the one the platform layer offers: version 5.00, whose command shell is the
//   parent process (interrupt 2Eh points at its PSP); no multiplex call is answered.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/host_dos_memory.h"
#include "platform/machine_probe.h"

namespace platform {

// Where the host's reports are read; tests point them at files of their own.
struct HostMachinePaths {
  std::string physicalMemory = "/dev/mem";
  std::string nvram = "/dev/nvram";
  std::string rtc = "/proc/driver/rtc";
  std::string dmi = "/sys/class/dmi/id";
  std::string meminfo = "/proc/meminfo";
  std::string pciDevices = "/sys/bus/pci/devices";
  std::string ttys = "/sys/class/tty";
  std::string parallelPorts = "/proc/sys/dev/parport";
  std::string inputDevices = "/proc/bus/input/devices";
  std::string joysticks = "/dev/input";
  std::string blockDevices = "/sys/block";
  std::string devices = "/dev";
  std::string processes = "/proc";
  // Disk images by drive number; each takes the place of the host disk of its number.
  std::map<uint8_t, std::string> diskImages;
};

// "MM/DD/YY" from a DMI date ("MM/DD/YYYY" or already "MM/DD/YY"); other forms are kept as
// they are.
std::string RomDateFromDmi(std::string_view dmiDate);
// Extended memory in KB as the BIOS service reports it: MemTotal less the first megabyte,
// at most 65,535; none without a MemTotal line.
std::optional<uint16_t> ExtendedKbFromMeminfo(std::string_view meminfo);
// Whether the input devices list a full keyboard: keys, LEDs and key repeat.
bool ListsFullKeyboard(std::string_view inputDevices);
// The battery flag of status register D from the clock's report: 80h for "okay", 0 for
// another status; none without a battery line.
std::optional<uint8_t> StatusDFromRtcReport(std::string_view report);

class HostMachineProbe : public MachineProbe {
 public:
  explicit HostMachineProbe(HostMachinePaths paths = {});

  // Whether the terminal reports the mouse; decided by whoever knows the terminal.
  void SetTerminalMouse(bool reportsMouse) { terminalMouse_ = reportsMouse; }
  // Where the DOS memory image takes this process's variables and file from, and how a
  // host path becomes a DOS name; without it the image shows a process without variables, file or
  // parent.
  void SetProcessSource(Environment& environment, DosNameOf dosName) {
    environment_ = &environment;
    dosName_ = std::move(dosName);
    process_.reset();
    dosMemory_.reset();
  }

  std::optional<uint8_t> ReadMemoryByte(uint32_t address) override;
  void ReadMemory(uint32_t address, std::span<uint8_t> bytes, uint8_t unreadable) override;
  std::optional<std::vector<uint8_t>> ReadBootSector(uint8_t drive) override;
  std::optional<std::vector<uint8_t>> GetConfigurationTable() override;
  uint16_t GetMemorySize() override;
  std::optional<uint16_t> GetExtendedMemorySize() override;
  uint16_t GetEquipmentList() override;
  std::optional<uint16_t> GetPosBase() override { return std::nullopt; }
  void EnableSlotSetup(uint8_t) override {}
  void EnableAdapter(uint8_t) override {}
  std::optional<uint8_t> ReadCmosByte(uint8_t index) override;
  uint8_t InputByte(uint16_t port) override;
  uint16_t InputWord(uint16_t port) override;
  void OutputByte(uint16_t port, uint8_t value) override;
  void DisableInterrupts() override {}
  void EnableInterrupts() override {}
  std::optional<uint16_t> RepeatPrefixTest() override;
  std::optional<uint16_t> PrefetchQueueTest() override { return std::nullopt; }
  std::optional<uint8_t> ShiftCountTest() override;
  std::optional<bool> PushStackPointerTest() override;
  std::optional<FlagsHighNibble> FlagsHighNibbleTest() override;
  std::optional<bool> AlignmentFlagTest() override;
  std::optional<bool> PopAllBugTest() override { return std::nullopt; }
  std::optional<uint16_t> CoprocessorInitTest() override;
  std::optional<uint16_t> InfinityCompareTest() override;
  int DetectGraph() override;
  MouseRegisters MouseCall(uint16_t ax, uint16_t bx, uint16_t cx) override;
  uint32_t GetInterruptVector(uint8_t number) override;
  EmsPageCount GetEmsPages() override;
  TrueDosVersion GetTrueDosVersion() override;
  DosVersion GetDosVersion() override;
  std::optional<uint16_t> DrDosVersion() override { return std::nullopt; }
  std::optional<uint32_t> GetListOfLists() override;
  uint16_t GetCurrentPsp() override { return DosMemory().programPsp; }
  MultiplexRegisters MultiplexCall(uint16_t ax, uint16_t bx) override {
    return MultiplexRegisters{ax, bx, 0, 0, 0, true};
  }

 private:
  static constexpr uint32_t kPageSize = 4096;
  using Page = std::optional<std::array<uint8_t, kPageSize>>;

  std::optional<uint8_t> PhysicalByte(uint32_t address);
  std::optional<uint8_t> FirmwareByte(uint32_t address);
  // Whether FirmwareByte may answer for `address`.
  static bool FirmwareAnswers(uint32_t address);
  const std::optional<std::string>& DmiDate();
  const std::optional<std::string>& DmiVendor();
  const std::optional<std::vector<uint8_t>>& Nvram();
  bool PhysicalMemoryReadable();
  const DosMemoryImage& DosMemory();

  HostMachinePaths paths_;
  bool terminalMouse_ = false;
  std::map<uint32_t, Page> pages_;
  std::optional<bool> physicalMemoryReadable_;
  std::optional<std::optional<std::string>> dmiDate_;
  std::optional<std::optional<std::string>> dmiVendor_;
  std::optional<std::optional<std::vector<uint8_t>>> nvram_;
  std::optional<uint16_t> equipment_;
  std::optional<bool> joystick_;
  bool gamePortStarted_ = false;
  bool gamePortTimerRan_ = false;
  std::optional<std::map<uint8_t, std::string>> hardDisks_;
  Environment* environment_ = nullptr;
  DosNameOf dosName_;
  std::optional<DosProcess> process_;
  // The variables the image was made with, as the environment gave them.
  std::vector<std::pair<std::string, std::string>> variables_;
  std::optional<DosMemoryImage> dosMemory_;
};

}  // namespace platform
