// TDosStream: an unbuffered object stream over one byte file of the platform's file system,
// opened by DOS name, or over a file some other owner opened.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/file_system.h"
#include "tv/objects/stream.h"

namespace tv {

// Open modes (the DOS function numbers of create and open).
enum StreamOpenMode : uint16_t {
  stCreate = 0x3C00,     // create, or truncate an existing file; read and write
  stOpenRead = 0x3D00,   // existing file, read only
  stOpenWrite = 0x3D01,  // existing file, write only, not truncated
  stOpen = 0x3D02,       // existing file, read and write, not truncated
};

class TDosStream : public TStream {
 public:
  // A file that cannot be opened leaves the stream in stInitError with the DOS error number.
  TDosStream(platform::FileSystem& files, std::string_view name, uint16_t mode);
  // Works on a file opened elsewhere, which must outlive the stream; starts at position 0.
  explicit TDosStream(platform::File& file);

  uint64_t GetPos() override { return position_; }
  uint64_t GetSize() override;
  void Seek(uint64_t position) override;

 protected:
  void ReadBytes(std::span<uint8_t> buffer) override;
  void WriteBytes(std::span<const uint8_t> bytes) override;

  // Unbuffered access for the buffered stream: reads at most buffer.size() bytes at the
  // current position and returns how many were read (0 at the end or on an error).
  size_t ReadSome(std::span<uint8_t> buffer);
  bool HasFile() const { return file_ != nullptr; }

 private:
  std::unique_ptr<platform::File> owned_;
  platform::File* file_ = nullptr;
  uint64_t position_ = 0;
};

}  // namespace tv
