// Record files: each holds exactly one object written with the object stream through a
// 512-byte buffer. ReadRecordFile gives that object or none; WriteRecordFile replaces the
// file as a whole (a temporary file beside it takes its place only when completely written,
// so a failed write leaves the old file intact); WriteChangedRecordFile does the same, but
// leaves a file alone that holds the object's bytes already; ReadRecordFileOf reads a file
// that should hold one given type and sets a damaged file aside instead of letting it be
// overwritten.
// QVLMGR.DAT, whose list can be damaged in ways its type number does not show, has a reader
// of its own (core/config_list_file.h).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/atomic_writer.h"
#include "platform/dos_error.h"
#include "platform/file_system.h"
#include "tv/objects/object.h"

namespace qvl {

inline constexpr size_t kRecordBufferSize = 512;

// The stored object, or null for a missing or unreadable file, type 0, an unregistered type
// number or a file too short for a type number. A file that ends inside the record gives the
// record with zeros from the field crossing the end on.
std::unique_ptr<tv::TStreamable> ReadRecordFile(platform::FileSystem& files, std::string_view name);

using RecordDurability = platform::AtomicWriter::Durability;

// Writes the object as the file's only content; the caller keeps the object. Reports the DOS
// error that stopped it (AccessDenied for a read-only file, DiskFull, ...), and WriteFault
// for an object whose type is not registered. On failure the old file is untouched. Forced
// durability puts the new bytes on the device before they take the old file's place;
// Deferred (for a file made anew from other data at every start) leaves that to the host,
// and the replacement is still whole or nothing for every reader.
platform::DosError WriteRecordFile(platform::FileSystem& files, std::string_view name,
                                   const tv::TStreamable& object,
                                   RecordDurability durability = RecordDurability::Forced);

// As WriteRecordFile, except that a file already holding exactly the bytes the object is
// written as is not written again, so an unchanged record costs no write. A read-only file
// is always tried, so it reports AccessDenied as WriteRecordFile does.
platform::DosError WriteChangedRecordFile(platform::FileSystem& files, std::string_view name,
                                          const tv::TStreamable& object,
                                          RecordDurability durability = RecordDurability::Forced);

enum class RecordStatus {
  Loaded,      // the record was read (a file ending early reads with zeros, as above)
  Missing,     // there is no such file
  Damaged,     // the file holds no object of the expected type; it was set aside
  Unreadable,  // the file exists but could not be opened or read; it was left in place
};

struct RecordFileOutcome {
  RecordStatus status = RecordStatus::Missing;
  std::string fileName;
  // Damaged: the name the file now has (see core/side_name.h); empty when it could not be
  // moved, and then `error` tells why.
  std::string sideName;
  platform::DosError error = platform::DosError::None;
};

template <class T>
struct RecordRead {
  RecordFileOutcome outcome;
  std::unique_ptr<T> record;  // set only when Loaded
};

// The DOS error that stopped a stream reading its file; None when it read everything it was
// asked for or merely met the end of the data.
platform::DosError ReadFailure(const tv::TStream& stream);

// Moves a damaged file to its side name (core/side_name.h) and gives the Damaged outcome:
// the side name, or the error that kept the file where it is.
RecordFileOutcome SetDamagedFileAside(platform::FileSystem& files, std::string_view name);

// The untyped work of ReadRecordFileOf: `expected` tells whether an object is of the type
// wanted.
RecordFileOutcome ReadExpectedRecord(platform::FileSystem& files, std::string_view name,
                                     const std::function<bool(const tv::TStreamable&)>& expected,
                                     std::unique_ptr<tv::TStreamable>& record);

template <class T>
RecordRead<T> ReadRecordFileOf(platform::FileSystem& files, std::string_view name) {
  std::unique_ptr<tv::TStreamable> object;
  RecordRead<T> read;
  read.outcome = ReadExpectedRecord(
      files, name,
      [](const tv::TStreamable& candidate) {
        return dynamic_cast<const T*>(&candidate) != nullptr;
      },
      object);
  if (read.outcome.status == RecordStatus::Loaded) {
    read.record.reset(static_cast<T*>(object.release()));
  }
  return read;
}

// The text to show the user for a Damaged or Unreadable outcome, as message-box lines
// (each centred with code 3, broken with code 13); empty for Loaded and Missing.
std::string RecordProblemMessage(const RecordFileOutcome& outcome);

}  // namespace qvl
