// The "Current Boot Drive Configuration" dialog, which shows the configuration in effect
// (Active) and the one whose files were last copied into the root (Copied); the View Active
// command around it; and the reading and writing of the configuration state record for the
// Available Configurations dialog, whose commands need QVLMGR.CFG to exist.
#pragma once

#include <cstdint>
#include <memory>

#include "core/config_state.h"
#include "platform/services.h"

namespace qvl {

inline constexpr uint16_t hcBootDriveConfiguration = 8;

// Runs the dialog on `state`; the command that closed it (cmOK or cmCancel).
uint16_t ShowBootDriveConfiguration(const TConfigState& state);

// cmViewActive: the dialog on QVLMGR.CFG, or on the default record when the file is missing
// or cannot be read. Nothing is written.
void ViewActiveConfiguration(platform::Services& services);

// The record of QVLMGR.CFG. Null, after telling the user "QvlRecFile Does Not Exist." (or
// that the file is damaged or unreadable), when there is no record to read: the command
// that asked must then end without changing anything.
std::unique_ptr<TConfigState> LoadStateForDialog(platform::Services& services);
// Writes `state` back to QVLMGR.CFG; false, after telling the user, when that failed (the
// file then keeps what it held).
bool SaveStateFromDialog(platform::Services& services, const TConfigState& state);

}  // namespace qvl
