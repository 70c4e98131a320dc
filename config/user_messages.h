// The error messages the programs show the user: the bell, then an error box with an OK
// button sized to its lines; a failed file operation, copy or write with the file and the
// reason; a record file that could not be read; and the missing setup record. Questions are
// asked in the same kind of box.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/record_file.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/services.h"

namespace qvl {

// The lines as a box text: each centred (code 3) and ended with a line break (code 13).
std::string CentredText(std::initializer_list<std::string_view> lines);

// Bell, then an error box (mfError + mfOKButton) with `text`: lines separated by code 13,
// a line beginning with code 3 centred. The box is widened (up to the desktop's width) for
// long lines and made taller (up to its height) for many.
void ShowError(platform::Services& services, std::string_view text);
// The same for a view that has only the console at hand (the bell goes there).
void ShowError(platform::Console& console, std::string_view text);
// An information box (mfInformation + mfOKButton), sized as ShowError's, without the bell.
void ShowInformation(std::string_view text);

// A question in an information box with `buttons` (mfYesButton, ...), sized to its lines as
// the error box is; the command of the button that closed it (cmCancel for Esc).
uint16_t AskUser(std::string_view text, uint16_t buttons);

// Bell and an error box of three centred lines: what failed ("Cannot Copy To"), the file,
// and the reason (platform::DosErrorText).
void ReportFileError(platform::Services& services, std::string_view what, std::string_view fileName,
                     platform::DosError error);

// Two centred lines: fileName + " Could Not Be Written:" and the reason.
void ReportWriteFailure(platform::Services& services, std::string_view fileName,
                        platform::DosError error);

// Reports a failed copy: "Cannot Read" and the source when the source cannot be opened,
// otherwise "Cannot Copy <source> To" and the target; with the reason.
void ReportCopyError(platform::Services& services, std::string_view source, std::string_view target,
                     platform::DosError error);

// Tells the user about a damaged record file (and the name it was kept under) or one that
// could not be read; nothing for a file that was read or is missing.
void ReportRecordFileProblem(platform::Services& services, const RecordFileOutcome& outcome);

// Tells the user that QVLMGR.STP does not exist, so nothing can be loaded, and that
// Setup > Options creates it.
void ReportSetupMissing(platform::Services& services);

}  // namespace qvl
