// The installer's own commands: Begin runs the installation again, Readme shows the read-me
// file.
#pragma once

#include <cstdint>

namespace qvl {

inline constexpr uint16_t cmBegin = 101;
inline constexpr uint16_t cmReadme = 131;

}  // namespace qvl
