// The main program's status line on the bottom row: one definition for every help context
// with the keys F1 Help, F2 Save, F5 Zoom, F6 Next, F10 Menu, Alt-F3 Close and Alt-X Exit,
// and the hidden Ctrl-F5 that moves or sizes the current window. Like everywhere else, only
// presses of the left button alone work on it.
#pragma once

#include "tv/menus/status_line.h"
#include "tv/views/geometry.h"

namespace qvl {

// The status line on the last row of `extent`.
tv::TStatusLine* NewMainStatusLine(tv::TRect extent);

}  // namespace qvl
