// Whether a terminal speaks the xterm mouse protocol, asked before the terminal is started
// (the program examines the machine, its mouse included, before its screen appears).
#pragma once

#include <string>
#include <string_view>

namespace tv {

// The terminal types of the families known to report the mouse.
bool MouseCapableFamily(std::string_view type);

// True when the terminfo entry of `type` (the TERM variable's when empty) has the mouse key
// (kmous) or the type is of a mouse-capable family. Loads the entry on its own and leaves
// the current terminal as it was.
bool TerminalReportsMouse(std::string type = {});

}  // namespace tv
