/*
 * Checks a name in two stages: first its length and characters, then a comparison with each device
 * name.
 */
#include "config/dos_file_name.h"

#include <algorithm>
#include <array>

#include "platform/dos_path.h"

namespace qvl {

namespace {

// The length of the name part in DOS 8.3 file names, without the extension.
constexpr size_t kMaxBaseNameLength = 8;
constexpr std::string_view kNameSymbols = "!#$%&'()-@^_`{}~";
constexpr std::array<std::string_view, 11> kDeviceNames = {
    "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"};

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         kNameSymbols.find(c) != std::string_view::npos;
}

}  // namespace

bool IsDosDeviceName(std::string_view name) {
  return std::any_of(kDeviceNames.begin(), kDeviceNames.end(), [name](std::string_view device) {
    return platform::SameDosName(name, device);
  });
}

bool IsValidDosBaseName(std::string_view name) {
  // The test for an empty name is needed because all_of is true for an empty range.
  return !name.empty() && name.size() <= kMaxBaseNameLength &&
         std::all_of(name.begin(), name.end(), IsNameCharacter) && !IsDosDeviceName(name);
}

}  // namespace qvl
