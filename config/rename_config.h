// "~R~ename" of the Available Configurations dialog once the password was given: the
// configuration's properties edited in the description dialog, and everything that refers
// to it brought up to date: its files' names and header lines, the state record's copy
// paths and CopiedDescription, and the root files when it is the configuration in the root.
#pragma once

#include <string>
#include <string_view>

#include "core/config_entry.h"
#include "core/config_list.h"
#include "platform/services.h"

namespace qvl {

// The name and extension of a DOS path, without drive and directory.
std::string_view FilePartOf(std::string_view path);

// Edits `entry` (one of `list`, which the description dialog checks for clashes) and carries
// the changes out together with the state record and the list, which is written then, so
// that the files and every record naming them agree even when the program is stopped in the
// middle (see journaled_change.h). Nothing is ever lost: a new FileName whose files already
// exist, or an old FileName whose files are missing, is refused with a message and the entry
// keeps its old FileName; a file that cannot be rewritten or copied to the root is reported,
// and then no file changes and the entry keeps its old FileName and Description. Without
// QVLMGR.CFG the user is told and the entry stays as it was. The files end with the
// protection the entry's Attribute asks for.
void RenameConfig(platform::Services& services, TConfigEntry& entry, TConfigList& list);

}  // namespace qvl
