// The steps of the main program's start-up that TQvlApp::Init runs around the framework's
// own start: stream registration and the machine's examination before it; after it the
// configuration state and setup records with the root files, and the commands disabled for
// the run.
#pragma once

#include <string_view>

#include "platform/services.h"
#include "sysinfo/system_information.h"

namespace qvl {

class TQvlApp;

// The framework's types (the editor's and the help viewer's too), then the six record types
// and the list of configurations. False when a type number was already taken by another type.
[[nodiscard]] bool RegisterStreamTypes();

// Completes a change the last run was stopped in (startup_recovery.h); reads QVLMGR.CFG (the
// default record when it is missing or damaged) and makes its active configuration the
// copied one; reads QVLMGR.STP (default likewise); warns when the first boot drive is not
// mapped; restores missing root files from the recorded copies, with the protection the
// setup record asks for; has the stale temporary files removed once the first frame is out
// (TQvlApp::RemoveStaleTemporariesSoon); writes QVLMGR.CFG back when it changed.
void BringStateAndRootFilesUpToDate(TQvlApp& app);

// The editing commands stay disabled until an editor has the focus: cut, copy, paste, undo,
// clear, save, save as, find, replace and search again.
void DisableEditingCommands();

// Tells the user about a CMOS.DAT or SYSINFO.DAT that the examination could not write; the
// examination runs before the framework starts, so this waits until it has.
void ReportExaminationFailures(platform::Services& services, const ExaminationErrors& errors);

// Disables the CMOS Values command when SYSINFO.DAT names such a processor.
void DisableCmosWithoutCmos(platform::Services& services);
// The same after the examination: the processor it wrote into SYSINFO.DAT decides, and the
// file is read only when the examination could not write it.
void DisableCmosWithoutCmos(platform::Services& services, const ExaminationErrors& examined);

}  // namespace qvl
