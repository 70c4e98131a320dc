// The date and the clock on the title row: made from the display settings in QVLMGR.CFG
// (the default settings when the file is missing or cannot be read; start-up has told the
// user about such a file already) and inserted into the application in front of the title
// bar, the date at columns 2 to 16 and the clock on the last 11 columns, which it keeps
// when the screen changes size.
#pragma once

#include "core/config_state.h"
#include "platform/file_system.h"

namespace qvl {

class TQvlApp;

// The clock and date settings as QVLMGR.CFG holds them, or the default record's.
TConfigState DisplaySettings(platform::FileSystem& files);

// Makes both views and stores them in the application's ClockView and DateView.
void InsertTitleRowViews(TQvlApp& app);

}  // namespace qvl
