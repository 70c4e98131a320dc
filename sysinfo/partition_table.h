// The partition tables of the hard disks, scanned once at start-up: the first disk that
// answers (from 80h) gives the four report lines, and the used entries of every disk that
// answers add to the total, summed in 64 bits so that modern disks give their real size.
// A first sector shorter than 512 bytes or without the 55AAh mark holds no partition table:
// its disk answered, but shows four empty entries and adds nothing.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/machine_probe.h"

namespace qvl {

// The four entries of one table as report lines (empty for an empty entry), and the bytes
// of their partitions.
struct PartitionLines {
  std::array<std::string, 4> lines;
  uint64_t bytes = 0;
};

struct PartitionScan {
  // No drive from 80h to 99h could be read.
  bool NoHardDisk = true;
  std::array<std::string, 4> PartitionLines;
  uint64_t PartitionTotal = 0;
  // PartitionTotal as a grouped number; empty when no hard disk answered.
  std::string PartitionTotalText;
};

// The eight-character name of a system indicator, or "(" + two hexadecimal digits + ")".
std::string SystemIndicatorName(uint8_t type);
// " No", "Yes", or "(" + two hexadecimal digits + ")".
std::string BootIndicatorText(uint8_t indicator);

// The table of one first sector.
PartitionLines DecodePartitionTable(std::span<const uint8_t> sector);

// Reads the first sector of drives 80h to 99h.
PartitionScan ScanPartitionTables(platform::MachineProbe& probe);

}  // namespace qvl
