/*
 * Takes an exclusive lock on a file, creating it if needed, and ties the lock to an object whose
 * destruction closes the descriptor and so releases it. The file itself stays behind.
 */
#include "platform/host_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errno_to_dos.h"

namespace platform {

namespace {

class HostFileLock : public FileLock {
 public:
  explicit HostFileLock(int fd) : fd_(fd) {}
  ~HostFileLock() override { close(fd_); }
  HostFileLock(const HostFileLock&) = delete;
  HostFileLock& operator=(const HostFileLock&) = delete;

 private:
  int fd_;
};

}  // namespace

Result<std::unique_ptr<FileLock>> LockHostFile(int directory, const std::string& name) {
  const int fd = openat(directory, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return DosErrorFromErrno(errno);
  // Does not wait: a lock held through another open of the file, even in this process, gives
  // SharingViolation.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may change errno, so it is saved first.
    const int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? DosError::SharingViolation : DosErrorFromErrno(error);
  }
  return std::unique_ptr<FileLock>(std::make_unique<HostFileLock>(fd));
}

}  // namespace platform
