// What start-up does after a run that was stopped (killed, or the machine turned off): a
// change of files the journal says was under way is finished, and the user told once which
// configuration's load or change it was; then the temporary files the program leaves behind
// when it stops are removed from the directories it writes, the program's directory and the
// boot drives' roots. The program's directory is worked on by one QVLMGR at a time.
#pragma once

#include <memory>

#include "core/setup_record.h"
#include "platform/file_lock.h"
#include "platform/services.h"

namespace qvl {

// Named without a directory: it lives in the program's directory, the current one.
inline constexpr std::string_view kLockFile = "QVLMGR.LCK";

// Holds the lock on QVLMGR.LCK in `lock`. False, after a message on the console, while
// another QVLMGR holds it; where no lock can be taken (a directory that cannot be written)
// the program runs without one.
bool LockProgramDirectory(platform::Services& services, std::unique_ptr<platform::FileLock>& lock);

// Before anything reads the state record, which the change may replace. A journal that
// cannot be read or completed is reported; one that cannot be completed stays for the next
// start.
void CompleteInterruptedChange(platform::Services& services);

// Files named as temporary files are (platform/temporary_name.h), except those a journal
// still waiting to be completed needs.
void RemoveStaleTemporaries(platform::Services& services, const TSetupRecord& setup);

}  // namespace qvl
