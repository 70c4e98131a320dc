// The copy of the product's files from the current directory (the distribution disk) into
// the destination directory, as INSTALL.CFG lists them, with the progress shown as it goes.
//
// Each file is read and written through one 64 KiB buffer into a new file beside its
// target, which takes the target's place only once complete and gets the source's date and
// time stamp, ordinary attributes and, on a host that marks programs as such (execute
// permission), the source's mark; a failure (a missing source, a read-only target, a
// full disk) is reported with the DOS error and the file, leaves the target as it was and
// the files copied before it in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "install/install_config.h"
#include "install/installer_ui.h"
#include "install/io_failure.h"
#include "platform/file_system.h"

namespace qvl {

// Bytes moved per read and write. Smaller blocks cost the host a system call each: with
// 6000-byte blocks the copy takes about five times as long as cp, with these under twice.
inline constexpr size_t kInstallCopyBufferSize = 64 * 1024;

// `destination` + "\" + `fileName`; a backslash that ends the destination ("C:\") is not
// doubled.
std::string TargetPath(std::string_view destination, std::string_view fileName);

// Every entry in list order: the progress told the file's number and names, then the copy.
IoResult InstallFiles(platform::FileSystem& files, const TInstallConfig& config,
                      std::string_view destination, CopyProgress& progress);

// One file; `copied` grows by the bytes written, and the progress is told each new total.
IoResult CopyInstallFile(platform::FileSystem& files, std::string_view source,
                         std::string_view target, uint32_t& copied, CopyProgress& progress);

}  // namespace qvl
