#include "platform/host_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/dos_path.h"
#include "platform/dos_stamp.h"
#include "platform/errno_to_dos.h"
#include "platform/host_attributes.h"
#include "platform/host_file.h"
#include "platform/host_file_lock.h"
#include "platform/temporary_name.h"

namespace platform {

namespace {

constexpr int kTemporaryNameAttempts = 64;

std::vector<std::string> SplitHostPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Absolute, lexically normal, without a trailing slash; the host's root becomes "".
std::string NormalRoot(const std::string& path) {
  std::string normal = std::filesystem::absolute(path).lexically_normal().string();
  while (!normal.empty() && normal.back() == '/') normal.pop_back();
  return normal;
}

// Symbolic links resolved; for a missing entry, those of its directory.
std::string Canonical(const std::string& path) {
  char buffer[PATH_MAX];
  if (realpath(path.c_str(), buffer) != nullptr) return buffer;
  const std::filesystem::path normal = std::filesystem::absolute(path).lexically_normal();
  if (realpath(normal.parent_path().c_str(), buffer) != nullptr) {
    return (std::filesystem::path(buffer) / normal.filename()).string();
  }
  return normal.string();
}

bool StatPath(const std::string& path, struct stat& info) {
  return stat(path.c_str(), &info) == 0;
}

bool IsDirectoryPath(const std::string& path) {
  struct stat info {};
  return StatPath(path, info) && S_ISDIR(info.st_mode);
}

// The entry of `directory` that matches `name` without regard to case, preferring an exact
// match.
std::optional<std::string> FindEntry(const std::string& directory, const std::string& name) {
  struct stat info {};
  if (lstat((directory + "/" + name).c_str(), &info) == 0) return name;
  DIR* dir = opendir(directory.empty() ? "/" : directory.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* entry = readdir(dir)) {
    if (SameDosName(entry->d_name, name)) {
      found = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

FileInfo InfoFromStat(const std::string& name, const std::string& hostPath,
                      const struct stat& info) {
  FileInfo result;
  result.name = name;
  result.isDirectory = S_ISDIR(info.st_mode);
  result.size = result.isDirectory ? 0 : static_cast<uint64_t>(info.st_size);
  result.stamp = DosStampFromTime(info.st_mtime);
  Result<uint16_t> attribute = ReadHostAttribute(hostPath);
  result.attribute = attribute.ok() ? *attribute : (result.isDirectory ? kAttrDirectory : 0);
  return result;
}

bool IsReadOnly(const std::string& hostPath) {
  Result<uint16_t> attribute = ReadHostAttribute(hostPath);
  return attribute.ok() && (*attribute & kAttrReadOnly) != 0;
}

std::string ParentOf(const std::string& hostPath) {
  size_t slash = hostPath.find_last_of('/');
  return slash == std::string::npos ? std::string() : hostPath.substr(0, slash);
}

}  // namespace

HostFileSystem::HostFileSystem(std::map<char, std::string> drives,
                               const std::string& currentHostDirectory)
    : creationMask_(CurrentCreationMask()), random_(std::random_device{}()) {
  for (const auto& [letter, root] : drives) {
    char drive = DosUpper(std::string(1, letter))[0];
    if (drive < 'A' || drive > 'Z') continue;
    driveRoots_[drive] = NormalRoot(root);
    canonicalRoots_[drive] = Canonical(root);
    driveDirectories_[drive] = {};
  }
  EnterHostDirectory(currentHostDirectory);
}

std::string HostFileSystem::HostPathOf(const std::optional<char>& drive,
                                       const std::vector<std::string>& components) const {
  std::string path = drive ? driveRoots_.at(*drive) : std::string();
  for (const std::string& component : components) path += "/" + component;
  return path.empty() ? "/" : path;
}

std::string HostFileSystem::DosFormOf(const std::optional<char>& drive,
                                      const std::vector<std::string>& components) const {
  if (drive) return DriveForm(*drive, components);
  return HostPathOf(std::nullopt, components);
}

Result<HostFileSystem::Resolved> HostFileSystem::Resolve(std::string_view name) {
  Result<DosPath> parsed = ParseDosPath(name);
  if (!parsed) return parsed.error();

  Resolved resolved;
  std::vector<std::string> walked;
  if (parsed->drive) {
    if (!driveRoots_.contains(*parsed->drive)) return DosError::InvalidDrive;
    resolved.drive = parsed->drive;
  } else {
    resolved.drive = currentDrive_;
  }
  if (!parsed->rooted) {
    walked = resolved.drive ? driveDirectories_[*resolved.drive] : hostDirectory_;
  }
  WalkComponents(walked, parsed->components);

  std::string path = resolved.drive ? driveRoots_[*resolved.drive] : std::string();
  for (size_t i = 0; i < walked.size(); ++i) {
    const bool last = i + 1 == walked.size();
    std::optional<std::string> found = FindEntry(path, walked[i]);
    std::string entry = found ? *found : walked[i];
    if (!last && (!found || !IsDirectoryPath(path + "/" + entry))) {
      return DosError::PathNotFound;
    }
    path += "/" + entry;
    resolved.components.push_back(entry);
    if (last) resolved.writtenLast = walked[i];
  }
  resolved.hostPath = path.empty() ? "/" : path;
  return resolved;
}

std::optional<std::pair<char, std::vector<std::string>>> HostFileSystem::LocateInDrives(
    const std::string& hostPath) const {
  const std::string canonical = Canonical(hostPath);
  std::optional<std::pair<char, std::vector<std::string>>> best;
  size_t bestLength = 0;
  for (const auto& [drive, root] : canonicalRoots_) {
    const std::string prefix = root == "/" ? root : root + "/";
    const bool inside = canonical == root || canonical.starts_with(prefix);
    if (!inside || (best && root.size() <= bestLength)) continue;
    best = std::make_pair(drive, canonical == root ? std::vector<std::string>{}
                                                   : SplitHostPath(canonical.substr(root.size())));
    bestLength = root.size();
  }
  return best;
}

void HostFileSystem::EnterHostDirectory(const std::string& hostPath) {
  if (auto located = LocateInDrives(hostPath)) {
    currentDrive_ = located->first;
    driveDirectories_[located->first] = located->second;
    return;
  }
  currentDrive_.reset();
  hostDirectory_ = SplitHostPath(Canonical(hostPath));
}

Result<std::unique_ptr<File>> HostFileSystem::Open(std::string_view name, OpenMode mode) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  const std::string& path = resolved->hostPath;
  struct stat info {};
  const bool exists = StatPath(path, info);
  if (exists && S_ISDIR(info.st_mode)) return DosError::AccessDenied;
  if (!exists && mode != OpenMode::Create) return DosError::FileNotFound;
  // Root may write anything on the host, so the read-only attribute is checked here.
  if (exists && mode != OpenMode::Read && IsReadOnly(path)) return DosError::AccessDenied;

  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::Read:
      flags |= O_RDONLY;
      break;
    case OpenMode::Write:
      flags |= O_WRONLY;
      break;
    case OpenMode::ReadWrite:
      flags |= O_RDWR;
      break;
    case OpenMode::Create:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) return DosErrorFromErrno(errno);
  return std::unique_ptr<File>(std::make_unique<HostFile>(fd));
}

Result<std::unique_ptr<File>> HostFileSystem::CreateTemporaryBeside(std::string_view name,
                                                                    std::string& temporaryName) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (resolved->components.empty()) return DosError::PathNotFound;
  std::vector<std::string> components = resolved->components;
  components.pop_back();
  const std::string directory = ParentOf(resolved->hostPath);
  if (!IsDirectoryPath(directory.empty() ? "/" : directory)) return DosError::PathNotFound;

  std::uniform_int_distribution<uint32_t> digits(0, 0xFFFFFF);
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::string candidate = TemporaryFileName(digits(random_));
    const std::string path = directory + "/" + candidate;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return DosErrorFromErrno(errno);
    }
    components.push_back(candidate);
    temporaryName = DosFormOf(resolved->drive, components);
    return std::unique_ptr<File>(std::make_unique<HostFile>(fd));
  }
  return DosError::AccessDenied;
}

Result<FileInfo> HostFileSystem::Stat(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  struct stat info {};
  if (!StatPath(resolved->hostPath, info)) return DosErrorFromErrno(errno);
  const std::string entryName = resolved->components.empty() ? "" : resolved->components.back();
  return InfoFromStat(entryName, resolved->hostPath, info);
}

bool HostFileSystem::FileExists(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  struct stat info {};
  return resolved.ok() && StatPath(resolved->hostPath, info) && S_ISREG(info.st_mode);
}

bool HostFileSystem::DirectoryExists(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  return resolved.ok() && IsDirectoryPath(resolved->hostPath);
}

Result<uint16_t> HostFileSystem::GetAttribute(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  return ReadHostAttribute(resolved->hostPath);
}

DosError HostFileSystem::SetAttribute(std::string_view name, uint16_t attribute) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  return WriteHostAttribute(resolved->hostPath, attribute, creationMask_);
}

Result<DosStamp> HostFileSystem::GetStamp(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  struct stat info {};
  if (!StatPath(resolved->hostPath, info)) return DosErrorFromErrno(errno);
  return DosStampFromTime(info.st_mtime);
}

DosError HostFileSystem::SetStamp(std::string_view name, DosStamp stamp) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = TimeFromDosStamp(stamp);
  times[1].tv_nsec = 0;
  if (utimensat(AT_FDCWD, resolved->hostPath.c_str(), times, 0) != 0) {
    return DosErrorFromErrno(errno);
  }
  return DosError::None;
}

DosError HostFileSystem::Rename(std::string_view from, std::string_view to) {
  Result<Resolved> source = Resolve(from);
  if (!source) return source.error();
  Result<Resolved> target = Resolve(to);
  if (!target) return target.error();
  struct stat sourceInfo {};
  if (lstat(source->hostPath.c_str(), &sourceInfo) != 0) return DosErrorFromErrno(errno);
  if (source->drive != target->drive) return DosError::NotSameDevice;
  if (target->components.empty()) return DosError::AccessDenied;

  std::string targetPath = target->hostPath;
  struct stat targetInfo {};
  if (lstat(targetPath.c_str(), &targetInfo) == 0) {
    const bool sameFile =
        targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino;
    if (!sameFile) return DosError::FileExists;
    // The same file under another letter case: only the spelling changes.
    targetPath = ParentOf(targetPath) + "/" + target->writtenLast;
  }
  if (rename(source->hostPath.c_str(), targetPath.c_str()) != 0) return DosErrorFromErrno(errno);
  return DosError::None;
}

DosError HostFileSystem::Replace(std::string_view from, std::string_view to) {
  Result<Resolved> source = Resolve(from);
  if (!source) return source.error();
  Result<Resolved> target = Resolve(to);
  if (!target) return target.error();
  struct stat info {};
  if (!StatPath(source->hostPath, info)) return DosErrorFromErrno(errno);
  if (S_ISDIR(info.st_mode)) return DosError::AccessDenied;
  if (source->drive != target->drive) return DosError::NotSameDevice;
  if (StatPath(target->hostPath, info)) {
    if (S_ISDIR(info.st_mode) || IsReadOnly(target->hostPath)) return DosError::AccessDenied;
  }
  if (rename(source->hostPath.c_str(), target->hostPath.c_str()) != 0) {
    return DosErrorFromErrno(errno);
  }
  return DosError::None;
}

DosError HostFileSystem::Link(std::string_view existing, std::string_view newName) {
  Result<Resolved> source = Resolve(existing);
  if (!source) return source.error();
  Result<Resolved> target = Resolve(newName);
  if (!target) return target.error();
  struct stat info {};
  if (!StatPath(source->hostPath, info)) return DosErrorFromErrno(errno);
  if (S_ISDIR(info.st_mode) || target->components.empty()) return DosError::AccessDenied;
  if (source->drive != target->drive) return DosError::NotSameDevice;
  if (lstat(target->hostPath.c_str(), &info) == 0) return DosError::FileExists;
  if (link(source->hostPath.c_str(), target->hostPath.c_str()) != 0) {
    return errno == EEXIST ? DosError::FileExists : DosError::AccessDenied;
  }
  return DosError::None;
}

DosError HostFileSystem::Delete(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  struct stat info {};
  if (lstat(resolved->hostPath.c_str(), &info) != 0) return DosErrorFromErrno(errno);
  if (S_ISDIR(info.st_mode) || IsReadOnly(resolved->hostPath)) return DosError::AccessDenied;
  if (unlink(resolved->hostPath.c_str()) != 0) return DosErrorFromErrno(errno);
  return DosError::None;
}

DosError HostFileSystem::MakeDirectory(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (resolved->components.empty()) return DosError::AccessDenied;
  if (mkdir(resolved->hostPath.c_str(), 0777) != 0) {
    return errno == EEXIST ? DosError::AccessDenied : DosErrorFromErrno(errno);
  }
  return DosError::None;
}

Result<std::vector<FileInfo>> HostFileSystem::ListDirectory(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  DIR* dir = IsDirectoryPath(resolved->hostPath) ? opendir(resolved->hostPath.c_str()) : nullptr;
  if (dir == nullptr) return DosError::PathNotFound;
  std::vector<FileInfo> entries;
  const std::string base = resolved->hostPath == "/" ? "" : resolved->hostPath;
  while (dirent* entry = readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    const std::string path = base + "/" + entryName;
    struct stat info {};
    if (!StatPath(path, info)) continue;  // a dangling link or an entry removed meanwhile
    entries.push_back(InfoFromStat(entryName, path, info));
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const FileInfo& a, const FileInfo& b) { return a.name < b.name; });
  return entries;
}

std::string HostFileSystem::CurrentDirectory() {
  if (currentDrive_) return DriveForm(*currentDrive_, driveDirectories_[*currentDrive_]);
  return HostPathOf(std::nullopt, hostDirectory_);
}

DosError HostFileSystem::ChangeDirectory(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (!IsDirectoryPath(resolved->hostPath)) return DosError::PathNotFound;
  if (resolved->drive) {
    currentDrive_ = resolved->drive;
    driveDirectories_[*resolved->drive] = resolved->components;
  } else {
    EnterHostDirectory(resolved->hostPath);
  }
  return DosError::None;
}

std::vector<char> HostFileSystem::Drives() {
  std::vector<char> drives;
  for (const auto& entry : driveRoots_) drives.push_back(entry.first);
  return drives;
}

Result<std::string> HostFileSystem::HostPath(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  return resolved->hostPath;
}

Result<std::string> HostFileSystem::DosNameOfHostPath(std::string_view hostPath) {
  const std::string path(hostPath);
  if (auto located = LocateInDrives(path)) return DriveForm(located->first, located->second);
  if (!currentDrive_) return Canonical(path);
  return DosError::PathNotFound;
}

void HostFileSystem::SyncAll() {
  sync();
}

Result<std::unique_ptr<FileLock>> HostFileSystem::Lock(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  return LockHostFile(resolved->hostPath);
}

}  // namespace platform
