// The installer from start to end: the installation and the event loop on the full screen,
// then, with the screen given back, the line "Quorvel 3.0" and, after a completed
// installation, where the destination is on the host and the command that goes there; or,
// after a failed input/output operation, the DOS error and its file.
#pragma once

#include <string>
#include <string_view>

#include "platform/services.h"
#include "tv/terminal/terminal.h"

namespace qvl {

// The process exit code: 0, or the DOS error number of the operation that failed.
int RunInstall(platform::Services services, tv::Terminal& terminal);

// A host path as a word for a POSIX shell: quoted when it holds anything but letters,
// digits and / . _ - + , : @ %.
std::string ShellWord(std::string_view path);

}  // namespace qvl
