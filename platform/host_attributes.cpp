/*
 * Maps DOS attribute words to host files in two ways: through ioctls on a FAT file system, through
 * permission bits elsewhere. Reading and writing both start from the status of the entry itself,
 * which gives the error for a missing file and the mode the permission path works from. When FAT
 * refuses the ioctl, reading falls back to the mode bits, while writing returns the error.
 */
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
#include "platform/host_file_walk.h"

namespace platform {

namespace {

constexpr mode_t kAllWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// The entry's status; a link in its place is taken as it is, not followed.
bool StatEntry(int directory, const std::string& entry, struct stat& info) {
  return fstatat(directory, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool OnFatFileSystem(int directory, const std::string& entry) {
  // O_PATH needs no read permission on the file, and its descriptor is enough for fstatfs.
  const UniqueFd fd(openat(directory, entry.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct statfs info {};
  return fd.valid() && fstatfs(fd.get(), &info) == 0 && info.f_type == MSDOS_SUPER_MAGIC;
}

// Runs one FAT attribute ioctl on the file; false when the file cannot be opened or the
// ioctl is refused.
bool FatAttributeIoctl(int directory, const std::string& entry, unsigned long request,
                       uint32_t& value) {
  // O_NONBLOCK keeps the open from waiting if the entry is a FIFO without a writer.
  const UniqueFd fd(
      openat(directory, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return false;
  return ioctl(fd.get(), request, &value) == 0;
}

}  // namespace

Result<uint16_t> ReadHostAttribute(int directory, const std::string& entry) {
  struct stat info {};
  if (!StatEntry(directory, entry, info)) return DosErrorFromErrno(errno);
  if (OnFatFileSystem(directory, entry)) {
    uint32_t value = 0;
    if (FatAttributeIoctl(directory, entry, FAT_IOCTL_GET_ATTRIBUTES, value)) {
      return static_cast<uint16_t>(value & 0xFF);
    }
  }
  if (S_ISDIR(info.st_mode)) return kAttrDirectory;
  return (info.st_mode & kAllWriteBits) == 0 ? kAttrReadOnly : kAttrArchive;
}

DosError WriteHostAttribute(int directory, const std::string& entry, uint16_t attribute,
                            mode_t creationMask) {
  struct stat info {};
  if (!StatEntry(directory, entry, info)) return DosErrorFromErrno(errno);
  const bool isDirectory = S_ISDIR(info.st_mode);
  if (OnFatFileSystem(directory, entry)) {
    // For a file, 0x27 lets through read-only, hidden, system and archive, so a directory bit in
    // the word is dropped.
    uint32_t value = isDirectory ? (attribute | kAttrDirectory) : (attribute & 0x27);
    if (FatAttributeIoctl(directory, entry, FAT_IOCTL_SET_ATTRIBUTES, value)) {
      return DosError::None;
    }
    return DosErrorFromErrno(errno);
  }
  if (isDirectory) return DosError::None;
  mode_t mode = info.st_mode & 07777;
  if (attribute & kAttrReadOnly) {
    mode &= ~kAllWriteBits;
  } else if ((mode & kAllWriteBits) == 0) {
    // The owner's bit is added whatever the mask: 0444 becomes 0644 with mask 022, and 0664 with
    // mask 002.
    mode |= S_IWUSR | (kAllWriteBits & ~creationMask);
  } else {
    mode |= S_IWUSR;
  }
  // An unchanged mode needs no chmod, so the call succeeds even on a file the process does not
  // own.
  if (mode == (info.st_mode & 07777)) return DosError::None;
  if (fchmodat(directory, entry.c_str(), mode, AT_SYMLINK_NOFOLLOW) != 0) {
    return DosErrorFromErrno(errno);
  }
  return DosError::None;
}

mode_t CurrentCreationMask() {
  mode_t mask = umask(022);
  umask(mask);
  return mask;
}

}  // namespace platform
