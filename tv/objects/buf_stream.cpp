/*
 * Gathers small reads and writes in one buffer, so the file below sees larger transfers. The
 * buffer serves one direction at a time: with dirty_ false it holds bytes read ahead by Refill,
 * with dirty_ true it holds bytes from WriteBytes that wait for Flush. In both cases the logical
 * position is bufferStart_ + cursor_. The file's own position can differ from it, so MoveFileTo
 * corrects that before a transfer.
 */
#include "tv/objects/buf_stream.h"

#include <algorithm>

namespace tv {

// A size of 0 becomes 1, because with an empty buffer WriteBytes would copy nothing per pass and
// loop forever.
TBufStream::TBufStream(platform::FileSystem& files, std::string_view name, uint16_t mode,
                       size_t bufferSize)
    : TDosStream(files, name, mode), buffer_(std::max<size_t>(bufferSize, 1)) {}

TBufStream::TBufStream(platform::File& file, size_t bufferSize)
    : TDosStream(file), buffer_(std::max<size_t>(bufferSize, 1)) {}

TBufStream::~TBufStream() {
  Flush();
}

uint64_t TBufStream::GetSize() {
  const uint64_t onFile = TDosStream::GetSize();
  // Unwritten bytes may reach past the file's end: 100 bytes on file, with 20 buffered from
  // position 90, give 110.
  return dirty_ ? std::max(onFile, bufferStart_ + filled_) : onFile;
}

void TBufStream::Seek(uint64_t position) {
  Flush();
  bufferStart_ = position;
  filled_ = 0;
  cursor_ = 0;
}

void TBufStream::Flush() {
  if (!dirty_) return;
  if (Ok() && filled_ > 0) {
    MoveFileTo(bufferStart_);
    TDosStream::WriteBytes(std::span<const uint8_t>(buffer_.data(), filled_));
  }
  bufferStart_ += filled_;
  filled_ = 0;
  cursor_ = 0;
  dirty_ = false;
}

void TBufStream::MoveFileTo(uint64_t position) {
  if (TDosStream::GetPos() != position) TDosStream::Seek(position);
}

bool TBufStream::Refill() {
  bufferStart_ += cursor_;
  filled_ = 0;
  cursor_ = 0;
  if (!HasFile()) return false;
  MoveFileTo(bufferStart_);
  if (!Ok()) return false;
  filled_ = ReadSome(buffer_);
  return filled_ > 0;
}

void TBufStream::ReadBytes(std::span<uint8_t> buffer) {
  if (dirty_) Flush();
  size_t done = 0;
  while (done < buffer.size()) {
    if (cursor_ == filled_ && !Refill()) {
      Error(stReadError, 0);
      return;
    }
    const size_t step = std::min(buffer.size() - done, filled_ - cursor_);
    std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(cursor_), step,
                buffer.begin() + static_cast<std::ptrdiff_t>(done));
    cursor_ += step;
    done += step;
  }
}

void TBufStream::WriteBytes(std::span<const uint8_t> bytes) {
  if (!dirty_) {
    // Bytes read ahead are dropped; writing starts at the logical position.
    bufferStart_ += cursor_;
    filled_ = 0;
    cursor_ = 0;
    dirty_ = true;
  }
  size_t done = 0;
  while (done < bytes.size() && Ok()) {
    const size_t step = std::min(bytes.size() - done, buffer_.size() - cursor_);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(done), step,
                buffer_.begin() + static_cast<std::ptrdiff_t>(cursor_));
    cursor_ += step;
    filled_ = cursor_;
    done += step;
    if (cursor_ == buffer_.size()) {
      Flush();
      // Flush cleared the flag, but the buffer stays in write mode for the bytes that follow. With
      // a 512-byte buffer, a write of 600 sends 512 and keeps 88.
      dirty_ = true;
    }
  }
}

}  // namespace tv
