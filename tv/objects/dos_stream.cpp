/*
 * Carries the stream's reads, writes and seeks to one platform file and turns its failures into
 * stream errors with a DOS error number. file_ is the pointer in use; owned_ is filled only when
 * the stream opened the file itself. position_ follows the file's position by counting the bytes
 * moved, and TBufStream relies on it to decide whether a seek is needed.
 */
#include "tv/objects/dos_stream.h"

#include <optional>

namespace tv {

namespace {

std::optional<platform::OpenMode> HostMode(uint16_t mode) {
  switch (mode) {
    case stCreate:
      return platform::OpenMode::Create;
    case stOpenRead:
      return platform::OpenMode::Read;
    case stOpenWrite:
      return platform::OpenMode::Write;
    case stOpen:
      return platform::OpenMode::ReadWrite;
    default:
      return std::nullopt;
  }
}

int Code(platform::DosError error) {
  return static_cast<int>(error);
}

}  // namespace

TDosStream::TDosStream(platform::FileSystem& files, std::string_view name, uint16_t mode) {
  const std::optional<platform::OpenMode> hostMode = HostMode(mode);
  if (!hostMode) {
    // An unknown mode is reported like a failed open; file_ stays null, and the other methods
    // check for that.
    Error(stInitError, Code(platform::DosError::AccessDenied));
    return;
  }
  platform::Result<std::unique_ptr<platform::File>> opened = files.Open(name, *hostMode);
  if (!opened) {
    Error(stInitError, Code(opened.error()));
    return;
  }
  owned_ = std::move(*opened);
  file_ = owned_.get();
}

// owned_ stays empty, so the file is not closed with the stream. No seek is made, so the file must
// stand at its start to match position_.
TDosStream::TDosStream(platform::File& file) : file_(&file) {}

uint64_t TDosStream::GetSize() {
  if (file_ == nullptr) return 0;
  platform::Result<uint64_t> size = file_->Size();
  if (!size) {
    Error(stError, Code(size.error()));
    return 0;
  }
  return *size;
}

void TDosStream::Seek(uint64_t position) {
  if (file_ == nullptr || !Ok()) return;
  const platform::DosError error = file_->Seek(position);
  if (error != platform::DosError::None) {
    Error(stError, Code(error));
    return;
  }
  // Set only after the seek succeeded, so a failed one leaves the old position in force.
  position_ = position;
}

size_t TDosStream::ReadSome(std::span<uint8_t> buffer) {
  if (file_ == nullptr) return 0;
  size_t total = 0;
  while (total < buffer.size()) {
    // A read may return fewer bytes than asked, so the loop goes on until the buffer is full or 0
    // marks the end. A request for 512 that gets 300 and then 0 returns 300.
    platform::Result<size_t> got = file_->Read(buffer.subspan(total));
    if (!got) {
      Error(stReadError, Code(got.error()));
      break;
    }
    if (*got == 0) break;
    total += *got;
  }
  position_ += total;
  return total;
}

void TDosStream::ReadBytes(std::span<uint8_t> buffer) {
  // After a failed read this call changes nothing, as the first error stays recorded.
  if (ReadSome(buffer) < buffer.size()) Error(stReadError, 0);
}

void TDosStream::WriteBytes(std::span<const uint8_t> bytes) {
  if (file_ == nullptr) {
    Error(stWriteError, Code(platform::DosError::InvalidHandle));
    return;
  }
  platform::Result<size_t> put = file_->Write(bytes);
  if (!put) {
    Error(stWriteError, Code(put.error()));
    return;
  }
  position_ += *put;
  // The file system writes fewer bytes than asked only when the disk is full.
  if (*put < bytes.size()) Error(stWriteError, Code(platform::DosError::DiskFull));
}

}  // namespace tv
