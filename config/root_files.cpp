/*
 * Names the AUTOEXEC.BAT and CONFIG.SYS pair of a boot drive or a configuration by plain string
 * joining, and switches such a pair between the archive and read-only attribute words. The names
 * are built without touching the disk; only the drive check and the attribute steps go through the
 * file system. A write is bracketed by UnprotectForWrite and ProtectAfterWrite, and the
 * LiftedProtection returned by the first must reach the second with the same pair.
 */
#include "config/root_files.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/file_helpers.h"

namespace qvl {

BootFiles RootFilesAt(std::string_view bootDrive) {
  const std::string prefix(bootDrive);
  return BootFiles{prefix + "AUTOEXEC.BAT", prefix + "CONFIG.SYS"};
}

BootFiles ConfigFilesOf(const TConfigEntry& entry) {
  return BootFiles{entry.FileName() + ".A", entry.FileName() + ".C"};
}

char DriveLetterOf(std::string_view bootDrive) {
  // The size is tested first, so "C" or an empty prefix never reaches index 1. "c:\" gives 'C',
  // while "\X" gives 0.
  if (bootDrive.size() < 2 || bootDrive[1] != ':') return 0;
  // std::isalpha is undefined for negative values, which a plain char above 0x7F can have.
  const unsigned char letter = static_cast<unsigned char>(bootDrive[0]);
  return std::isalpha(letter) ? static_cast<char>(std::toupper(letter)) : 0;
}

bool BootDriveMapped(platform::FileSystem& files, std::string_view bootDrive) {
  const char letter = DriveLetterOf(bootDrive);
  if (letter == 0) return true;
  const std::vector<char> drives = files.Drives();
  return std::find(drives.begin(), drives.end(), letter) != drives.end();
}

std::string AutoexecHeaderLine(std::string_view description) {
  return "REM  " + std::string(description) + " - AUTOEXEC.BAT";
}

std::string ConfigSysHeaderLine(std::string_view description) {
  return "REM  " + std::string(description) + " - CONFIG.SYS";
}

void SetAttributeWhereNot(platform::FileSystem& files, std::string_view name, uint16_t attribute) {
  // The whole word is compared, so 0x21 counts as different from 0x20 and is replaced, not merged.
  if (GetAttribute(files, name) != attribute) SetAttribute(files, name, attribute);
}

void SetBothWhereNot(platform::FileSystem& files, const BootFiles& pair, uint16_t attribute) {
  SetAttributeWhereNot(files, pair.autoexec, attribute);
  SetAttributeWhereNot(files, pair.configSys, attribute);
}

void UnprotectBoth(platform::FileSystem& files, const BootFiles& pair) {
  SetBothWhereNot(files, pair, platform::kAttrArchive);
}

void ProtectBoth(platform::FileSystem& files, const BootFiles& pair) {
  SetBothWhereNot(files, pair, platform::kAttrReadOnly);
}

LiftedProtection UnprotectForWrite(platform::FileSystem& files, const BootFiles& pair) {
  LiftedProtection lifted;
  // The flags record that a file needed changing, not what its attribute was.
  lifted.autoexec = GetAttribute(files, pair.autoexec) != platform::kAttrArchive;
  lifted.configSys = GetAttribute(files, pair.configSys) != platform::kAttrArchive;
  if (lifted.autoexec) SetAttribute(files, pair.autoexec, platform::kAttrArchive);
  if (lifted.configSys) SetAttribute(files, pair.configSys, platform::kAttrArchive);
  return lifted;
}

void ProtectAfterWrite(platform::FileSystem& files, const BootFiles& pair,
                       LiftedProtection lifted) {
  if (lifted.autoexec) SetAttributeWhereNot(files, pair.autoexec, platform::kAttrReadOnly);
  if (lifted.configSys) SetAttributeWhereNot(files, pair.configSys, platform::kAttrReadOnly);
}

}  // namespace qvl
