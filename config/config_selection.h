// The start-up selection: the list of configurations read from QVLMGR.DAT, the Available
// Configurations dialog run on it, the files chosen with "~E~dit" handed to the editor, and
// the list written back. Run once at the end of start-up and for the Select command.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/config_list.h"
#include "core/config_list_file.h"
#include "platform/services.h"

namespace qvl {

inline constexpr std::string_view kConfigListFile = "QVLMGR.DAT";

// Opens editor windows on one file (the second name empty) or on two, cascaded.
using OpenEditorsFunction = std::function<void(const std::string&, const std::string&)>;

// Writes the list where it is kept; false, after telling the user, when it was not written.
using SaveListFunction = std::function<bool(TConfigList&)>;

// A missing QVLMGR.DAT gives an empty list; a damaged one is kept under its side name, the
// user is told, and the list goes on with the entries that could be read. After "~E~dit"
// the chosen files go to `openEditors` (nothing is opened while it is empty, or when the
// dialog ended in a restart). The list, its clear-text passwords hashed, is then written
// back, also before a restart, so that no change made in the dialog is lost; a failed write
// is reported, and a file that could not be read or set aside is never overwritten.
void RunConfigSelection(platform::Services& services, const OpenEditorsFunction& openEditors);

// Reads QVLMGR.DAT, telling the user about a damaged or unreadable file. The entries that
// could be read from a damaged file that was set aside are written to QVLMGR.DAT at once, so
// that the list file holds them whatever happens next.
ConfigListRead ReadConfigListTellingProblems(platform::Services& services);

// Writes the list to QVLMGR.DAT with its passwords hashed; false, after telling the user,
// when it could not be written.
bool SaveConfigList(platform::Services& services, TConfigList& list);

}  // namespace qvl
