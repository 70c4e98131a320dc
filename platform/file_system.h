// The DOS view of the host's files: drive letters mapped to host directories, DOS names
// resolved case-insensitively, DOS attributes and date/time stamps, DOS error numbers.
//
// Every name taken here is a DOS name: "C:\QVLMGR\DEFAULT.A", "\AUTOEXEC.BAT" (root of the
// current drive), "QVLMGR.CFG" or "..\X.TXT" (relative to the current directory). ".." never
// climbs above a drive's root. A name on an unmapped drive fails with InvalidDrive or
// PathNotFound, as DOS does. A name that leads off its drive (through a host symbolic link)
// fails with AccessDenied, whatever the operation.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "platform/file_lock.h"

namespace platform {

// The two attribute words the system uses, and the other DOS attribute bits.
inline constexpr uint16_t kAttrReadOnly = 0x01;
inline constexpr uint16_t kAttrHidden = 0x02;
inline constexpr uint16_t kAttrSystem = 0x04;
inline constexpr uint16_t kAttrDirectory = 0x10;
inline constexpr uint16_t kAttrArchive = 0x20;

// A packed DOS date and time stamp (two-second resolution, local time).
struct DosStamp {
  uint16_t date = 0;  // bits 15-9 year - 1980, 8-5 month, 4-0 day
  uint16_t time = 0;  // bits 15-11 hour, 10-5 minute, 4-0 seconds / 2
  bool operator==(const DosStamp&) const = default;
};

struct FileInfo {
  std::string name;  // the entry's name as stored on the host (no directory)
  uint64_t size = 0;
  DosStamp stamp;
  uint16_t attribute = 0;  // includes kAttrDirectory for directories
  bool isDirectory = false;
};

enum class OpenMode {
  Read,       // existing file, read only
  Write,      // existing file, write only, not truncated
  ReadWrite,  // existing file, read and write, not truncated
  Create,     // create, or truncate an existing file; read and write
};

// An open byte file. Closing happens on destruction.
class File {
 public:
  virtual ~File() = default;
  // Bytes read; 0 at end of file.
  virtual Result<size_t> Read(std::span<uint8_t> buffer) = 0;
  // Bytes written; fewer than asked means the disk is full (DiskFull when nothing fitted).
  virtual Result<size_t> Write(std::span<const uint8_t> bytes) = 0;
  virtual DosError Seek(uint64_t position) = 0;
  virtual Result<uint64_t> Size() = 0;
  // Forces written data to the device (fsync on the host).
  virtual DosError Flush() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opening a read-only (0x01) file for Write, ReadWrite or Create fails with AccessDenied,
  // whoever the process runs as.
  virtual Result<std::unique_ptr<File>> Open(std::string_view name, OpenMode mode) = 0;

  // Creates a new, empty file in the same directory as `name` under a name no other file
  // has, for building a replacement of `name`. Its DOS name is stored in `temporaryName`.
  virtual Result<std::unique_ptr<File>> CreateTemporaryBeside(std::string_view name,
                                                              std::string& temporaryName) = 0;
  // CreateTemporaryBeside for a replacement that `name` must allow: fails with AccessDenied
  // when `name` is read-only or a directory. A file system may look at `name` once for both.
  virtual Result<std::unique_ptr<File>> CreateReplacementBeside(std::string_view name,
                                                                std::string& temporaryName) {
    Result<uint16_t> attribute = GetAttribute(name);
    if (attribute.ok() && (*attribute & (kAttrReadOnly | kAttrDirectory)) != 0) {
      return DosError::AccessDenied;
    }
    return CreateTemporaryBeside(name, temporaryName);
  }
  // Closes `temporary`, which CreateReplacementBeside made for `name`, and puts it in
  // `name`'s place as Replace(temporaryName, name) does. A file system may use what it found
  // when it made the file instead of looking for both names again.
  virtual DosError PutReplacementInPlace(std::unique_ptr<File> temporary,
                                         std::string_view temporaryName, std::string_view name) {
    temporary.reset();
    return Replace(temporaryName, name);
  }

  virtual Result<FileInfo> Stat(std::string_view name) = 0;
  // True for an existing regular file whatever its attributes; false for directories.
  virtual bool FileExists(std::string_view name) = 0;
  virtual bool DirectoryExists(std::string_view name) = 0;

  virtual Result<uint16_t> GetAttribute(std::string_view name) = 0;
  // Replaces the whole attribute word (only the read-only and archive bits are kept on hosts
  // without DOS attributes).
  virtual DosError SetAttribute(std::string_view name, uint16_t attribute) = 0;
  virtual Result<DosStamp> GetStamp(std::string_view name) = 0;
  virtual DosError SetStamp(std::string_view name, DosStamp stamp) = 0;
  // Lets `to` be run as a program exactly when `from` can be. POSIX hosts mark programs with
  // execute permission, which a DOS copy knows nothing of; where the host has no such mark
  // this does nothing.
  virtual DosError CopyProgramMark(std::string_view /*from*/, std::string_view /*to*/) {
    return DosError::None;
  }

  // DOS rename (also into another directory of the same drive): fails with FileExists when
  // `to` exists, unless it is `from` itself under another letter case, and with
  // NotSameDevice across drives.
  virtual DosError Rename(std::string_view from, std::string_view to) = 0;
  // Atomically puts `from` in the place of `to`. A read-only `to` fails with AccessDenied.
  virtual DosError Replace(std::string_view from, std::string_view to) = 0;
  // Gives the file `existing` a second name `newName` on the same drive (a hard link): both
  // names show the same bytes until one of them is replaced. Fails with FileExists when
  // `newName` exists, and with AccessDenied where the drive keeps no second names.
  virtual DosError Link(std::string_view /*existing*/, std::string_view /*newName*/) {
    return DosError::AccessDenied;
  }
  // Fails with AccessDenied on a read-only file.
  virtual DosError Delete(std::string_view name) = 0;
  virtual DosError MakeDirectory(std::string_view name) = 0;
  // Entries of a directory, "." and ".." left out.
  virtual Result<std::vector<FileInfo>> ListDirectory(std::string_view name) = 0;

  // The current directory in DOS form ("C:\QVLMGR"), or the host path when it lies outside
  // every mapped drive.
  virtual std::string CurrentDirectory() = 0;
  // Makes the named directory current, switching the current drive too when the name has one;
  // every drive keeps its own current directory for names like "C:X".
  virtual DosError ChangeDirectory(std::string_view name) = 0;
  // Mapped drive letters, ascending ('A' to 'Z').
  virtual std::vector<char> Drives() = 0;
  // The host path a DOS name stands for.
  virtual Result<std::string> HostPath(std::string_view name) = 0;
  // The DOS name of a host path (for example the running program's file): its drive form
  // when it lies in a mapped drive. Fails with PathNotFound when no DOS name reaches it.
  virtual Result<std::string> DosNameOfHostPath(std::string_view) { return DosError::PathNotFound; }
  // Opens the file at a host path for reading, whether or not a drive maps it (the running
  // program's own files may lie outside every drive). A directory fails with AccessDenied.
  // By default only files that have a DOS name can be opened.
  virtual Result<std::unique_ptr<File>> OpenHostFile(std::string_view hostPath) {
    Result<std::string> name = DosNameOfHostPath(hostPath);
    if (!name) return name.error();
    return Open(*name, OpenMode::Read);
  }
  // Flushes the host's file-system buffers (before a restart).
  virtual void SyncAll() = 0;
  // Takes the advisory lock of file_lock.h on `name`, making the file when it is missing,
  // without waiting: fails with SharingViolation while another holder has it, and with the
  // error of making the file (or AccessDenied where no lock can be taken) otherwise.
  virtual Result<std::unique_ptr<FileLock>> Lock(std::string_view /*name*/) {
    return DosError::AccessDenied;
  }
};

}  // namespace platform
