// The host's advisory file locks (flock): an exclusive lock taken without waiting on a file
// opened (or made) for it, released when the lock object closes the file or the process
// ends. The descriptor is not inherited by programs the process starts.
#pragma once

#include <memory>
#include <string>

#include "platform/dos_error.h"
#include "platform/file_lock.h"

namespace platform {

// The lock on the entry `name` of the open directory `directory` (made there when missing;
// a link is not followed). Fails with SharingViolation when another open file holds the
// lock, or with the error of opening the entry.
Result<std::unique_ptr<FileLock>> LockHostFile(int directory, const std::string& name);

}  // namespace platform
