// Activating configurations: building a configuration's two files from source files under
// their header lines, copying them over the root files of the boot drive (and of a second
// boot drive when one is set up) and recording the configuration in QVLMGR.CFG, and the
// bodies of the "~L~oad" and "E~x~ecute" commands around that copy.
//
// Every failure is shown to the user: a copy that cannot be made names the file and the
// reason. An activation happens as a whole or not at all, also when the program is stopped
// in the middle of it (see journaled_change.h).
#pragma once

#include <string>
#include <string_view>

#include "core/config_entry.h"
#include "core/config_list.h"
#include "core/setup_record.h"
#include "platform/services.h"

namespace qvl {

// The setup record's value for the root files' protection.
inline constexpr uint16_t kRootFilesProtected = 1;
// The entry's value for configuration files kept read-only.
inline constexpr uint16_t kConfigFilesProtected = 1;

// A boot drive prefix as activation uses it: a value of at most two characters ("C:") that
// does not end in a backslash gets one; anything else stays as it is.
std::string BootDrivePrefix(std::string_view bootDrive);

// FileName + ".A" from `sourceAutoexec` and FileName + ".C" from `sourceConfig` under their
// header lines (a first source line beginning with "REM" is dropped), replacing files of
// those names. False, after telling the user, when a file could not be made; then no new
// file of the pair is left behind.
bool CreateConfigFiles(platform::Services& services, const TConfigEntry& entry,
                       std::string_view sourceAutoexec, std::string_view sourceConfig);

// Copies the entry's files over the root files of BootDrive1 and, when set, BootDrive2,
// keeping their time stamps, after the backslash rule of BootDrivePrefix (the caller's
// record is changed, so its later steps use the prefixes as written). Root files the setup
// record keeps read-only and that are not writable yet are unprotected for the copy and
// protected again afterwards. QVLMGR.CFG, when it exists, records the entry as the copied
// configuration with its two files. All of it happens together: a copy that cannot be
// made (a missing or unreadable file, a read-only root file, a full disk, a drive not
// there) replaces no root file and changes no record. True when everything was copied;
// without QVLMGR.STP nothing is copied and the user is told.
bool ActivateConfig(platform::Services& services, TSetupRecord& setup, const TConfigEntry& entry);

// The "~L~oad" command after the already-loaded test and the password: the root files and
// the entry's files unprotected, the consistency check, the activation when it says go on,
// the files protected again. Without QVLMGR.STP the user is told and nothing else happens.
void LoadConfig(platform::Services& services, TConfigList& list, const TConfigEntry& entry);

// LoadConfig, then the restart, which follows also when nothing was copied.
void ExecuteConfig(platform::Services& services, TConfigList& list, const TConfigEntry& entry);

}  // namespace qvl
