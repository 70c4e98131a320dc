/*
 * Joins and takes apart boot drive prefixes by text alone; the drive map is consulted just to tell
 * whether a named letter exists.
 */
#include "shell/root_files.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/file_helpers.h"

namespace qvl {

RootFiles RootFilesOf(std::string_view bootDrive) {
  const std::string prefix(bootDrive);
  return RootFiles{prefix + "AUTOEXEC.BAT", prefix + "CONFIG.SYS"};
}

char DriveLetterOf(std::string_view bootDrive) {
  if (bootDrive.size() < 2 || bootDrive[1] != ':') return 0;
  const unsigned char letter = static_cast<unsigned char>(bootDrive[0]);
  // The letter is unsigned here because isalpha is undefined for negative values. "c:\" gives 'C',
  // while "1:\" gives 0.
  return std::isalpha(letter) ? static_cast<char>(std::toupper(letter)) : 0;
}

bool BootDriveMapped(platform::FileSystem& files, std::string_view bootDrive) {
  const char letter = DriveLetterOf(bootDrive);
  // A prefix without a letter has no drive to look up, so it passes as mapped.
  if (letter == 0) return true;
  const std::vector<char> drives = files.Drives();
  return std::find(drives.begin(), drives.end(), letter) != drives.end();
}

void SetAttributeOfBoth(platform::FileSystem& files, std::string_view first,
                        std::string_view second, uint16_t attribute) {
  SetAttribute(files, first, attribute);
  SetAttribute(files, second, attribute);
}

}  // namespace qvl
