// DOS memory of a test machine, laid out byte by byte as DOS keeps it: the word below the
// list of lists, memory control blocks (signature, owner, size in paragraphs, name), program
// segment prefixes (interrupt 20h, top of memory, environment segment) and environment
// blocks (strings, the empty one, a count of 1 and the program's path).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine_description.h"

namespace qvl::testing {

inline constexpr uint16_t kListOfListsSegment = 0x0116;
inline constexpr uint16_t kListOfListsOffset = 0x0026;

class DosMemoryFixture {
 public:
  explicit DosMemoryFixture(platform::MachineDescription& d) : d_(d) {}

  void Byte(uint16_t segment, uint32_t offset, uint8_t value) {
    d_.memory[segment * 16u + offset] = value;
  }
  void Word(uint16_t segment, uint32_t offset, uint16_t value) {
    Byte(segment, offset, static_cast<uint8_t>(value & 0xFF));
    Byte(segment, offset + 1, static_cast<uint8_t>(value >> 8));
  }
  void ListOfLists(uint16_t firstBlock) {
    d_.listOfLists = static_cast<uint32_t>(kListOfListsSegment) << 16 | kListOfListsOffset;
    Word(kListOfListsSegment, kListOfListsOffset - 2, firstBlock);
  }
  void Block(uint16_t segment, char signature, uint16_t owner, uint16_t paragraphs,
             std::string_view name = "") {
    Byte(segment, 0, static_cast<uint8_t>(signature));
    Word(segment, 1, owner);
    Word(segment, 3, paragraphs);
    for (uint32_t i = 5; i < 8; ++i) Byte(segment, i, 0);
    for (uint32_t i = 0; i < 8; ++i) {
      Byte(segment, 8 + i, i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
    }
  }
  void Psp(uint16_t segment, uint16_t environment, uint16_t top = 0xA000) {
    Byte(segment, 0, 0xCD);
    Byte(segment, 1, 0x20);
    Word(segment, 2, top);
    Word(segment, 0x2C, environment);
  }
  void Environment(uint16_t segment, const std::vector<std::string>& strings,
                   std::optional<std::string> path) {
    std::string bytes;
    for (const std::string& text : strings) bytes += text + '\0';
    if (bytes.empty()) bytes += '\0';
    bytes += '\0';
    if (path) bytes += std::string("\x01\x00", 2) + *path + '\0';
    for (uint32_t i = 0; i < bytes.size(); ++i) {
      Byte(segment, i, static_cast<uint8_t>(bytes[i]));
    }
  }

 private:
  platform::MachineDescription& d_;
};

}  // namespace qvl::testing
