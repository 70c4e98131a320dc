// The names of the main program's data files. They carry no directory: they live in the
// current directory, which is the program's directory.
#pragma once

#include <string_view>

namespace qvl {

inline constexpr std::string_view kStateFileName = "QVLMGR.CFG";
inline constexpr std::string_view kSetupFileName = "QVLMGR.STP";
inline constexpr std::string_view kListFileName = "QVLMGR.DAT";
inline constexpr std::string_view kSysInfoFileName = "SYSINFO.DAT";
inline constexpr std::string_view kCmosFileName = "CMOS.DAT";

}  // namespace qvl
