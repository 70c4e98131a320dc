// An open host file behind the File interface: a file descriptor, closed on destruction.
#pragma once

#include "platform/file_system.h"

namespace platform {

class HostFile : public File {
 public:
  explicit HostFile(int fd) : fd_(fd) {}
  ~HostFile() override;
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  Result<size_t> Read(std::span<uint8_t> buffer) override;
  // Stops short when the disk fills; fails with DiskFull only when nothing fitted.
  Result<size_t> Write(std::span<const uint8_t> bytes) override;
  DosError Seek(uint64_t position) override;
  Result<uint64_t> Size() override;
  DosError Flush() override;

 private:
  int fd_;
};

}  // namespace platform
