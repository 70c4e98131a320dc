#include "core/record_file.h"

#include "core/side_name.h"
#include "platform/atomic_writer.h"
#include "tv/objects/buf_stream.h"

namespace qvl {

namespace {

using platform::DosError;

DosError StreamFailure(const tv::TStream& stream) {
  if (stream.Status() == tv::stPutError || stream.ErrorInfo() == 0) return DosError::WriteFault;
  return static_cast<DosError>(stream.ErrorInfo());
}

}  // namespace

std::unique_ptr<tv::TStreamable> ReadRecordFile(platform::FileSystem& files,
                                                std::string_view name) {
  tv::TBufStream stream(files, name, tv::stOpenRead, kRecordBufferSize);
  return stream.Get();
}

DosError WriteRecordFile(platform::FileSystem& files, std::string_view name,
                         const tv::TStreamable& object) {
  platform::Result<platform::AtomicWriter> writer = platform::AtomicWriter::Begin(files, name);
  if (!writer) return writer.error();
  {
    tv::TBufStream stream(writer->file(), kRecordBufferSize);
    stream.Put(object);
    stream.Flush();
    if (!stream.Ok()) return StreamFailure(stream);
  }
  return writer->Commit();
}

DosError ReadFailure(const tv::TStream& stream) {
  const bool failedDevice =
      (stream.Status() == tv::stInitError || stream.Status() == tv::stReadError) &&
      stream.ErrorInfo() != 0;
  return failedDevice ? static_cast<DosError>(stream.ErrorInfo()) : DosError::None;
}

RecordFileOutcome SetDamagedFileAside(platform::FileSystem& files, std::string_view name) {
  RecordFileOutcome outcome;
  outcome.status = RecordStatus::Damaged;
  outcome.fileName = std::string(name);
  platform::Result<std::string> sideName = SetAside(files, name);
  if (sideName) {
    outcome.sideName = *sideName;
  } else {
    outcome.error = sideName.error();
  }
  return outcome;
}

RecordFileOutcome ReadExpectedRecord(platform::FileSystem& files, std::string_view name,
                                     const std::function<bool(const tv::TStreamable&)>& expected,
                                     std::unique_ptr<tv::TStreamable>& record) {
  RecordFileOutcome outcome;
  outcome.fileName = std::string(name);
  if (!files.FileExists(name)) return outcome;
  {
    tv::TBufStream stream(files, name, tv::stOpenRead, kRecordBufferSize);
    record = stream.Get();
    // A DOS error (not merely the end of the data) means the bytes were never seen.
    const DosError failure = ReadFailure(stream);
    if (failure != DosError::None) {
      record.reset();
      outcome.status = RecordStatus::Unreadable;
      outcome.error = failure;
      return outcome;
    }
  }
  if (record && expected(*record)) {
    outcome.status = RecordStatus::Loaded;
    return outcome;
  }
  record.reset();
  return SetDamagedFileAside(files, name);
}

std::string RecordProblemMessage(const RecordFileOutcome& outcome) {
  switch (outcome.status) {
    case RecordStatus::Damaged:
      if (outcome.sideName.empty()) {
        return "\x03" + outcome.fileName + " Is Damaged And Could Not Be Set Aside.\r";
      }
      return "\x03" + outcome.fileName + " Is Damaged.\r\x03It Was Kept As " + outcome.sideName +
             ".\r";
    case RecordStatus::Unreadable:
      return "\x03" + outcome.fileName + " Cannot Be Read.\r";
    case RecordStatus::Loaded:
    case RecordStatus::Missing:
      break;
  }
  return {};
}

}  // namespace qvl
