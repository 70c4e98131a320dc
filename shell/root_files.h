// The root AUTOEXEC.BAT and CONFIG.SYS of a boot drive, named by the drive's prefix from the
// setup record ("C:\") joined directly to the file name, and the attribute change that always
// touches both files of such a pair.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace qvl {

struct RootFiles {
  std::string autoexec;
  std::string configSys;
};

// No separator is inserted: "C:\" gives "C:\AUTOEXEC.BAT", "C:" gives "C:AUTOEXEC.BAT".
RootFiles RootFilesOf(std::string_view bootDrive);

// The drive letter (capital) a prefix like "C:\" names; 0 when it names none.
char DriveLetterOf(std::string_view bootDrive);
// False when the prefix names a drive letter that the drive map does not hold: nothing on
// such a drive can be read or written.
bool BootDriveMapped(platform::FileSystem& files, std::string_view bootDrive);

// Sets the attribute word of both files; a missing file is left alone without a report.
void SetAttributeOfBoth(platform::FileSystem& files, std::string_view first,
                        std::string_view second, uint16_t attribute);

}  // namespace qvl
