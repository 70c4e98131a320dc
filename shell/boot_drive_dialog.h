// The "Current Boot Drive Configuration" dialog, which shows the configuration in effect
// (Active) and the one whose files were last copied into the root (Copied); the View Active
// command around it; and the reading and writing of the configuration state record for the
// Available Configurations dialog, which needs QVLMGR.CFG to exist.
#pragma once

#include <cstdint>
#include <memory>

#include "core/config_state.h"
#include "platform/services.h"

namespace qvl {

inline constexpr uint16_t hcBootDriveConfiguration = 8;

// Runs the dialog on `state`; the command that closed it (cmOK or cmCancel).
uint16_t ShowBootDriveConfiguration(const TConfigState& state);

// cmViewActive: the dialog on QVLMGR.CFG, or on the default record when the file is missing.
// Nothing is written.
void ViewActiveConfiguration(platform::Services& services);

// Reads QVLMGR.CFG into `state`. False, after telling the user "QvlRecFile Does Not Exist."
// (or that the file is damaged), when there is no record to read: the command that asked
// must then end without changing anything.
bool LoadStateForDialog(platform::Services& services, std::unique_ptr<TConfigState>& state);
// Writes `state` back to QVLMGR.CFG (telling the user when that fails) and releases it.
// False when it could not be written.
bool SaveStateFromDialog(platform::Services& services, std::unique_ptr<TConfigState>& state);

}  // namespace qvl
