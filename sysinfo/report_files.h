// The record files the start-up examination writes: they carry no directory and live in
// the current directory, which is the program's directory.
#pragma once

#include <string_view>

namespace qvl {

inline constexpr std::string_view kSysInfoFileName = "SYSINFO.DAT";
inline constexpr std::string_view kCmosFileName = "CMOS.DAT";

}  // namespace qvl
