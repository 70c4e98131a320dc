// A backup of a file that leaves the file itself where it is, so that the name never stands
// empty while the file is being replaced: the backup name gets the file's bytes and date and
// time stamp, as a second name of the same file (a hard link) where the drive keeps those,
// otherwise as a copy that takes the backup's place only once complete.
#pragma once

#include <string_view>

#include "platform/file_system.h"

namespace platform {

// An older backup goes first. Fails with the error that kept the backup from being made
// (AccessDenied for a read-only older backup, DiskFull, ...); the file is never changed.
DosError MakeBackupCopy(FileSystem& files, std::string_view name, std::string_view backupName);

}  // namespace platform
