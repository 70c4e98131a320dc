/*
 * Folds host errno values into the smaller set of DOS errors with one stateless switch.
 */
#include "platform/errno_to_dos.h"

#include <cerrno>

namespace platform {

DosError DosErrorFromErrno(int error) {
  switch (error) {
    case 0:
      return DosError::None;
    case ENOENT:
      return DosError::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DosError::PathNotFound;
    case EMFILE:
    case ENFILE:
      return DosError::TooManyOpenFiles;
    case EBADF:
      return DosError::InvalidHandle;
    case ENOMEM:
      return DosError::InsufficientMemory;
    case EXDEV:
      return DosError::NotSameDevice;
    // No space, an exceeded quota and an oversized file all mean the write cannot grow.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return DosError::DiskFull;
    case EEXIST:
      return DosError::FileExists;
    case EIO:
      return DosError::WriteFault;
    // Permission errors such as EACCES have no case and land here.
    default:
      return DosError::AccessDenied;
  }
}

}  // namespace platform
