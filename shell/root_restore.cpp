/*
 * Copies a root file back if it is absent, and otherwise leaves the disk alone; both kinds of
 * failure end in a message, not in a result for the caller.
 */
#include "shell/root_restore.h"

#include <string>

#include "config/user_messages.h"
#include "core/file_helpers.h"

namespace qvl {

void RestoreRootFileWhenMissing(platform::Services& services, std::string_view copy,
                                std::string_view root) {
  if (FileExists(services.files, root)) return;
  // FileExists gives a plain no, so Stat supplies the reason: access denied stops here, and other
  // outcomes go on to the copy.
  const platform::Result<platform::FileInfo> found = services.files.Stat(root);
  if (!found && found.error() == platform::DosError::AccessDenied) {
    ReportFileError(services, "Cannot Reach", root, found.error());
    return;
  }
  const platform::DosError error = CopyFile(services.files, copy, root);
  if (error == platform::DosError::None) return;
  ShowError(services, CentredText({std::string(root) + " Is Missing And Could Not Be Restored",
                                   "From " + std::string(copy) + ":",
                                   std::string(platform::DosErrorText(error)) + "."}));
}

}  // namespace qvl
