/*
 * Turns the machine's CMOS registers into a record of display texts and keeps that record in a
 * file. GatherCmosInformation calls ReadCmosRecord, which first rules out machines without CMOS
 * memory, then reads the registers through a RegisterReader and gives either a complete record or
 * none. The shared DetectorState collects results on the way: the memory total grows when a record
 * is made, and the floppy text is set once the file has been written or is known to be gone.
 */
#include "sysinfo/cmos_information.h"

#include <array>
#include <string>
#include <string_view>

#include "core/number_format.h"
#include "core/record_file.h"
#include "sysinfo/machine_type.h"
#include "sysinfo/report_files.h"

namespace qvl {

namespace {

// The registers read.
constexpr uint8_t kStatusD = 0x0D;
constexpr uint8_t kDiagnostic = 0x0E;
constexpr uint8_t kFloppyRegister = 0x10;
constexpr uint8_t kFixedDiskTypes = 0x12;
constexpr uint8_t kEquipment = 0x14;
constexpr uint8_t kBaseLow = 0x15;
constexpr uint8_t kBaseHigh = 0x16;
constexpr uint8_t kExtendedLow = 0x17;
constexpr uint8_t kExtendedHigh = 0x18;
constexpr uint8_t kFirstExtendedDiskType = 0x19;
constexpr uint8_t kSecondExtendedDiskType = 0x1A;

// Linear address FFFFEh, where a PC's BIOS holds its model byte.
constexpr uint32_t kModelByte = platform::RealAddress(0xF000, 0xFFFE);
constexpr uint8_t kFirstModelWithoutCmos = 0xFD;
// A drive type has only four bits in the fixed disk register. The value 15 says that the real type
// stands in the drive's extended type register.
constexpr uint8_t kExtendedTypeNibble = 0x0F;

// Display types by bits 4 and 5 of the equipment byte.
constexpr std::array<std::string_view, 4> kDisplayNames = {"EGA/VGA", "CGA 40 Columns",
                                                           "CGA 80 Columns", "Monochrome"};

struct FloppyRow {
  std::string_view longName;
  std::string_view shortName;
};
// Floppy drive types 0 to 5; higher codes are unknown.
constexpr std::array<FloppyRow, 6> kFloppyTable = {{
    {"None", "None"},
    {"5.25\" 360KB", "360KB"},
    {"5.25\" 1.2MB", "1.2MB"},
    {"3.5\" 720KB", "720KB"},
    {"3.5\" 1.44MB", "1.44MB"},
    {"3.5\" 2.88MB", "2.88MB"},
}};
constexpr FloppyRow kUnknownFloppy = {"Unknown", "Unknown"};

// The diagnostic bits, each with the texts for clear and set.
struct StatusBit {
  uint8_t bit;
  std::string_view clear;
  std::string_view set;
};
constexpr StatusBit kTimeBit = {0x04, "Valid", "Invalid"};
constexpr StatusBit kDiskControllerBit = {0x08, "Ok", "Failed"};
constexpr StatusBit kMemorySizeBit = {0x10, "Correct", "Incorrect"};
constexpr StatusBit kEquipmentBit = {0x20, "Correct", "Incorrect"};
constexpr StatusBit kChecksumBit = {0x40, "Correct", "Incorrect"};
// This bit is tested in register 0Dh and the next one in the equipment byte, so neither belongs
// with the diagnostic bits above.
constexpr uint8_t kBatteryGoodBit = 0x80;
constexpr uint8_t kCoprocessorBit = 0x02;

const FloppyRow& Floppy(uint8_t code) {
  // The code is half a byte, 0 to 15, and the table ends at 5, so the size test keeps codes 6 to
  // 15 from reading past it.
  return code < kFloppyTable.size() ? kFloppyTable[code] : kUnknownFloppy;
}

std::string_view Status(uint8_t diagnostic, const StatusBit& status) {
  return (diagnostic & status.bit) != 0 ? status.set : status.clear;
}

// Reads registers until one cannot be read; from then on every value is 0 and `failed`
// tells.
class RegisterReader {
 public:
  explicit RegisterReader(platform::MachineProbe& probe) : probe_(probe) {}
  uint8_t operator()(uint8_t index) {
    // After a failure the probe is not asked again. The caller can thus read everything in a row
    // and test failed() once at the end.
    std::optional<uint8_t> value = failed_ ? std::nullopt : probe_.ReadCmosByte(index);
    if (!value) failed_ = true;
    return value.value_or(0);
  }
  bool failed() const { return failed_; }

 private:
  platform::MachineProbe& probe_;
  bool failed_ = false;
};

// "None" for type 0, otherwise "Type: " and the type.
std::string FixedDiskText(uint8_t type) {
  return type == 0 ? std::string("None") : "Type: " + std::to_string(type);
}

}  // namespace

// Readable configuration fields are taken as proof that CMOS memory is there. Without them the
// model byte decides, FDh to FFh meaning none; if that cannot be read either, the answer is false
// and the register reads have to tell.
bool LacksCmosMemory(platform::MachineProbe& probe) {
  if (ReadConfigurationFields(probe)) return false;
  std::optional<uint8_t> model = probe.ReadMemoryByte(kModelByte);
  return model && *model >= kFirstModelWithoutCmos;
}

// Null when the machine has no CMOS memory or a register could not be read, and `state` is then
// unchanged. Each successful call adds to the memory total, so a second call on the same state
// would count the memory twice.
std::unique_ptr<TCmosRecord> ReadCmosRecord(platform::MachineProbe& probe, DetectorState& state) {
  if (LacksCmosMemory(probe)) return nullptr;
  RegisterReader read(probe);

  const uint8_t equipment = read(kEquipment);
  const uint8_t floppies = read(kFloppyRegister);
  const uint8_t disks = read(kFixedDiskTypes);
  // With F2h in the register, the high half is 15, so the first drive's type comes from register
  // 19h, while the low half gives type 2 for the second drive directly.
  const uint8_t first = (disks >> 4) == kExtendedTypeNibble ? read(kFirstExtendedDiskType)
                                                            : static_cast<uint8_t>(disks >> 4);
  const uint8_t second = (disks & 0x0F) == kExtendedTypeNibble ? read(kSecondExtendedDiskType)
                                                               : static_cast<uint8_t>(disks & 0x0F);
  const uint16_t base = MakeWord(read(kBaseLow), read(kBaseHigh));
  const uint16_t extended = MakeWord(read(kExtendedLow), read(kExtendedHigh));
  // Drops the two lowest bits; the status bits tested below, 04h to 40h, are not touched.
  const uint8_t diagnostic = read(kDiagnostic) & 0xFC;
  const bool batteryGood = (read(kStatusD) & kBatteryGoodBit) != 0;
  // Must come before the values are used: a failed read gives 0, which would pass for real data
  // such as drive type "None" or a "Correct" checksum.
  if (read.failed()) return nullptr;

  // Added before the record is made, because the record's last field is the new total. With 640 KB
  // base and 15360 KB extended memory the total grows by 16000.
  state.memoryTotalKb += static_cast<uint32_t>(base) + extended;
  const FloppyRow& floppyA = Floppy(floppies >> 4);
  const FloppyRow& floppyB = Floppy(floppies & 0x0F);
  // The mask keeps the display index within 0 to 3. An equipment byte of 22h gives index 2, "CGA
  // 80 Columns", and has the coprocessor bit set, so "Yes".
  return std::make_unique<TCmosRecord>(
      kDisplayNames[(equipment >> 4) & 0x03], (equipment & kCoprocessorBit) != 0 ? "Yes" : "No",
      floppyA.longName, floppyB.longName, floppyA.shortName, floppyB.shortName,
      FixedDiskText(first), FixedDiskText(second), FormatKilobytes(base), FormatKilobytes(extended),
      batteryGood ? "Operational" : "Non-Operational", Status(diagnostic, kTimeBit),
      Status(diagnostic, kDiskControllerBit), Status(diagnostic, kMemorySizeBit),
      Status(diagnostic, kEquipmentBit), Status(diagnostic, kChecksumBit),
      FormatKilobytes(state.memoryTotalKb));
}

platform::DosError GatherCmosInformation(platform::FileSystem& files, platform::MachineProbe& probe,
                                         DetectorState& state) {
  std::unique_ptr<TCmosRecord> record = ReadCmosRecord(probe, state);
  if (!record) {
    // Without a record, a file left from an earlier run would describe values no longer read, so
    // it is deleted. A file that does not exist counts as success.
    const platform::DosError removed =
        files.FileExists(kCmosFileName) ? files.Delete(kCmosFileName) : platform::DosError::None;
    if (removed == platform::DosError::None) state.floppyText = "Unknown";
    return removed;
  }
  // Made anew from the machine at every start: an unchanged record is not written again,
  // and a changed one need not be forced to the device.
  const platform::DosError written =
      WriteChangedRecordFile(files, kCmosFileName, *record, RecordDurability::Deferred);
  // On a failed write the floppy text keeps its earlier value and the caller gets the error.
  if (written == platform::DosError::None) {
    state.floppyText = record->FloppyASize() + ", " + record->FloppyBSize();
  }
  return written;
}

}  // namespace qvl
