// Setting a damaged file aside: it is renamed, in its own directory, to the first free name
// of the series made by replacing the end of its extension with a number, so the original
// bytes are kept for the user and the file's own name becomes free.
//
// Series for "QVLMGR.CFG": "QVLMGR.CF0" .. "QVLMGR.CF9", then "QVLMGR.C10" .. "QVLMGR.C99"
// (as many leading extension characters are kept as fit beside the number in three). A name
// without an extension gets the number alone: "NAME.0". All 100 names taken is a failure.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/file_system.h"

namespace qvl {

inline constexpr int kSideNameCount = 100;

// The index-th name of the series (0 <= index < kSideNameCount), with the file's directory.
std::string SideName(std::string_view fileName, int index);

// Renames the file to the first free name of its series and gives that name. Fails with
// FileExists (80) when every name of the series is taken, else with the rename's error.
platform::Result<std::string> SetAside(platform::FileSystem& files, std::string_view fileName);

}  // namespace qvl
