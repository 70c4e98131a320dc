// The two boot files of a place: the root AUTOEXEC.BAT and CONFIG.SYS of a boot drive, or a
// configuration's own copies FileName + ".A" and FileName + ".C" with their header lines;
// whether a boot drive's prefix names a drive that can be reached; and the protection step
// that sets both files of such a pair to one attribute word where they do not carry it yet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/config_entry.h"
#include "platform/file_system.h"

namespace qvl {

struct BootFiles {
  std::string autoexec;
  std::string configSys;
};

// The prefix is joined without a separator: "C:\" gives "C:\AUTOEXEC.BAT", "C:" gives
// "C:AUTOEXEC.BAT".
BootFiles RootFilesAt(std::string_view bootDrive);
// FileName + ".A" and FileName + ".C", without a directory: they live in the program's
// directory, the current one.
BootFiles ConfigFilesOf(const TConfigEntry& entry);

// The drive letter (capital) a prefix like "C:\" names; 0 when it names none.
char DriveLetterOf(std::string_view bootDrive);
// False when the prefix names a drive letter that the drive map does not hold: nothing on
// such a drive can be read or written. A prefix without a letter means the current drive.
bool BootDriveMapped(platform::FileSystem& files, std::string_view bootDrive);

// The first line of a configuration's files: "REM  " + description + " - AUTOEXEC.BAT" or
// " - CONFIG.SYS".
std::string AutoexecHeaderLine(std::string_view description);
std::string ConfigSysHeaderLine(std::string_view description);

// Sets the attribute of each file that does not carry it already; a missing file is passed
// over (its attribute cannot be set).
void SetAttributeWhereNot(platform::FileSystem& files, std::string_view name, uint16_t attribute);
void SetBothWhereNot(platform::FileSystem& files, const BootFiles& pair, uint16_t attribute);
// To 0x20 (archive) before the system writes or compares them, and back to 0x01.
void UnprotectBoth(platform::FileSystem& files, const BootFiles& pair);
void ProtectBoth(platform::FileSystem& files, const BootFiles& pair);

// Which files of a pair UnprotectForWrite set to 0x20 (or found missing), so that only
// those are protected again: a caller inside another operation that already unprotected the
// pair leaves the protecting to that operation.
struct LiftedProtection {
  bool autoexec = false;
  bool configSys = false;
};
LiftedProtection UnprotectForWrite(platform::FileSystem& files, const BootFiles& pair);
void ProtectAfterWrite(platform::FileSystem& files, const BootFiles& pair, LiftedProtection lifted);

}  // namespace qvl
