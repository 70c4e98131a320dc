/*
 * Turns a DosError into a fixed English phrase; the phrases are string literals, so the returned
 * view stays valid for the whole run.
 */
#include "platform/dos_error.h"

namespace platform {

std::string_view DosErrorText(DosError error) {
  switch (error) {
    case DosError::None:
      return "No error";
    case DosError::FileNotFound:
      return "File not found";
    case DosError::PathNotFound:
      return "Path not found";
    case DosError::TooManyOpenFiles:
      return "Too many open files";
    case DosError::AccessDenied:
      return "Access denied";
    case DosError::InvalidHandle:
      return "Invalid handle";
    case DosError::InsufficientMemory:
      return "Insufficient memory";
    case DosError::InvalidDrive:
      return "Invalid drive";
    case DosError::NotSameDevice:
      return "Not same device";
    case DosError::NoMoreFiles:
      return "No more files";
    case DosError::WriteFault:
      return "Write fault";
    case DosError::ReadFault:
      return "Read fault";
    case DosError::SharingViolation:
      return "Sharing violation";
    case DosError::DiskFull:
      return "Disk full";
    case DosError::FileExists:
      return "File exists";
  }
  // Catches a number cast to DosError that has no enumerator. Without a default label above, a
  // compiler that checks switches can point out a new enumerator that was left out.
  return "Unknown error";
}

}  // namespace platform
