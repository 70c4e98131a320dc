// DOS attribute words of host files. On a FAT file system the real attribute byte is read
// and written; elsewhere read-only is a file without write permission bits and every other
// writable file reports archive.
//
// A file is named by the descriptor of its directory and its name there, as a walk beneath
// a drive's root found it (platform/host_file_walk.h); a symbolic link in its place is never
// followed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/dos_error.h"

namespace platform {

// Directories report kAttrDirectory (with any bits FAT keeps for them).
Result<uint16_t> ReadHostAttribute(int directory, const std::string& entry);

// Off FAT, read-only clears all three write bits; any other word gives write permission
// back to the owner, and to group and others as far as `creationMask` (the umask) allows
// when the file had none. Directories are left alone there.
DosError WriteHostAttribute(int directory, const std::string& entry, uint16_t attribute,
                            mode_t creationMask);

// The process's umask, read without changing it for longer than the call.
mode_t CurrentCreationMask();

}  // namespace platform
