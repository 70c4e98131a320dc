// The setup and state record files the programs read for one command, and their reading
// with the user told about a damaged or unreadable file: either the caller deals with the
// missing record, or a default stands in for it.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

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

// The record, or the default when the file is missing, damaged or unreadable.
template <class T, class MakeDefault>
std::unique_ptr<T> ReadRecordOrDefault(platform::Services& services, std::string_view name,
                                       MakeDefault makeDefault) {
  RecordRead<T> read = ReadRecordTellingProblems<T>(services, name);
  if (read.record) return std::move(read.record);
  return std::make_unique<T>(makeDefault());
}

}  // namespace qvl
