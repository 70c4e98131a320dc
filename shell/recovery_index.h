// The texts kept for recovery when the program was ended from outside with unsaved changes
// in its editors. Each text is in a recovery file beside the file it was being edited as,
// named after it with "$" and the first two letters of its extension as the new extension
// (DEFAULT.C -> DEFAULT.$C, AUTOEXEC.BAT -> AUTOEXEC.$BA), or "$1" to "$9" when that name is
// taken; no existing file is ever used. The index QVLMGR.RCV in the program's directory
// lists them: two lines to a text, each ended by CR LF, the recovery file's full DOS name
// and then the edited file's. It is written whole or not at all, and removed once it lists
// nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "platform/file_system.h"

namespace qvl {

// Named without a directory: it lives in the program's directory, the current one.
inline constexpr std::string_view kRecoveryIndexFile = "QVLMGR.RCV";

struct RecoveryEntry {
  std::string recoveryFile;
  std::string editedFile;
  bool operator==(const RecoveryEntry&) const = default;
};

// The names a recovery file for `editedFile` may have, in the order they are tried.
std::vector<std::string> RecoveryNameCandidates(std::string_view editedFile);

// The first candidate for `editedFile` that no file has and that is not in `taken`; empty
// when every one is in use.
std::string FreeRecoveryName(platform::FileSystem& files, std::string_view editedFile,
                             const std::vector<std::string>& taken);

// The listed texts whose recovery file still exists, in the order listed; none when there is
// no index or it cannot be read. A last entry without its second line is left out.
std::vector<RecoveryEntry> ReadRecoveryIndex(platform::FileSystem& files);

// Replaces the index by `entries`, or removes it when there are none.
platform::DosError WriteRecoveryIndex(platform::FileSystem& files,
                                      const std::vector<RecoveryEntry>& entries);

// The text is dealt with: its recovery file is deleted and its entry leaves the index. A
// recovery file that cannot be deleted stays listed.
void ForgetRecovery(platform::FileSystem& files, std::string_view recoveryFile);

}  // namespace qvl
