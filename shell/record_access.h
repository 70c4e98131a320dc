// Reading a record file for one command: the record when the file holds one of the expected
// type; otherwise nothing, after the user was told about a damaged file (which was kept
// under its side name) or one that could not be read. A missing file is no problem.
#pragma once

#include <string_view>

#include "core/record_file.h"
#include "platform/services.h"
#include "shell/user_messages.h"

namespace qvl {

template <class T>
RecordRead<T> ReadRecordReporting(platform::Services& services, std::string_view name) {
  RecordRead<T> read = ReadRecordFileOf<T>(services.files, name);
  ReportRecordProblem(services.console, read.outcome);
  return read;
}

// The record, or the default when the file is missing, damaged or unreadable.
template <class T, class MakeDefault>
std::unique_ptr<T> ReadRecordOrDefault(platform::Services& services, std::string_view name,
                                       MakeDefault makeDefault) {
  RecordRead<T> read = ReadRecordReporting<T>(services, name);
  if (read.record) return std::move(read.record);
  return std::make_unique<T>(makeDefault());
}

}  // namespace qvl
