// The names of the data files the main program writes at every start. They carry no
// directory: they live in the current directory, which is the program's directory.
#pragma once

#include <string_view>

namespace qvl {

inline constexpr std::string_view kSysInfoFileName = "SYSINFO.DAT";
inline constexpr std::string_view kCmosFileName = "CMOS.DAT";

}  // namespace qvl
