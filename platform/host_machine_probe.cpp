#include "platform/host_machine_probe.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <sstream>

#include "platform/host_disks.h"
#include "platform/host_processor_probes.h"

namespace platform {

namespace {

constexpr uint32_t kFirstMegabyte = 0x100000;
// DOS memory lies between the BIOS data area and the top of conventional memory.
constexpr uint32_t kDosMemoryStart = 0x500;
constexpr uint32_t kConventionalEnd = 0xA0000;
constexpr uint8_t kShellVector = 0x2E;
constexpr unsigned kParagraphsPerKb = 64;
constexpr uint32_t kRomDate = RealAddress(0xF000, 0xFFF5);
constexpr uint32_t kRomSignature = RealAddress(0xF000, 0xE076);
constexpr uint32_t kBaseMemoryWord = RealAddress(0x0040, 0x0013);
constexpr uint32_t kKeyboardStatus = RealAddress(0x0040, 0x0096);
constexpr uint8_t kEnhancedKeyboardBit = 0x10;
constexpr uint16_t kConventionalKb = 640;
// /dev/nvram starts at register 0Eh: the clock's own registers are not in it.
constexpr uint8_t kFirstNvramRegister = 0x0E;
constexpr uint8_t kStatusRegisterD = 0x0D;
constexpr uint16_t kGamePort = 0x201;
constexpr uint8_t kNothingThere = 0xFF;
constexpr int kNotDetected = -2;
constexpr int kVgaClass = 9;
constexpr size_t kSmallFile = 64 * 1024;

// The whole of a small file, read without ever opening it for writing.
std::optional<std::string> ReadSmallFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return std::nullopt;
    }
    if (n == 0 || text.size() >= kSmallFile) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return text;
}

std::string TrimmedLine(std::string text) {
  const size_t end = text.find_first_of("\r\n");
  if (end != std::string::npos) text.resize(end);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Names in a directory that begin with `prefix`.
std::vector<std::string> EntriesStartingWith(const std::string& directory,
                                             std::string_view prefix) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.substr(0, prefix.size()) == prefix && name != "." && name != "..") {
      names.emplace_back(name);
    }
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<uint64_t> ParseNumber(std::string_view text, int base) {
  if (base == 16 && text.substr(0, 2) == "0x") text.remove_prefix(2);
  uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

}  // namespace

std::string RomDateFromDmi(std::string_view dmiDate) {
  std::string date(dmiDate);
  // MM/DD/YYYY: the ROM keeps two digits of the year.
  if (date.size() == 10 && date[2] == '/' && date[5] == '/')
    return date.substr(0, 6) + date.substr(8);
  return date;
}

std::optional<uint16_t> ExtendedKbFromMeminfo(std::string_view meminfo) {
  std::istringstream lines{std::string(meminfo)};
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("MemTotal:", 0) != 0) continue;
    std::string_view rest = std::string_view(line).substr(9);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    std::optional<uint64_t> total = ParseNumber(rest, 10);
    if (!total) return std::nullopt;
    const uint64_t extended = *total > 1024 ? *total - 1024 : 0;
    return static_cast<uint16_t>(std::min<uint64_t>(extended, 0xFFFF));
  }
  return std::nullopt;
}

bool ListsFullKeyboard(std::string_view inputDevices) {
  // Event types: EV_KEY (bit 1), EV_LED (bit 17) and EV_REP (bit 20).
  constexpr uint64_t kKeyboardEvents = 0x120002;
  std::istringstream lines{std::string(inputDevices)};
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("B: EV=", 0) != 0) continue;
    std::optional<uint64_t> events = ParseNumber(TrimmedLine(line.substr(6)), 16);
    if (events && (*events & kKeyboardEvents) == kKeyboardEvents) return true;
  }
  return false;
}

std::optional<uint8_t> StatusDFromRtcReport(std::string_view report) {
  std::istringstream lines{std::string(report)};
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("batt_status", 0) != 0) continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return std::nullopt;
    std::string status = TrimmedLine(line.substr(colon + 1));
    status.erase(0, std::min(status.find_first_not_of(" \t"), status.size()));
    return static_cast<uint8_t>(status == "okay" ? 0x80 : 0x00);
  }
  return std::nullopt;
}

HostMachineProbe::HostMachineProbe(HostMachinePaths paths) : paths_(std::move(paths)) {}

bool HostMachineProbe::PhysicalMemoryReadable() {
  if (!physicalMemoryReadable_) physicalMemoryReadable_ = PhysicalByte(kRomDate).has_value();
  return *physicalMemoryReadable_;
}

std::optional<uint8_t> HostMachineProbe::PhysicalByte(uint32_t address) {
  const uint32_t pageNumber = address / kPageSize;
  auto found = pages_.find(pageNumber);
  if (found == pages_.end()) {
    Page page;
    const int fd = open(paths_.physicalMemory.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      std::array<uint8_t, kPageSize> bytes{};
      if (pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(pageNumber) * kPageSize) ==
          static_cast<ssize_t>(bytes.size())) {
        page = bytes;
      }
      close(fd);
    }
    found = pages_.emplace(pageNumber, page).first;
  }
  if (!found->second) return std::nullopt;
  return (*found->second)[address % kPageSize];
}

const std::optional<std::string>& HostMachineProbe::DmiDate() {
  if (!dmiDate_) {
    std::optional<std::string> date = ReadSmallFile(paths_.dmi + "/bios_date");
    dmiDate_ = date ? std::optional<std::string>(RomDateFromDmi(TrimmedLine(*date))) : std::nullopt;
  }
  return *dmiDate_;
}

const std::optional<std::string>& HostMachineProbe::DmiVendor() {
  if (!dmiVendor_) {
    std::optional<std::string> vendor = ReadSmallFile(paths_.dmi + "/bios_vendor");
    dmiVendor_ = vendor ? std::optional<std::string>(TrimmedLine(*vendor)) : std::nullopt;
  }
  return *dmiVendor_;
}

bool HostMachineProbe::FirmwareAnswers(uint32_t address) {
  return (address >= kRomDate && address < kRomDate + 8) ||
         (address >= kRomSignature && address < kRomSignature + 4) || address == kKeyboardStatus;
}

// The bytes the firmware's reports stand for when the first megabyte cannot be read.
std::optional<uint8_t> HostMachineProbe::FirmwareByte(uint32_t address) {
  if (address >= kRomDate && address < kRomDate + 8) {
    const std::optional<std::string>& date = DmiDate();
    if (date && address - kRomDate < date->size()) {
      return static_cast<uint8_t>((*date)[address - kRomDate]);
    }
    return std::nullopt;
  }
  if (address >= kRomSignature && address < kRomSignature + 4) {
    const std::optional<std::string>& vendor = DmiVendor();
    if (vendor && address - kRomSignature < vendor->size()) {
      return static_cast<uint8_t>((*vendor)[address - kRomSignature]);
    }
    return std::nullopt;
  }
  if (address == kKeyboardStatus) {
    std::optional<std::string> devices = ReadSmallFile(paths_.inputDevices);
    if (!devices) return std::nullopt;
    return static_cast<uint8_t>(ListsFullKeyboard(*devices) ? kEnhancedKeyboardBit : 0);
  }
  return std::nullopt;
}

const DosMemoryImage& HostMachineProbe::DosMemory() {
  if (!dosMemory_) {
    // The program's file, its command line and its parent stay what they were at the first
    // look; the variables are those last looked at.
    if (!process_ && environment_ == nullptr) process_ = DosProcess{};
    if (!process_) {
      process_ = ReadDosProcess(*environment_, dosName_, paths_.processes);
      variables_ = environment_->All();
      process_->environment = EnvironmentStrings(variables_);
    }
    const unsigned kb = std::min<unsigned>(GetMemorySize(), 640);
    dosMemory_ = BuildDosMemoryImage(*process_, static_cast<uint16_t>(kb * kParagraphsPerKb));
  }
  return *dosMemory_;
}

std::optional<uint32_t> HostMachineProbe::GetListOfLists() {
  // Each walk sees the process as it is now: the image is made again when the variables
  // changed since it was made.
  if (process_ && environment_ != nullptr) {
    std::vector<std::pair<std::string, std::string>> variables = environment_->All();
    if (variables != variables_) {
      variables_ = std::move(variables);
      process_->environment = EnvironmentStrings(variables_);
      dosMemory_.reset();
    }
  }
  return DosMemory().listOfLists;
}

uint32_t HostMachineProbe::GetInterruptVector(uint8_t number) {
  if (number != kShellVector) return 0;
  return static_cast<uint32_t>(DosMemory().shellPsp) << 16;
}

std::optional<std::vector<uint8_t>> HostMachineProbe::ReadBootSector(uint8_t drive) {
  // /sys/block lists the disks, /dev/<name> holds them; the images come after.
  if (!hardDisks_) {
    std::vector<std::string> hostDisks;
    for (const std::string& name : WholeDiskNames(paths_.blockDevices)) {
      hostDisks.push_back(paths_.devices + "/" + name);
    }
    hardDisks_ = HardDiskPaths(hostDisks, paths_.diskImages);
  }
  auto found = hardDisks_->find(drive);
  if (found == hardDisks_->end()) return std::nullopt;
  return ReadFirstSector(found->second);
}

std::optional<uint8_t> HostMachineProbe::ReadMemoryByte(uint32_t address) {
  if (address >= kFirstMegabyte) return std::nullopt;
  if (address >= kDosMemoryStart && address < kConventionalEnd) {
    if (std::optional<uint8_t> byte = DosMemory().At(address)) return byte;
  }
  if (PhysicalMemoryReadable()) return PhysicalByte(address);
  return FirmwareByte(address);
}

void HostMachineProbe::ReadMemory(uint32_t address, std::span<uint8_t> bytes, uint8_t unreadable) {
  // What lies in the DOS memory image is copied from it at once, the rest read byte by byte.
  for (size_t i = 0; i < bytes.size();) {
    const uint32_t at = address + static_cast<uint32_t>(i);
    if (at >= kDosMemoryStart && at < kConventionalEnd) {
      const DosMemoryImage& image = DosMemory();
      if (at >= image.base && at < image.end) {
        const size_t count =
            std::min<size_t>(bytes.size() - i, std::min(image.end, kConventionalEnd) - at);
        image.Copy(at, bytes.subspan(i, count));
        i += count;
        continue;
      }
    }
    // Without the first megabyte only the firmware's few bytes answer.
    const bool answers = at < kFirstMegabyte && (PhysicalMemoryReadable() || FirmwareAnswers(at));
    bytes[i++] = answers ? ReadMemoryByte(at).value_or(unreadable) : unreadable;
  }
}

std::optional<std::vector<uint8_t>> HostMachineProbe::GetConfigurationTable() {
  // Eight bytes after the length word: model, submodel, revision and five feature bytes
  // (second interrupt controller, real-time clock, keyboard intercept).
  return std::vector<uint8_t>{8, 0, 0xFC, 0x01, 0x00, 0x70, 0x00, 0x00, 0x00, 0x00};
}

uint16_t HostMachineProbe::GetMemorySize() {
  // The BIOS's own figure in its data area at 0040:0013 (/dev/mem); otherwise the
  // conventional memory of the DOS the platform offers.
  if (PhysicalMemoryReadable()) {
    std::optional<uint8_t> low = PhysicalByte(kBaseMemoryWord);
    std::optional<uint8_t> high = PhysicalByte(kBaseMemoryWord + 1);
    if (low && high) return static_cast<uint16_t>(*high << 8 | *low);
  }
  return kConventionalKb;
}

std::optional<uint16_t> HostMachineProbe::GetExtendedMemorySize() {
  // MemTotal of /proc/meminfo.
  std::optional<std::string> meminfo = ReadSmallFile(paths_.meminfo);
  if (!meminfo) return std::nullopt;
  return ExtendedKbFromMeminfo(*meminfo);
}

uint16_t HostMachineProbe::GetEquipmentList() {
  // /sys/class/tty/ttyS*/type and /proc/sys/dev/parport/parport*, counted once: the BIOS sets
  // its equipment word at boot, and the examination asks for it once per port kind.
  if (equipment_) return *equipment_;
  unsigned serial = 0;
  for (const std::string& name : EntriesStartingWith(paths_.ttys, "ttyS")) {
    std::optional<std::string> type = ReadSmallFile(paths_.ttys + "/" + name + "/type");
    // Type 0 is a port the kernel reserves a name for but found no hardware behind.
    if (type && TrimmedLine(*type) != "0") ++serial;
  }
  const unsigned parallel =
      static_cast<unsigned>(EntriesStartingWith(paths_.parallelPorts, "parport").size());
  equipment_ = static_cast<uint16_t>(std::min(serial, 7u) << 9 | std::min(parallel, 3u) << 14);
  return *equipment_;
}

const std::optional<std::vector<uint8_t>>& HostMachineProbe::Nvram() {
  if (!nvram_) {
    std::optional<std::string> bytes = ReadSmallFile(paths_.nvram);
    nvram_ = bytes
                 ? std::optional<std::vector<uint8_t>>(std::in_place, bytes->begin(), bytes->end())
                 : std::nullopt;
  }
  return *nvram_;
}

std::optional<uint8_t> HostMachineProbe::ReadCmosByte(uint8_t index) {
  // /proc/driver/rtc for register 0Dh, /dev/nvram from register 0Eh on.
  if (index == kStatusRegisterD) {
    std::optional<std::string> report = ReadSmallFile(paths_.rtc);
    return report ? StatusDFromRtcReport(*report) : std::nullopt;
  }
  if (index < kFirstNvramRegister) return std::nullopt;
  const std::optional<std::vector<uint8_t>>& nvram = Nvram();
  const size_t offset = index - kFirstNvramRegister;
  if (!nvram || offset >= nvram->size()) return std::nullopt;
  return (*nvram)[offset];
}

uint8_t HostMachineProbe::InputByte(uint16_t port) {
  if (port != kGamePort) return kNothingThere;
  // /dev/input/js*.
  if (!joystick_) joystick_ = !EntriesStartingWith(paths_.joysticks, "js").empty();
  // A joystick's timers run while the first read after the start looks, then run out.
  if (!*joystick_ || !gamePortStarted_) return kNothingThere;
  if (!gamePortTimerRan_) {
    gamePortTimerRan_ = true;
    return kNothingThere;
  }
  return 0xFC;
}

uint16_t HostMachineProbe::InputWord(uint16_t port) {
  const uint8_t low = InputByte(port);
  return static_cast<uint16_t>(InputByte(static_cast<uint16_t>(port + 1)) << 8 | low);
}

void HostMachineProbe::OutputByte(uint16_t port, uint8_t) {
  // Nothing reaches a port of the host; writing the game port only starts its timers here.
  if (port == kGamePort) {
    gamePortStarted_ = true;
    gamePortTimerRan_ = false;
  }
}

std::optional<uint16_t> HostMachineProbe::RepeatPrefixTest() {
#if defined(__x86_64__)
  return 0;
#else
  return std::nullopt;
#endif
}

std::optional<uint8_t> HostMachineProbe::ShiftCountTest() {
  return host_probes::ShiftCount();
}
std::optional<bool> HostMachineProbe::PushStackPointerTest() {
  return host_probes::PushStackPointer();
}
std::optional<FlagsHighNibble> HostMachineProbe::FlagsHighNibbleTest() {
  return host_probes::FlagsHighNibbleBits();
}
std::optional<bool> HostMachineProbe::AlignmentFlagTest() {
  return host_probes::AlignmentFlag();
}
std::optional<uint16_t> HostMachineProbe::CoprocessorInitTest() {
  return host_probes::CoprocessorInit();
}
std::optional<uint16_t> HostMachineProbe::InfinityCompareTest() {
  return host_probes::InfinityCompare();
}

int HostMachineProbe::DetectGraph() {
  // /sys/bus/pci/devices/*/class.
  for (const std::string& device : EntriesStartingWith(paths_.pciDevices, "")) {
    std::optional<std::string> text = ReadSmallFile(paths_.pciDevices + "/" + device + "/class");
    if (!text) continue;
    std::optional<uint64_t> pciClass = ParseNumber(TrimmedLine(*text), 16);
    // Display controllers of the VGA (0300h) and XGA (0301h) subclasses.
    if (pciClass && (*pciClass >> 8 == 0x0300 || *pciClass >> 8 == 0x0301)) return kVgaClass;
  }
  return kNotDetected;
}

MouseRegisters HostMachineProbe::MouseCall(uint16_t ax, uint16_t bx, uint16_t cx) {
  MouseRegisters out{ax, bx, cx};
  if (!terminalMouse_) return out;
  if (ax == 0x0000 || ax == 0x0021) {
    out.ax = 0xFFFF;
    out.bx = 3;
  } else if (ax == 0x0024) {
    out.ax = 0xFFFF;
  }
  return out;
}

EmsPageCount HostMachineProbe::GetEmsPages() {
  // No expanded memory manager: the call has nobody to answer it.
  return EmsPageCount{0x80, 0};
}

TrueDosVersion HostMachineProbe::GetTrueDosVersion() {
  return TrueDosVersion{0x06, 5, 0};
}

DosVersion HostMachineProbe::GetDosVersion() {
  return DosVersion{5, 0};
}

}  // namespace platform
