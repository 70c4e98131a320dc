// TBufStream: a TDosStream with a read and write buffer of a chosen size (record files use
// 512 bytes). Buffered bytes reach the file on Flush, on Seek and when the stream ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tv/objects/dos_stream.h"

namespace tv {

class TBufStream : public TDosStream {
 public:
  TBufStream(platform::FileSystem& files, std::string_view name, uint16_t mode, size_t bufferSize);
  TBufStream(platform::File& file, size_t bufferSize);
  ~TBufStream() override;

  uint64_t GetPos() override { return bufferStart_ + cursor_; }
  uint64_t GetSize() override;
  void Seek(uint64_t position) override;
  // Writes the buffered bytes; a stream already in an error state writes nothing.
  void Flush() override;

 protected:
  void ReadBytes(std::span<uint8_t> buffer) override;
  void WriteBytes(std::span<const uint8_t> bytes) override;

 private:
  bool Refill();
  void MoveFileTo(uint64_t position);

  std::vector<uint8_t> buffer_;
  uint64_t bufferStart_ = 0;  // file position of buffer_[0]
  size_t filled_ = 0;         // valid bytes in the buffer
  size_t cursor_ = 0;         // next byte to read or write
  bool dirty_ = false;        // the buffer holds bytes not yet written
};

}  // namespace tv
