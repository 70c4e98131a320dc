#include "platform/host_attributes.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errno_to_dos.h"
#include "platform/file_system.h"

namespace platform {

namespace {

constexpr mode_t kAllWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

bool OnFatFileSystem(const std::string& hostPath) {
  struct statfs info {};
  return statfs(hostPath.c_str(), &info) == 0 && info.f_type == MSDOS_SUPER_MAGIC;
}

// Runs one FAT attribute ioctl on the file; false when the file cannot be opened or the
// ioctl is refused.
bool FatAttributeIoctl(const std::string& hostPath, unsigned long request, uint32_t& value) {
  int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool done = ioctl(fd, request, &value) == 0;
  int savedErrno = errno;
  close(fd);
  errno = savedErrno;
  return done;
}

}  // namespace

Result<uint16_t> ReadHostAttribute(const std::string& hostPath) {
  struct stat info {};
  if (stat(hostPath.c_str(), &info) != 0) return DosErrorFromErrno(errno);
  if (OnFatFileSystem(hostPath)) {
    uint32_t value = 0;
    if (FatAttributeIoctl(hostPath, FAT_IOCTL_GET_ATTRIBUTES, value)) {
      return static_cast<uint16_t>(value & 0xFF);
    }
  }
  if (S_ISDIR(info.st_mode)) return kAttrDirectory;
  return (info.st_mode & kAllWriteBits) == 0 ? kAttrReadOnly : kAttrArchive;
}

DosError WriteHostAttribute(const std::string& hostPath, uint16_t attribute, mode_t creationMask) {
  struct stat info {};
  if (stat(hostPath.c_str(), &info) != 0) return DosErrorFromErrno(errno);
  const bool isDirectory = S_ISDIR(info.st_mode);
  if (OnFatFileSystem(hostPath)) {
    uint32_t value = isDirectory ? (attribute | kAttrDirectory) : (attribute & 0x27);
    if (FatAttributeIoctl(hostPath, FAT_IOCTL_SET_ATTRIBUTES, value)) return DosError::None;
    return DosErrorFromErrno(errno);
  }
  if (isDirectory) return DosError::None;
  mode_t mode = info.st_mode & 07777;
  if (attribute & kAttrReadOnly) {
    mode &= ~kAllWriteBits;
  } else if ((mode & kAllWriteBits) == 0) {
    mode |= S_IWUSR | (kAllWriteBits & ~creationMask);
  } else {
    mode |= S_IWUSR;
  }
  if (mode == (info.st_mode & 07777)) return DosError::None;
  if (chmod(hostPath.c_str(), mode) != 0) return DosErrorFromErrno(errno);
  return DosError::None;
}

mode_t CurrentCreationMask() {
  mode_t mask = umask(022);
  umask(mask);
  return mask;
}

}  // namespace platform
