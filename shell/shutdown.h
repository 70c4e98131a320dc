// The main program's shut-down while the framework still runs: the root files and the
// configuration copies recorded in QVLMGR.CFG go back to the protection the setup record
// asks for, missing root files are restored, and the files of every protected configuration
// in QVLMGR.DAT become read-only again.
#pragma once

namespace qvl {

class TQvlApp;

void RestoreProtection(TQvlApp& app);

}  // namespace qvl
