// The "Change Clock Display" and "Change Date Display" dialogs on the display settings of a
// configuration state record, and the two commands around them. A command reads QVLMGR.CFG
// (the default record when it is missing or was set aside as damaged; a file that cannot be
// read is left alone and the command ends after saying so), runs its dialog, writes the
// whole record back when the dialog ended with OK (a failed write is shown), and releases
// the record. The view on the title row takes a confirmed setting at once, and in any case
// shows its last time or date anew in its present format.
#pragma once

#include <cstdint>
#include <memory>

#include "core/config_state.h"
#include "platform/services.h"

namespace qvl {

class TTitleClock;
class TTitleDate;

inline constexpr uint16_t hcClockDisplay = 71;
inline constexpr uint16_t hcDateDisplay = 67;

// Format, seconds and refresh interval. OK with a refresh interval that is not a whole
// number from 0 to 59 shows a message and keeps the dialog open with what was typed.
uint16_t ChangeClockDisplay(platform::Services& services, TConfigState& record, TTitleClock& clock);
// Date order and day name.
uint16_t ChangeDateDisplay(TConfigState& record, TTitleDate& date);

// The commands; `holder` keeps the record while the dialog runs.
void ClockDisplayCommand(platform::Services& services, std::unique_ptr<TConfigState>& holder,
                         TTitleClock& clock);
void DateDisplayCommand(platform::Services& services, std::unique_ptr<TConfigState>& holder,
                        TTitleDate& date);

}  // namespace qvl
