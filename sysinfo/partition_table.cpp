/*
 * Reads the first sector of each possible hard disk and decodes its four partition entries into
 * text and a byte count. ScanPartitionTables drives the work: it passes each sector to
 * DecodePartitionTable and merges the results into one scan. Decoding needs no probe, so it can be
 * run on any sector held in memory.
 */
#include "sysinfo/partition_table.h"

#include "core/number_format.h"

namespace qvl {

namespace {

// Four entries of 16 bytes fill 1BEh to 1FDh, so the mark follows directly at 1FEh.
constexpr size_t kTableOffset = 0x1BE;
constexpr size_t kEntryBytes = 16;
constexpr size_t kMarkOffset = 0x1FE;
constexpr uint8_t kMarkLow = 0x55;
constexpr uint8_t kMarkHigh = 0xAA;
constexpr uint64_t kBytesPerSector = 512;

struct IndicatorName {
  uint8_t type;
  std::string_view name;
};

// Names are padded to eight characters because the boot text is appended without a separator.
constexpr IndicatorName kSystemNames[] = {
    {0x01, "DOS-12  "}, {0x02, "XENIX   "}, {0x03, "XENIX   "}, {0x04, "DOS-16  "},
    {0x05, "Ext DOS "}, {0x06, "Pri DOS "}, {0x07, "HPFS    "}, {0x08, "AIX Boot"},
    {0x09, "AIX Data"}, {0x0A, "OS/2 BM "}, {0x50, "DM R/O  "}, {0x51, "Dsk Man "},
    {0x52, "CP/M    "}, {0x56, "GB Vftr "}, {0x61, "Spdstor "}, {0x63, "SyV/386 "},
    {0x64, "NOVELL  "}, {0x75, "PC/IX   "}, {0x80, "Mnx 1.3-"}, {0x81, "Mnx 1.5+"},
    {0xDB, "CP/M    "}, {0xE1, "SpSt-12 "}, {0xE4, "SpSt-16 "}, {0xFE, "LANstep "},
    {0xFF, "BBT     "},
};

std::string HexInParentheses(uint8_t value) {
  return "(" + HexDigits(value, 2) + ")";
}

// The caller must pass at least four bytes. 00 08 00 00 gives 0800h, 2048.
uint32_t LittleEndian32(std::span<const uint8_t> bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Sector in bits 0 to 5 of the first byte, the cylinder's bits 8 and 9 in its bits 6 and 7.
int Cylinder(uint8_t sectorByte, uint8_t cylinderByte) {
  // Bytes C1h and 05h give 5 + 256 * 3 = cylinder 773, and sector 1; the highest cylinder is 1023.
  return cylinderByte + 256 * (sectorByte >> 6);
}
int Sector(uint8_t sectorByte) {
  return sectorByte & 0x3F;
}

bool HoldsPartitionTable(std::span<const uint8_t> sector) {
  // The size is tested first, so a short sector is never indexed at the mark.
  return sector.size() >= platform::kSectorBytes && sector[kMarkOffset] == kMarkLow &&
         sector[kMarkOffset + 1] == kMarkHigh;
}

}  // namespace

// A type without a row in the table is shown by its code: 83h gives "(83)".
std::string SystemIndicatorName(uint8_t type) {
  for (const IndicatorName& row : kSystemNames) {
    if (row.type == type) return std::string(row.name);
  }
  return HexInParentheses(type);
}

std::string BootIndicatorText(uint8_t indicator) {
  if (indicator == 0x00) return " No";
  if (indicator == 0x80) return "Yes";
  return HexInParentheses(indicator);
}

PartitionLines DecodePartitionTable(std::span<const uint8_t> sector) {
  PartitionLines table;
  if (!HoldsPartitionTable(sector)) return table;
  for (size_t i = 0; i < table.lines.size(); ++i) {
    const std::span<const uint8_t> e = sector.subspan(kTableOffset + i * kEntryBytes, kEntryBytes);
    // System indicator 0 marks an unused entry: its line stays empty and its sectors are not
    // counted.
    if (e[4] == 0) continue;
    // Bytes 8 to 11 hold the starting sector relative to the disk, bytes 12 to 15 the number of
    // sectors.
    const uint32_t relative = LittleEndian32(e.subspan(8, 4));
    const uint32_t sectors = LittleEndian32(e.subspan(12, 4));
    table.lines[i] = SystemIndicatorName(e[4]) + BootIndicatorText(e[0]) + " " +
                     FormatNumber(e[1]) + "  " + FormatNumber(Cylinder(e[2], e[3])) + "  " +
                     FormatNumber(Sector(e[2])) + "   " + FormatNumber(e[5]) + "  " +
                     FormatNumber(Cylinder(e[6], e[7])) + "  " + FormatNumber(Sector(e[6])) +
                     "       " + FormatNumber(relative) + "     " + FormatNumber(sectors);
    // The 64-bit constant widens the product: 8,388,608 sectors make 4,294,967,296 bytes, one more
    // than 32 bits can hold.
    table.bytes += sectors * kBytesPerSector;
  }
  return table;
}

PartitionScan ScanPartitionTables(platform::MachineProbe& probe) {
  PartitionScan scan;
  for (unsigned drive = platform::kFirstHardDisk; drive <= platform::kLastHardDisk; ++drive) {
    std::optional<std::vector<uint8_t>> sector = probe.ReadBootSector(static_cast<uint8_t>(drive));
    // A drive that does not answer is passed over and the scan goes on, so a gap in the drive
    // numbers hides no later disk.
    if (!sector) continue;
    const PartitionLines table = DecodePartitionTable(*sector);
    // The dialog lists the first disk that answered; the total covers them all.
    if (scan.NoHardDisk) scan.PartitionLines = table.lines;
    // Must follow the test above, which uses the flag to recognise the first disk that answered.
    scan.NoHardDisk = false;
    scan.PartitionTotal += table.bytes;
    // Rewritten for each disk that answers, so the text always matches the running total.
    scan.PartitionTotalText = FormatNumber(static_cast<int64_t>(scan.PartitionTotal));
  }
  return scan;
}

}  // namespace qvl
