// A byte-for-byte copy of a file that keeps its date and time stamp. The copy is built beside
// the target and takes the target's place only once complete, so a copy that fails (missing
// source, read-only target, full disk) leaves the target as it was and reports the DOS error.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/file_system.h"

namespace platform {

// Bytes moved per read and write.
inline constexpr size_t kCopyBlockSize = 2048;

// AccessDenied for a read-only target; the source's error when it cannot be read.
DosError CopyFileWithStamp(FileSystem& files, std::string_view source, std::string_view target);

}  // namespace platform
