// The configuration file or files the user chose to edit in the Available Configurations
// dialog, handed from its "~E~dit" command to the routine that opens the editor windows.
#pragma once

#include <string>
#include <string_view>

namespace qvl {

// EditFileName1 when nothing was chosen.
inline constexpr std::string_view kNoFileChosen = "NONE";

// The first (or only) file chosen, or kNoFileChosen.
extern std::string EditFileName1;
// The second file when both were chosen; empty when only one was.
extern std::string EditFileName2;

}  // namespace qvl
