// The error messages the program shows: the bell on standard output, then an error message
// box with an OK button. Texts are lines centred with code 3 and ended with code 13.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/record_file.h"
#include "platform/console.h"
#include "platform/dos_error.h"

namespace qvl {

// Each line centred and ended with a line break.
std::string CentredLines(std::initializer_list<std::string_view> lines);

void ShowErrorBox(platform::Console& console, std::string_view text);

// Tells the user about a record file that is damaged (and where it was kept) or cannot be
// read; nothing for a file that was read or is missing.
void ReportRecordProblem(platform::Console& console, const RecordFileOutcome& outcome);

// Tells the user that a file could not be written, and why.
void ReportWriteFailure(platform::Console& console, std::string_view fileName,
                        platform::DosError error);

}  // namespace qvl
