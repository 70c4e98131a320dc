// "~E~dit" of the Available Configurations dialog: the "Edit Configuration Files" dialog
// that picks one or both files of a configuration for the editor, and the command's steps
// around it once the password was given.
#pragma once

#include <cstdint>
#include <string>

#include "core/config_entry.h"
#include "platform/services.h"

namespace qvl {

inline constexpr uint16_t hcEditConfigurationFiles = 9;

// The dialog's items, in their order.
enum class FilesToEdit : uint16_t {
  Autoexec = 0,
  ConfigSys = 1,
  Both = 2,
};

// Asks which of the entry's files to edit, offering both. The first file chosen, or
// kNoFileChosen when cancelled; EditFileName2 becomes the second file for "~B~oth Files"
// and empty otherwise.
std::string ChooseFilesToEdit(platform::Services& services, const TConfigEntry& entry);

// The "~E~dit" command after the password: files of a protected configuration are made
// writable for the editor (shut-down protects them again), then EditFileName1 and
// EditFileName2 are chosen. True when at least one file was chosen.
bool ChooseConfigFilesForEditor(platform::Services& services, const TConfigEntry& entry);

}  // namespace qvl
