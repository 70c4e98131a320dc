// First sectors of hard disks for the tests: 512 bytes with the four partition entries at
// 1BEh and the 55AAh mark, written byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace qvl::testing {

using Entry = std::array<uint8_t, 16>;

// The entry with the given fields, the cylinders' bits 8 and 9 in the sector bytes.
inline Entry MakeEntry(uint8_t boot, uint8_t type, uint8_t startHead, int startCylinder,
                       uint8_t startSector, uint8_t endHead, int endCylinder, uint8_t endSector,
                       uint32_t relative, uint32_t sectors) {
  auto sectorByte = [](uint8_t sector, int cylinder) {
    return static_cast<uint8_t>((sector & 0x3F) | ((cylinder >> 8) & 3) << 6);
  };
  return {boot,
          startHead,
          sectorByte(startSector, startCylinder),
          static_cast<uint8_t>(startCylinder & 0xFF),
          type,
          endHead,
          sectorByte(endSector, endCylinder),
          static_cast<uint8_t>(endCylinder & 0xFF),
          static_cast<uint8_t>(relative),
          static_cast<uint8_t>(relative >> 8),
          static_cast<uint8_t>(relative >> 16),
          static_cast<uint8_t>(relative >> 24),
          static_cast<uint8_t>(sectors),
          static_cast<uint8_t>(sectors >> 8),
          static_cast<uint8_t>(sectors >> 16),
          static_cast<uint8_t>(sectors >> 24)};
}

// The bootable primary DOS partition from head 1, cylinder 0, sector 1 to head 15,
// cylinder 383, sector 63: 63 relative sectors, 146,881 sectors.
inline constexpr Entry kPrimaryDos = {0x80, 0x01, 0x01, 0x00, 0x06, 0x0F, 0x7F, 0x7F,
                                      0x3F, 0x00, 0x00, 0x00, 0xC1, 0x3D, 0x02, 0x00};

inline std::vector<uint8_t> BootSector(std::vector<Entry> entries, bool mark = true) {
  std::vector<uint8_t> sector(512, 0);
  for (size_t i = 0; i < entries.size() && i < 4; ++i) {
    for (size_t j = 0; j < 16; ++j) sector[0x1BE + 16 * i + j] = entries[i][j];
  }
  if (mark) {
    sector[0x1FE] = 0x55;
    sector[0x1FF] = 0xAA;
  }
  return sector;
}

}  // namespace qvl::testing
