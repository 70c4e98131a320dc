/*
 * Reads and writes files that hold one streamed object, and turns stream errors into DOS errors or
 * a RecordFileOutcome. Both writers fill an AtomicWriter's file and commit only after every byte
 * was accepted; the one for changed records first collects the bytes in memory and compares them
 * with the file. Reading sorts a failure by cause: a device error leaves the file in place, while
 * content of the wrong kind sends it to SetDamagedFileAside. Types must be registered before an
 * object can pass through the stream.
 */
#include "core/record_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/side_name.h"
#include "tv/objects/buf_stream.h"

namespace qvl {

namespace {

using platform::DosError;

// Call only when the stream is not Ok. A put error or an error without a code has no DOS error to
// pass on, so it becomes WriteFault; otherwise ErrorInfo holds the DOS code.
DosError StreamFailure(const tv::TStream& stream) {
  if (stream.Status() == tv::stPutError || stream.ErrorInfo() == 0) return DosError::WriteFault;
  return static_cast<DosError>(stream.ErrorInfo());
}

// Collects the bytes an object is written as, for comparing them with a file's.
class RecordBytesStream : public tv::TStream {
 public:
  explicit RecordBytesStream(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  uint64_t GetPos() override { return bytes_.size(); }
  uint64_t GetSize() override { return bytes_.size(); }
  void Seek(uint64_t /*position*/) override { Error(tv::stError, 0); }

 protected:
  void ReadBytes(std::span<uint8_t> /*buffer*/) override { Error(tv::stReadError, 0); }
  void WriteBytes(std::span<const uint8_t> bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }

 private:
  std::vector<uint8_t>& bytes_;
};

// True when the writable file `name` consists of exactly `bytes`; false whenever that
// cannot be told (missing, read-only, unreadable).
bool FileHolds(platform::FileSystem& files, std::string_view name, std::span<const uint8_t> bytes) {
  const platform::Result<platform::FileInfo> info = files.Stat(name);
  // The size is compared before opening, so a record of another length costs no read. A read-only
  // file counts as different, which makes the caller attempt the write and report its error.
  if (!info || info->isDirectory || info->size != bytes.size() ||
      (info->attribute & platform::kAttrReadOnly) != 0) {
    return false;
  }
  platform::Result<std::unique_ptr<platform::File>> file =
      files.Open(name, platform::OpenMode::Read);
  if (!file) return false;
  std::array<uint8_t, kRecordBufferSize> block{};
  size_t compared = 0;
  while (true) {
    const platform::Result<size_t> read = (*file)->Read(block);
    if (!read) return false;
    if (*read == 0) break;
    // The file may have grown since Stat. The length test must come before std::equal, which would
    // otherwise read past the end of bytes.
    if (compared + *read > bytes.size() ||
        !std::equal(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(*read),
                    bytes.begin() + static_cast<std::ptrdiff_t>(compared))) {
      return false;
    }
    compared += *read;
  }
  // Catches a file that ended sooner than its size from Stat promised.
  return compared == bytes.size();
}

}  // namespace

std::unique_ptr<tv::TStreamable> ReadRecordFile(platform::FileSystem& files,
                                                std::string_view name) {
  tv::TBufStream stream(files, name, tv::stOpenRead, kRecordBufferSize);
  return stream.Get();
}

DosError WriteRecordFile(platform::FileSystem& files, std::string_view name,
                         const tv::TStreamable& object, RecordDurability durability) {
  platform::Result<platform::AtomicWriter> writer =
      platform::AtomicWriter::Begin(files, name, durability);
  if (!writer) return writer.error();
  {
    tv::TBufStream stream(writer->file(), kRecordBufferSize);
    stream.Put(object);
    // Put can leave bytes in the buffer. Flushing before the Ok test brings out an error on those
    // last bytes, such as a full disk, while the commit can still be skipped. The block then ends
    // the stream before Commit.
    stream.Flush();
    if (!stream.Ok()) return StreamFailure(stream);
  }
  return writer->Commit();
}

DosError WriteChangedRecordFile(platform::FileSystem& files, std::string_view name,
                                const tv::TStreamable& object, RecordDurability durability) {
  std::vector<uint8_t> bytes;
  {
    RecordBytesStream stream(bytes);
    stream.Put(object);
    if (!stream.Ok()) return StreamFailure(stream);
  }
  if (FileHolds(files, name, bytes)) return DosError::None;
  // The bytes are written as collected: the object is not put through a stream a second time.
  platform::Result<platform::AtomicWriter> writer =
      platform::AtomicWriter::Begin(files, name, durability);
  if (!writer) return writer.error();
  const platform::Result<size_t> written = writer->file().Write(bytes);
  if (!written) return written.error();
  // The file system writes fewer bytes than asked only when the disk is full.
  if (*written < bytes.size()) return DosError::DiskFull;
  return writer->Commit();
}

// Tells a device error from bad content. A read error with code 0 is only the end of the data, and
// other states, such as an unknown type number, also give None, so ReadExpectedRecord goes on to
// judge the object itself.
DosError ReadFailure(const tv::TStream& stream) {
  const bool failedDevice =
      (stream.Status() == tv::stInitError || stream.Status() == tv::stReadError) &&
      stream.ErrorInfo() != 0;
  return failedDevice ? static_cast<DosError>(stream.ErrorInfo()) : DosError::None;
}

// The status is Damaged even when the move fails; an empty sideName together with error shows that
// the file is still under its old name.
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
  {
    tv::TBufStream stream(files, name, tv::stOpenRead, kRecordBufferSize);
    // Opened first, asked about only when that fails: a missing file is Missing, one that
    // is there but cannot be opened Unreadable.
    if (stream.Status() == tv::stInitError && !files.FileExists(name)) return outcome;
    record = stream.Get();
    // A DOS error (not merely the end of the data) means the bytes were never seen.
    const DosError failure = ReadFailure(stream);
    if (failure != DosError::None) {
      // Get may have built an object from a partial read, with zeros for the rest; it must not
      // reach the caller as a record.
      record.reset();
      outcome.status = RecordStatus::Unreadable;
      outcome.error = failure;
      return outcome;
    }
  }
  // The null test must come first, since Get gives no object for an unregistered type or a file
  // too short for a type number.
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
