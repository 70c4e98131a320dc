// The program's help: finding QVLHELP.HLP (in the current directory, then beside the running
// program) and showing it in the help window at a help context, run modally on the
// application. A help file that is missing, unreadable, damaged or cut short is never shown
// in part: the user is told "Unable To Load QVL Help File." and the program goes on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace qvl {

inline constexpr std::string_view kHelpFileName = "QVLHELP.HLP";
inline constexpr std::string_view kHelpLoadError = "Unable To Load QVL Help File.";
// The help contexts of the Help menu's Contents and Index.
inline constexpr uint16_t hcHelpContents = 46;
inline constexpr uint16_t hcHelpIndex = 51;

// Where the help file was found: its bare name in the current directory, or in the program's
// directory its host path (the name as written) or its DOS name (another letter case, where a
// drive maps that directory).
struct HelpFileLocation {
  std::string name;  // empty when the help file was not found
  bool hostPath = false;
  bool Found() const { return !name.empty(); }
};

// Looks for a file (not a directory) named QVLHELP.HLP in the current directory, then in the
// directory of the running program.
HelpFileLocation FindHelpFile(platform::Services& services);

// Shows the help window at `context` until the user closes it. False when the help file could
// not be loaded (after telling the user), true otherwise, also when the framework refused the
// window.
bool ShowHelp(platform::Services& services, uint16_t context);

}  // namespace qvl
