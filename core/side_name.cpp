/*
 * Builds numbered names from a path and tries them in index order until one rename succeeds,
 * leaving the source where it is when none does.
 */
#include "core/side_name.h"

#include <algorithm>

namespace qvl {

std::string SideName(std::string_view fileName, int index) {
  const size_t nameStart =
      fileName.find_last_of("\\:") == std::string_view::npos ? 0 : fileName.find_last_of("\\:") + 1;
  // The search starts after the last backslash or colon, so a dot in a directory name does not
  // count: "C:\A.B\NAME" has no extension and gives "C:\A.B\NAME.0" for index 0.
  const size_t dot = fileName.find('.', nameStart);
  const std::string_view stem = fileName.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1);
  // Clamping keeps the number at one or two digits, so the unsigned 3 - number.size() below cannot
  // wrap around.
  const std::string number = std::to_string(std::clamp(index, 0, kSideNameCount - 1));
  const size_t kept = std::min(extension.size(), 3 - number.size());
  return std::string(stem) + "." + std::string(extension.substr(0, kept)) + number;
}

platform::Result<std::string> SetAside(platform::FileSystem& files, std::string_view fileName) {
  platform::DosError lastError = platform::DosError::FileExists;
  for (int index = 0; index < kSideNameCount; ++index) {
    std::string candidate = SideName(fileName, index);
    if (files.FileExists(candidate) || files.DirectoryExists(candidate)) continue;
    const platform::DosError renamed = files.Rename(fileName, candidate);
    if (renamed == platform::DosError::None) return candidate;
    lastError = renamed;
    // A name taken meanwhile is skipped; any other failure will not go away with the next.
    if (renamed != platform::DosError::FileExists && renamed != platform::DosError::AccessDenied) {
      break;
    }
  }
  return lastError;
}

}  // namespace qvl
