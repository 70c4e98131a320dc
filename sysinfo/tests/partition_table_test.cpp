// The partition scan over first sectors of hard disks: the names of the system indicators,
// the boot texts, the line of an entry with its grouped numbers, and the scan over one disk,
// two disks, an extended entry, a protective entry of a GPT disk, an empty table, a short
// image, a sector without the mark and sizes past 4 GB.
#include "sysinfo/partition_table.h"

#include <gtest/gtest.h>

#include "platform/fake_machine_probe.h"
#include "sysinfo/tests/partition_fixture.h"

namespace qvl::testing {
namespace {

// Known types have names padded to eight characters, which keeps the columns aligned. An unknown
// type becomes two hex digits in brackets, without padding, so 0x0B gives "(0B)".
TEST(PartitionTable, SystemIndicatorNames) {
  struct Row {
    uint8_t type;
    std::string_view name;
  };
  const Row rows[] = {
      {0x01, "DOS-12  "}, {0x02, "XENIX   "}, {0x03, "XENIX   "}, {0x04, "DOS-16  "},
      {0x05, "Ext DOS "}, {0x06, "Pri DOS "}, {0x07, "HPFS    "}, {0x08, "AIX Boot"},
      {0x09, "AIX Data"}, {0x0A, "OS/2 BM "}, {0x50, "DM R/O  "}, {0x51, "Dsk Man "},
      {0x52, "CP/M    "}, {0x56, "GB Vftr "}, {0x61, "Spdstor "}, {0x63, "SyV/386 "},
      {0x64, "NOVELL  "}, {0x75, "PC/IX   "}, {0x80, "Mnx 1.3-"}, {0x81, "Mnx 1.5+"},
      {0xDB, "CP/M    "}, {0xE1, "SpSt-12 "}, {0xE4, "SpSt-16 "}, {0xFE, "LANstep "},
      {0xFF, "BBT     "}, {0x0B, "(0B)"},     {0x83, "(83)"},     {0xEE, "(EE)"},
  };
  // The cast makes a failure print the type as a number; a uint8_t would come out as a character.
  for (const Row& row : rows) EXPECT_EQ(SystemIndicatorName(row.type), row.name) << int(row.type);
}

// Only 00h and 80h have words, both three characters wide. Other values show in hex, even when bit
// 7 is set, as in FFh.
TEST(PartitionTable, BootTexts) {
  EXPECT_EQ(BootIndicatorText(0x00), " No");
  EXPECT_EQ(BootIndicatorText(0x80), "Yes");
  EXPECT_EQ(BootIndicatorText(0x01), "(01)");
  EXPECT_EQ(BootIndicatorText(0xFF), "(FF)");
}

// Works on its own copy, so the caller's sector keeps its length.
std::vector<uint8_t> Shortened(std::vector<uint8_t> sector, size_t size) {
  sector.resize(size);
  return sector;
}

// Runs the decoder without a probe: one sector in, four lines and a byte count out. Unused entries
// give empty lines and keep their index.
TEST(PartitionTable, EntriesBecomeLinesAndBytes) {
  struct Row {
    std::string_view what;
    std::vector<uint8_t> sector;
    std::array<std::string_view, 4> lines;
    uint64_t bytes;
  };
  const std::string_view primary =
      "Pri DOS Yes    1     0     1     15   383    63         63     146,881";
  // Unpadded names and boot texts shift the rest of their line to the left or right, as in the
  // "(EE)" and "(01)" rows. The four large entries add up to 2^33 sectors, or 2^42 bytes, so even
  // the sum of sectors needs more than 32 bits. The image cut at 1CEh still holds its first entry
  // whole (1BEh + 16) but has lost the mark, so nothing is decoded.
  const Row rows[] = {
      {"a bootable primary DOS partition",
       BootSector({kPrimaryDos}),
       {primary, "", "", ""},
       75'203'072},
      {"an extended entry after it, and an unknown boot indicator",
       BootSector({kPrimaryDos, MakeEntry(0x00, 0x05, 0, 384, 1, 15, 1023, 63, 387072, 644112),
                   MakeEntry(0x01, 0x01, 0, 0, 1, 1, 1, 17, 17, 34)}),
       {primary, "Ext DOS  No    0   384     1     15  1023    63       387,072     644,112",
        "DOS-12  (01)    0     0     1      1     1    17         17       34", ""},
       (146'881 + 644'112 + 34) * 512ull},
      {"the protective entry of a GPT disk",
       BootSector({MakeEntry(0x00, 0xEE, 0, 0, 2, 255, 1023, 63, 1, 0xFFFFFFFF)}),
       {"(EE) No    0     0     2    255  1023    63          1     4,294,967,295", "", "", ""},
       0xFFFFFFFFull * 512},
      {"four entries past 4 GB each",
       BootSector({MakeEntry(0x00, 0x07, 0, 0, 1, 0, 0, 1, 2048, 0x80000000),
                   MakeEntry(0x00, 0x07, 0, 0, 1, 0, 0, 1, 2048, 0x80000000),
                   MakeEntry(0x00, 0x07, 0, 0, 1, 0, 0, 1, 2048, 0x80000000),
                   MakeEntry(0x00, 0x07, 0, 0, 1, 0, 0, 1, 2048, 0x80000000)}),
       {"HPFS     No    0     0     1      0     0     1       2048     2,147,483,648",
        "HPFS     No    0     0     1      0     0     1       2048     2,147,483,648",
        "HPFS     No    0     0     1      0     0     1       2048     2,147,483,648",
        "HPFS     No    0     0     1      0     0     1       2048     2,147,483,648"},
       4 * 0x80000000ull * 512},
      {"an empty table", BootSector({}), {"", "", "", ""}, 0},
      {"a sector without the mark", BootSector({kPrimaryDos}, false), {"", "", "", ""}, 0},
      {"an image shorter than a sector",
       Shortened(BootSector({kPrimaryDos}), 0x1CE),
       {"", "", "", ""},
       0},
      {"an image of no bytes", {}, {"", "", "", ""}, 0},
  };
  for (const Row& row : rows) {
    // Names the row in each failure reported from the checks below.
    SCOPED_TRACE(row.what);
    const PartitionLines table = DecodePartitionTable(row.sector);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(table.lines[i], row.lines[i]) << i;
    EXPECT_EQ(table.bytes, row.bytes);
  }
}

// Without a disk the total text is empty, which tells this case apart from a disk with an empty
// table, whose text is "   0".
TEST(PartitionTable, NoHardDiskLeavesTheResultsEmpty) {
  platform::FakeMachineProbe probe;
  const PartitionScan scan = ScanPartitionTables(probe);
  EXPECT_TRUE(scan.NoHardDisk);
  EXPECT_EQ(scan.PartitionTotal, 0u);
  EXPECT_EQ(scan.PartitionTotalText, "");
  for (const std::string& line : scan.PartitionLines) EXPECT_EQ(line, "");
}

// The lines are the first answering disk's, the total covers every disk up to 99h.
TEST(PartitionTable, TheScanListsTheFirstDiskAndTotalsThemAll) {
  platform::FakeMachineProbe probe;
  auto& disks = probe.description().bootSectors;
  // 80h and 82h are left out on purpose: a gap before or between disks must not end the scan.
  disks[0x81] = BootSector({kPrimaryDos});
  disks[0x83] = BootSector({MakeEntry(0x80, 0x06, 1, 0, 1, 15, 1023, 63, 63, 0xFFFFFFFF)});
  disks[0x99] = BootSector({MakeEntry(0x00, 0x04, 0, 0, 1, 1, 1, 17, 17, 1000)});
  // One past the last number scanned. Counting it would add 5000 * 512 = 2,560,000 bytes to the
  // total.
  disks[0x9A] = BootSector({MakeEntry(0x00, 0x04, 0, 0, 1, 1, 1, 17, 17, 5000)});
  const PartitionScan scan = ScanPartitionTables(probe);
  EXPECT_FALSE(scan.NoHardDisk);
  EXPECT_EQ(scan.PartitionLines[0],
            "Pri DOS Yes    1     0     1     15   383    63         63     146,881");
  // An empty second line shows that the entries of disks 83h and 99h are not appended to the first
  // disk's.
  EXPECT_EQ(scan.PartitionLines[1], "");
  // The ull suffixes keep the sum from wrapping at 32 bits: 4,295,115,176 sectors * 512 =
  // 2,199,098,970,112 bytes.
  const uint64_t total = (146'881ull + 0xFFFFFFFFull + 1000) * 512;
  EXPECT_EQ(scan.PartitionTotal, total);
  EXPECT_EQ(scan.PartitionTotalText, "2,199,098,970,112");
}

// A disk that answers with an empty table still counts as a hard disk.
TEST(PartitionTable, AnEmptyTableIsAHardDisk) {
  platform::FakeMachineProbe probe;
  // The sector has no entries but still carries the 55AAh mark.
  probe.description().bootSectors[0x80] = BootSector({});
  const PartitionScan scan = ScanPartitionTables(probe);
  EXPECT_FALSE(scan.NoHardDisk);
  EXPECT_EQ(scan.PartitionTotal, 0u);
  EXPECT_EQ(scan.PartitionTotalText, "   0");
}

}  // namespace
}  // namespace qvl::testing
