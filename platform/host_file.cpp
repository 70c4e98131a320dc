/*
 * Turns read, write, seek and sync calls on one descriptor into DOS results. Reads and writes
 * share the descriptor's position, which Seek sets, and both start over when a signal interrupts
 * them.
 */
#include "platform/host_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errno_to_dos.h"

namespace platform {

namespace {

// A used-up quota and the file size limit count as a full disk too: in each case no more data
// fits.
bool IsDiskFull(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

}  // namespace

HostFile::~HostFile() {
  close(fd_);
}

Result<size_t> HostFile::Read(std::span<uint8_t> buffer) {
  for (;;) {
    ssize_t count = read(fd_, buffer.data(), buffer.size());
    // A count of 0 is passed on as success and means the end of the file.
    if (count >= 0) return static_cast<size_t>(count);
    if (errno == EINTR) continue;
    if (errno == EBADF) return DosError::AccessDenied;  // opened for writing only
    if (errno == EIO) return DosError::ReadFault;
    return DosErrorFromErrno(errno);
  }
}

Result<size_t> HostFile::Write(std::span<const uint8_t> bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t count = write(fd_, bytes.data() + written, bytes.size() - written);
    if (count > 0) {
      written += static_cast<size_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count == 0 || IsDiskFull(errno)) break;
    // Bytes already written are reported as a short count and the error is dropped; 0 bytes with a
    // full disk leave the loop too and become DiskFull below.
    if (written > 0) break;
    if (errno == EBADF) return DosError::AccessDenied;  // opened for reading only
    return DosErrorFromErrno(errno);
  }
  if (written == 0 && !bytes.empty()) return DosError::DiskFull;
  return written;
}

DosError HostFile::Seek(uint64_t position) {
  if (lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) return DosErrorFromErrno(errno);
  return DosError::None;
}

Result<uint64_t> HostFile::Size() {
  struct stat info {};
  if (fstat(fd_, &info) != 0) return DosErrorFromErrno(errno);
  return static_cast<uint64_t>(info.st_size);
}

DosError HostFile::Flush() {
  // EINVAL comes from descriptors that cannot be synced, such as pipes, and counts as success.
  if (fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) return DosErrorFromErrno(errno);
  return DosError::None;
}

}  // namespace platform
