// The DOS shell: the desktop gives the terminal back, the shell's three lines are written to
// the text screen, the command interpreter runs with an empty command line in the host
// directory of the current DOS directory until it ends, and the desktop comes back, redrawn
// as a whole with the date and the clock current. An interpreter that cannot be started
// brings the desktop back at once, without a message.
//
// The interpreter is COMSPEC when it names a program the host can run (a host path, or a
// DOS name whose host file can run), else SHELL when it can run, else /bin/sh.
#pragma once

#include <string>
#include <string_view>

#include "platform/services.h"

namespace qvl {

class TQvlApp;

inline constexpr std::string_view kFallbackShell = "/bin/sh";

// The three lines written before the interpreter starts, each exactly as stored.
inline constexpr std::string_view kShellLines[] = {
    " \n\r",
    "Quorvel 3.0a - DOS Shell\n\r",
    "\n\rType EXIT to Return to QVL...\n\r\n\r",
};

// The host path of the interpreter, as chosen above.
std::string CommandInterpreter(platform::Services& services);
// The host directory of the current DOS directory; empty when it has none (the interpreter
// then starts in the program's own).
std::string ShellDirectory(platform::FileSystem& files);

void RunDosShell(TQvlApp& app);

}  // namespace qvl
