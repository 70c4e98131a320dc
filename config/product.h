// The product line and the notice line written to the text screen at start and at exit.
#pragma once

#include <string_view>

namespace qvl {

inline constexpr std::string_view kProductLine = "Quorvel 3.0a";
inline constexpr std::string_view kNoticeLine = "Named boot configurations for DOS.";

}  // namespace qvl
