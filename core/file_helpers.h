// File routines shared by the configuration manager, the reports and the installer, over the
// platform's file system: existence and attribute tests, a file copy that keeps the time
// stamp, a text copy with a header line, and the size-and-stamp comparison of two files.
//
// The copies build the new file beside the target and put it in the target's place only once
// it is complete, so a copy that fails (missing source, read-only target, full disk) leaves
// the target as it was and reports the DOS error.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/file_copy.h"
#include "platform/file_system.h"

namespace qvl {

// Bytes moved per read and write by the copies.
inline constexpr size_t kCopyBlockSize = platform::kCopyBlockSize;
// Longest line CopyWithHeader keeps; the rest of a longer line is dropped.
inline constexpr size_t kMaxTextLine = 255;

// True for an existing file whatever its attributes; false for a directory or a missing file.
bool FileExists(platform::FileSystem& files, std::string_view name);
// The file's attribute word; 0 when it cannot be read (a missing file).
uint16_t GetAttribute(platform::FileSystem& files, std::string_view name);
// Replaces the whole attribute word. Callers that need not know may ignore the result.
platform::DosError SetAttribute(platform::FileSystem& files, std::string_view name,
                                uint16_t attribute);

// Byte-for-byte copy in 2048-byte blocks; the finished target gets the source's date and
// time stamp. AccessDenied (5) for a read-only target.
platform::DosError CopyFile(platform::FileSystem& files, std::string_view source,
                            std::string_view target);

// Text copy: the header line first, then the source's lines, each ended by CR LF. The
// source's first line is dropped when it begins with "REM". The source ends at its physical
// end or at a Ctrl-Z, whichever comes first; CR LF, LF and a lone CR all end a line; lines
// are cut to 255 characters; a last line without a line end gets one.
platform::DosError CopyWithHeader(platform::FileSystem& files, std::string_view source,
                                  std::string_view target, std::string_view header);

// True when both files have the same size and the same DOS date and time stamp; a file that
// cannot be opened counts as size 0, and two files of size 0 never match.
bool FilesMatch(platform::FileSystem& files, std::string_view first, std::string_view second);

}  // namespace qvl
