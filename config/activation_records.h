// The record files activation and the consistency check read, and their reading with the
// user told about a damaged or unreadable file (a missing one is the callers' business).
#pragma once

#include <string_view>

#include "config/user_messages.h"
#include "core/record_file.h"
#include "platform/services.h"

namespace qvl {

// Named without a directory: they live in the program's directory, the current one.
inline constexpr std::string_view kSetupRecordFile = "QVLMGR.STP";
inline constexpr std::string_view kStateRecordFile = "QVLMGR.CFG";

template <class T>
RecordRead<T> ReadRecordTellingProblems(platform::Services& services, std::string_view name) {
  RecordRead<T> read = ReadRecordFileOf<T>(services.files, name);
  ReportRecordFileProblem(services, read.outcome);
  return read;
}

}  // namespace qvl
