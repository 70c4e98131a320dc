// Viewing or printing a text file as the user chooses in "File Output Options", and the
// commands that do it: the root AUTOEXEC.BAT and CONFIG.SYS, the documents, and any file
// chosen in the "View A File" dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/setup_record.h"
#include "platform/services.h"

namespace qvl {

// The documents of the "Files" menu, looked for in the current directory.
inline constexpr std::string_view kReadmeFileName = "README.DOC";
inline constexpr std::string_view kHistoryFileName = "HISTORY.DOC";
inline constexpr std::string_view kLicenseFileName = "LICENSE.DOC";

// The "View A File" dialog's help context and the history list of its name line.
inline constexpr uint16_t hcViewAFile = 76;
inline constexpr uint16_t kViewFileHistoryId = 100;

// Asks "File Output Options"; then opens a viewer window on the file (beside any others,
// not modal), or says "Printing File." and prints it. Cancelling does neither. The name is
// used as given: it is the title of the window and the name in the page headers.
void ViewOrPrintFile(platform::Services& services, std::string_view fileName);

// The "View A File" command: the file dialog on the current directory with the wildcard
// "*.*", then ViewOrPrintFile on the full path of the file chosen; nothing when cancelled.
void ViewAFileCommand(platform::Services& services);

enum class RootFile { Autoexec, ConfigSys };

// Reads the setup record into `holder` (the default when QVLMGR.STP is missing) and views
// or prints the root file on its first boot drive; nothing when that drive is not set.
// The record is released afterwards.
void ViewOrPrintRootFile(platform::Services& services, std::unique_ptr<TSetupRecord>& holder,
                         RootFile file);

}  // namespace qvl
