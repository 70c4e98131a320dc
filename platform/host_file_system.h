// The host's files seen through DOS names: each mapped drive letter stands for a host
// directory, and the object keeps its own current drive and directory (it never changes the
// process's working directory, so several can live side by side).
//
// A name on a drive is resolved beneath the drive's root (platform/host_file_walk.h): links
// that stay on the drive work, one that leads off it makes the operation fail with
// AccessDenied. Rename and Delete act on a link itself; every other operation on what it
// leads to. Only regular files are opened: a pipe, socket or device name gives AccessDenied.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/host_file_walk.h"

namespace platform {

class HostFileSystem : public FileSystem {
 public:
  // `drives`: drive letter -> host directory that is the drive's root. `currentHostDirectory`:
  // the starting current directory as a host path; when it lies inside a mapped drive, that
  // drive and directory become current. Outside every drive, bare and relative names resolve
  // against it on the host, and a name beginning with a backslash (or '/') starts at the
  // host's root.
  HostFileSystem(std::map<char, std::string> drives, const std::string& currentHostDirectory);

  Result<std::unique_ptr<File>> Open(std::string_view name, OpenMode mode) override;
  Result<std::unique_ptr<File>> CreateTemporaryBeside(std::string_view name,
                                                      std::string& temporaryName) override;
  // The temporary file keeps the directory it was made in, and putting it in place looks
  // only for the target there, as long as no link led to that directory or target.
  Result<std::unique_ptr<File>> CreateReplacementBeside(std::string_view name,
                                                        std::string& temporaryName) override;
  DosError PutReplacementInPlace(std::unique_ptr<File> temporary, std::string_view temporaryName,
                                 std::string_view name) override;
  Result<FileInfo> Stat(std::string_view name) override;
  bool FileExists(std::string_view name) override;
  bool DirectoryExists(std::string_view name) override;
  Result<uint16_t> GetAttribute(std::string_view name) override;
  DosError SetAttribute(std::string_view name, uint16_t attribute) override;
  Result<DosStamp> GetStamp(std::string_view name) override;
  DosError SetStamp(std::string_view name, DosStamp stamp) override;
  DosError CopyProgramMark(std::string_view from, std::string_view to) override;
  DosError Rename(std::string_view from, std::string_view to) override;
  DosError Replace(std::string_view from, std::string_view to) override;
  // A hard link; fails with AccessDenied on host file systems without them (FAT).
  DosError Link(std::string_view existing, std::string_view newName) override;
  DosError Delete(std::string_view name) override;
  DosError MakeDirectory(std::string_view name) override;
  Result<std::vector<FileInfo>> ListDirectory(std::string_view name) override;
  std::string CurrentDirectory() override;
  DosError ChangeDirectory(std::string_view name) override;
  std::vector<char> Drives() override;
  Result<std::string> HostPath(std::string_view name) override;
  Result<std::string> DosNameOfHostPath(std::string_view hostPath) override;
  Result<std::unique_ptr<File>> OpenHostFile(std::string_view hostPath) override;
  void SyncAll() override;
  Result<std::unique_ptr<FileLock>> Lock(std::string_view name) override;

 private:
  // A DOS name after resolution: the drive (none for a host path outside every drive) and
  // the entry found beneath its root, with the entry's place as found on the host.
  struct Resolved {
    std::optional<char> drive;
    WalkedEntry walked;
    std::string writtenLast;   // the last component as the caller wrote it
    bool throughLink = false;  // a link led to the entry or to a directory on the way
    std::string hostPath;
    int directory() const { return walked.directory.get(); }
    const std::string& entry() const { return walked.entry; }
    const std::vector<std::string>& components() const { return walked.components; }
    bool exists() const { return walked.exists; }
    const struct stat& info() const { return walked.info; }
  };

  Result<Resolved> Resolve(std::string_view name, LastLink last = LastLink::Follow);
  bool IsReadOnly(const Resolved& resolved) const;
  // A new file under a temporary name in the directory that holds `beside`; its descriptor
  // and the temporary entry's name there.
  Result<int> CreateTemporaryIn(const Resolved& beside, std::string& temporaryName,
                                std::string& temporaryEntry);
  std::string HostPathOf(const std::optional<char>& drive,
                         const std::vector<std::string>& components) const;
  std::string DosFormOf(const std::optional<char>& drive,
                        const std::vector<std::string>& components) const;
  // The drive whose root holds the host path, with the components below that root.
  std::optional<std::pair<char, std::vector<std::string>>> LocateInDrives(
      const std::string& hostPath) const;
  void EnterHostDirectory(const std::string& hostPath);

  std::map<char, std::string> driveRoots_;      // "" stands for the host's root
  std::map<char, std::string> canonicalRoots_;  // symbolic links resolved, for matching
  std::map<char, std::vector<std::string>> driveDirectories_;
  std::optional<char> currentDrive_;
  std::vector<std::string> hostDirectory_;  // the current directory outside every drive
  mode_t creationMask_;
  std::mt19937 random_;
};

}  // namespace platform
