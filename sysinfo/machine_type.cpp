/*
 * Reads identification bytes from the ROM and the BIOS configuration table through the probe and
 * turns them into display texts. Model detection gathers the signature, the date key and the table
 * fields, then picks a name and leaves the fields in the shared DetectorState. Bus detection reads
 * nothing but that state, so it has to run after model detection. The BIOS date is read separately
 * and depends on neither.
 */
#include "sysinfo/machine_type.h"

#include "sysinfo/machine_table.h"

namespace qvl {

namespace {

constexpr uint16_t kRomSegment = 0xF000;
constexpr uint16_t kSignatureOffset = 0xE076;
constexpr uint16_t kSignatureModelOffset = 0xE845;
// F000h:FFF5h and FFFFh:0005h are the same physical address, FFFF5h. The lookup key and the
// displayed date therefore start at the same byte but follow different rules on length and
// unprintable bytes.
constexpr uint16_t kDateKeyOffset = 0xFFF5;
constexpr size_t kDateKeyLength = 8;
constexpr uint16_t kDateSegment = 0xFFFF;
constexpr uint16_t kDateFirstOffset = 0x0005;
constexpr uint16_t kDateEndOffset = 0x0010;
constexpr uint8_t kMicroChannelBit = 0x02;
// Length word, model, submodel, revision and the first feature byte.
constexpr size_t kFieldsEnd = 6;

char Upper(uint8_t byte) {
  return static_cast<char>(byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte);
}

bool Printable(uint8_t byte) {
  return byte >= 0x20 && byte <= 0x7E;
}

// "Dell " and the model text, or empty when the ROM carries no signature.
std::string SignatureName(platform::MachineProbe& probe) {
  std::string signature;
  for (uint16_t i = 0; i < 4; ++i) {
    std::optional<uint8_t> byte =
        probe.ReadMemoryByte(platform::RealAddress(kRomSegment, kSignatureOffset + i));
    if (!byte) return {};
    signature += Upper(*byte);
    // The first letter alone decides whether the other three are looked at.
    if (i == 0 && signature != "D") return {};
  }
  if (signature != "DELL") return {};
  std::string name = "Dell ";
  // An unreadable or invalid index leaves just the prefix. That is still not empty, so the
  // signature goes on winning over the table name.
  if (std::optional<uint8_t> index =
          probe.ReadMemoryByte(platform::RealAddress(kRomSegment, kSignatureModelOffset))) {
    name += SignatureModelName(*index);
  }
  return name;
}

// The eight ROM date characters, unchecked; a byte that cannot be read counts as 0.
std::string DateKey(platform::MachineProbe& probe) {
  std::string key;
  for (uint16_t i = 0; i < kDateKeyLength; ++i) {
    // Putting 0 for an unreadable byte keeps the key at eight characters with the others in place.
    // Such a key matches no dated row but can still match rows without a date.
    key += static_cast<char>(
        probe.ReadMemoryByte(platform::RealAddress(kRomSegment, kDateKeyOffset + i)).value_or(0));
  }
  return key;
}

}  // namespace

std::optional<ConfigurationFields> ReadConfigurationFields(platform::MachineProbe& probe) {
  std::optional<std::vector<uint8_t>> table = probe.GetConfigurationTable();
  // The size check makes indexes 2 to 5 valid below; bytes 0 and 1 hold the length word.
  if (!table || table->size() < kFieldsEnd) return std::nullopt;
  return ConfigurationFields{(*table)[2], (*table)[3], (*table)[4], (*table)[5]};
}

std::string DetectMachineType(platform::MachineProbe& probe, DetectorState& state) {
  const std::string signature = SignatureName(probe);
  const std::string dateKey = DateKey(probe);
  std::optional<ConfigurationFields> fields = ReadConfigurationFields(probe);
  if (!fields) return signature;
  // Stored only on success, so a failed read leaves the fields of an earlier call in place. It is
  // stored even when the signature supplies the name, because the bus type needs it.
  state.configuration = fields;
  const std::string tableName(
      MachineTableName(fields->model, fields->submodel, fields->revision, dateKey));
  return signature.empty() ? tableName : signature;
}

std::string DetectBiosDate(platform::MachineProbe& probe) {
  std::string date;
  for (uint16_t offset = kDateFirstOffset; offset < kDateEndOffset; ++offset) {
    std::optional<uint8_t> byte = probe.ReadMemoryByte(platform::RealAddress(kDateSegment, offset));
    if (!byte || !Printable(*byte)) break;
    date += static_cast<char>(*byte);
  }
  return date.empty() ? std::string(kUnknownBiosDate) : date;
}

std::string DetectBusType(const DetectorState& state) {
  // Without stored fields the && stops before the dereference, and the result is the AT bus.
  const bool microChannel =
      state.configuration && (state.configuration->featureByte1 & kMicroChannelBit) != 0;
  return std::string(microChannel ? kMicroChannelBus : kAtBus);
}

}  // namespace qvl
