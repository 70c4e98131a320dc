// The main program from start to end: the lines on the text screen before the full screen
// appears, start-up, the event loop until Exit (or until a signal ends it), shut-down, the
// end of the framework and the closing banner on the text screen.
#pragma once

#include "platform/services.h"
#include "platform/signals.h"
#include "tv/terminal/terminal.h"

namespace qvl {

// The process exit code: 0; 1 when another QVLMGR works on the program's directory, which
// is said on the console before anything else happens; after an end by a signal the status a
// shell gives a program that signal ended (128 + its number). After such an end the banner
// is followed by a line for each unsaved text the next start will not offer, and no restart
// asked for is made: the host asked for the program to end, nothing more.
int RunQvlmgr(platform::Services services, tv::Terminal& terminal, platform::Signals& signals);

// The four lines written before start-up: product line, notice, an empty line and
// "Checking System Setup...".
void WriteStartLines(platform::Console& console);
// The two-line banner on bright white and blue left on the text screen at exit.
void WriteClosingBanner(platform::Console& console);

}  // namespace qvl
