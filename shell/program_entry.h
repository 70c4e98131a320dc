// The main program from start to end: the lines on the text screen before the full screen
// appears, start-up, the event loop until Exit, shut-down, the end of the framework and the
// closing banner on the text screen.
#pragma once

#include "platform/services.h"
#include "tv/terminal/terminal.h"

namespace qvl {

// The process exit code: 0; 1 when another QVLMGR works on the program's directory, which
// is said on the console before anything else happens.
int RunQvlmgr(platform::Services services, tv::Terminal& terminal);

// The four lines written before start-up: product line, notice, an empty line and
// "Checking System Setup...".
void WriteStartLines(platform::Console& console);
// The two-line banner on bright white and blue left on the text screen at exit.
void WriteClosingBanner(platform::Console& console);

}  // namespace qvl
