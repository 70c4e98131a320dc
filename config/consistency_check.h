// The root file consistency check: whether the root AUTOEXEC.BAT and CONFIG.SYS of the first
// boot drive still match (same size, same date and time stamp) the copies of the
// configuration last copied there, as QVLMGR.CFG names them. CanLoad tells whether a
// configuration may be loaded or is already in place; CheckRootFiles, inside loading, lets
// the user keep root files that were changed behind the program's back. Both use BootDrive1
// exactly as stored.
#pragma once

#include <string_view>

#include "core/config_entry.h"
#include "core/config_list.h"
#include "core/setup_record.h"
#include "platform/services.h"

namespace qvl {

// What the "Configuration Error" dialog's last item goes on with.
inline constexpr std::string_view kLoadingOperationText = "Loading Selected Configuration";

// False when `entry` is the copied configuration and both root files match their copies;
// true otherwise, and always without QVLMGR.CFG.
bool CanLoad(platform::Services& services, const TConfigEntry& entry);

// True to go on loading. Without QVLMGR.CFG, or with matching root files, true at once.
// Otherwise the bell and the "Configuration Error" dialog: cancelled gives false; "Replace
// ~A~ctive Files With Root Files" rewrites the copied configuration's files from the root
// files under fresh header lines (unprotecting read-only ones for the write); "Add ~N~ew
// Configuration Using Root Files" describes a new entry, appends it to `list` and makes its
// files from the root files; "~C~ontinue" does nothing. When the chosen keeping of the root
// files fails, the user is told and the result is false, so the root files are not
// overwritten.
bool CheckRootFiles(platform::Services& services, TSetupRecord& setup, TConfigList& list);

}  // namespace qvl
