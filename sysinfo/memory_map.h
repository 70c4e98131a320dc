// The DOS memory map report: every memory control block from the first one up to the end
// of conventional memory, with its segment, its size in kilobytes and bytes, its owner,
// what the block holds and the name of the program it belongs to, as DOS, the command
// shell and the XMS driver report them at the moment of the call. The environment
// variables it asks for (OS, VER, COMSPEC) are read from this program's environment block.
//
// The walk never leaves the first megabyte, and the search for a block's signature never
// passes the top of memory: a chain that breaks off (a signature that is neither M nor Z up
// to the top of memory, or a size that runs past the end of the first megabyte, which is
// also how a chain that would loop back shows) ends the report with the lines read so far
// and a line that names the segment where the chain is damaged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "platform/file_system.h"
#include "platform/machine_probe.h"

namespace qvl {

inline constexpr std::string_view kMemoryMapFileName = "TEMP.$$$";

// The report's lines, without line ends: the six heading lines, then a line per block.
std::vector<std::string> MemoryMapLines(platform::MachineProbe& probe);

// The report written to TEMP.$$$ in the current directory, each line ended by CR LF. The
// file is replaced whole or left as it was (it is scratch, read back at once and erased, so
// it is not forced to the device); the error of a write that failed.
platform::DosError WriteMemoryMap(platform::FileSystem& files, platform::MachineProbe& probe);

}  // namespace qvl
