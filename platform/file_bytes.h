// A file read whole into memory, for the small files the programs keep their own state and
// sources in (the change journal, a kept editor text, a help source).
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace platform {

// The file's bytes; the error of opening or reading it otherwise. Reading stops once more
// than `atMost` bytes are in, so that a caller can refuse a file that is larger than any it
// writes (by the size of what came back) without reading all of it.
Result<std::string> ReadFileBytes(FileSystem& files, std::string_view name,
                                  size_t atMost = std::numeric_limits<size_t>::max());

}  // namespace platform
