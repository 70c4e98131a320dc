/*
 * Turns DOS names into operations on host files. Public calls that take a DOS name first pass it
 * through Resolve, which picks a drive and starting directory, walks beneath the drive's root and
 * hands back an open directory descriptor plus an entry name. The operations then check that
 * result and act relative to the descriptor with the "at" system calls, so the path is not looked
 * up again in between. The current drive and the per-drive directories are state shared by all
 * calls: ChangeDirectory sets them, and Resolve reads them for names that are not rooted. A
 * replacement takes two calls in order, CreateReplacementBeside and then PutReplacementInPlace
 * with the same file object and names.
 */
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

// Bounds the random names CreateTemporaryIn tries when a candidate already exists, so a crowded
// directory ends in an error and not in an endless loop.
constexpr int kTemporaryNameAttempts = 64;

// Empty parts are dropped, so "/a//b/" gives {"a", "b"}, and both "/" and "" give an empty list.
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
  // A relative root is taken against the process's working directory at the time of the call. The
  // ".." parts are folded by text alone and links stay unresolved: "/srv/x/../c/" becomes
  // "/srv/c".
  std::string normal = std::filesystem::absolute(path).lexically_normal().string();
  while (!normal.empty() && normal.back() == '/') normal.pop_back();
  return normal;
}

// Symbolic links resolved; for a missing entry, those of its directory.
std::string Canonical(const std::string& path) {
  // The buffer must hold PATH_MAX bytes, as realpath is not told its size.
  char buffer[PATH_MAX];
  if (realpath(path.c_str(), buffer) != nullptr) return buffer;
  // realpath fails for a missing entry, so only its directory is resolved and the last name is put
  // back on. If the directory is missing too, the lexical path is returned with no links resolved.
  const std::filesystem::path normal = std::filesystem::absolute(path).lexically_normal();
  if (realpath(normal.parent_path().c_str(), buffer) != nullptr) {
    return (std::filesystem::path(buffer) / normal.filename()).string();
  }
  return normal.string();
}

// `name` is what the caller gets to see, while `entry` beneath `directory` is where the attribute
// is read. They differ for a link in a listing, which shows the link's name with its target's
// data.
FileInfo InfoFromStat(const std::string& name, int directory, const std::string& entry,
                      const struct stat& info) {
  FileInfo result;
  result.name = name;
  result.isDirectory = S_ISDIR(info.st_mode);
  result.size = result.isDirectory ? 0 : static_cast<uint64_t>(info.st_size);
  result.stamp = DosStampFromTime(info.st_mtime);
  Result<uint16_t> attribute = ReadHostAttribute(directory, entry);
  // An attribute that cannot be read does not fail the call: a directory still reports the
  // directory attribute and anything else reports 0.
  result.attribute = attribute.ok() ? *attribute : (result.isDirectory ? kAttrDirectory : 0);
  return result;
}

// Whether the existing `entry` of `directory`, of status `info`, is read-only.
bool IsReadOnlyEntry(int directory, const std::string& entry, const struct stat& info) {
  // A file with a write permission bit is not read-only, and the attribute need not be read:
  // off FAT read-only is the lack of them, and on FAT the read-only attribute takes them all
  // away.
  constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
  if (S_ISREG(info.st_mode) && (info.st_mode & kWriteBits) != 0) return false;
  Result<uint16_t> attribute = ReadHostAttribute(directory, entry);
  // An attribute that cannot be read counts as not read-only, which leaves the decision to the
  // host call that follows.
  return attribute.ok() && (*attribute & kAttrReadOnly) != 0;
}

// The temporary file of a replacement, with the directory it was made in, its name there and
// the target's name as the caller wrote it.
class ReplacementFile : public HostFile {
 public:
  // Takes over the directory descriptor, so the later rename works in the very directory the
  // temporary file was made in, even if that directory has been renamed meanwhile.
  ReplacementFile(int fd, UniqueFd directory, std::string temporaryEntry, std::string target)
      : HostFile(fd),
        directory(std::move(directory)),
        temporaryEntry(std::move(temporaryEntry)),
        target(std::move(target)) {}

  UniqueFd directory;
  std::string temporaryEntry;
  // Only the last component, used as the new file's name when no entry matching it exists at the
  // time of the rename.
  std::string target;
};

}  // namespace

// The drive maps must be filled before the starting directory is entered, because
// EnterHostDirectory searches canonicalRoots_ to decide whether it lies on a drive.
HostFileSystem::HostFileSystem(std::map<char, std::string> drives,
                               const std::string& currentHostDirectory)
    : creationMask_(CurrentCreationMask()), random_(std::random_device{}()) {
  for (const auto& [letter, root] : drives) {
    // Letters are folded to upper case, so 'C' and 'c' name one drive. If both are given, the 'c'
    // entry wins, as the map yields it later. Keys outside A to Z are dropped silently.
    char drive = DosUpper(std::string(1, letter))[0];
    if (drive < 'A' || drive > 'Z') continue;
    // Two forms of the root are kept: this one, with links left in, for walking and for building
    // host paths, and the canonical one for matching host paths against drives.
    driveRoots_[drive] = NormalRoot(root);
    canonicalRoots_[drive] = Canonical(root);
    driveDirectories_[drive] = {};
  }
  EnterHostDirectory(currentHostDirectory);
}

// The drive must be mapped, since at() throws otherwise. Root "/srv/c" with {"A", "B"} gives
// "/srv/c/A/B"; an empty root with no components would give "", which is turned into "/".
std::string HostFileSystem::HostPathOf(const std::optional<char>& drive,
                                       const std::vector<std::string>& components) const {
  std::string path = drive ? driveRoots_.at(*drive) : std::string();
  for (const std::string& component : components) path += "/" + component;
  return path.empty() ? "/" : path;
}

// Outside every drive there is no letter to show, so the host path itself serves as the name.
std::string HostFileSystem::DosFormOf(const std::optional<char>& drive,
                                      const std::vector<std::string>& components) const {
  if (drive) return DriveForm(*drive, components);
  return HostPathOf(std::nullopt, components);
}

// Success does not mean the entry exists: a missing last component still resolves, with exists()
// false, so that callers can create it. A missing directory on the way is an error.
Result<HostFileSystem::Resolved> HostFileSystem::Resolve(std::string_view name, LastLink last) {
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
  // A name that is not rooted starts in the directory remembered for its own drive, even when
  // another drive is current: with C: current and D: in \WORK, "D:X" means \WORK\X on D:.
  if (!parsed->rooted) {
    walked = resolved.drive ? driveDirectories_[*resolved.drive] : hostDirectory_;
  }
  WalkComponents(walked, parsed->components);
  // Kept before the walk, which replaces names by the spelling found on the host; Rename needs the
  // caller's spelling to change letter case.
  if (!walked.empty()) resolved.writtenLast = walked.back();
  const std::vector<std::string> written = walked;

  // An empty root makes WalkBeneath start at the host's root without confinement. That covers
  // names outside every drive as well as a drive mapped to "/".
  const std::string root = resolved.drive ? driveRoots_[*resolved.drive] : std::string();
  Result<WalkedEntry> entry = WalkBeneath(root, walked, last);
  if (!entry) return entry.error();
  resolved.walked = std::move(*entry);
  resolved.hostPath = HostPathOf(resolved.drive, resolved.walked.components);
  // Without links the place found is the place written, in another letter case at most.
  resolved.throughLink = !std::equal(
      written.begin(), written.end(), resolved.components().begin(), resolved.components().end(),
      [](const std::string& a, const std::string& b) { return SameDosName(a, b); });
  return resolved;
}

bool HostFileSystem::IsReadOnly(const Resolved& resolved) const {
  return IsReadOnlyEntry(resolved.directory(), resolved.entry(), resolved.info());
}

// The longest matching root wins when drives nest: with C: on /srv and D: on /srv/dos, the path
// /srv/dos/x is placed on D: as {"x"}. Drives with the same root go to the lowest letter, as the
// map is walked in order and a tie does not replace the earlier match.
std::optional<std::pair<char, std::vector<std::string>>> HostFileSystem::LocateInDrives(
    const std::string& hostPath) const {
  const std::string canonical = Canonical(hostPath);
  std::optional<std::pair<char, std::vector<std::string>>> best;
  size_t bestLength = 0;
  for (const auto& [drive, root] : canonicalRoots_) {
    // The added slash makes the match stop at a component boundary, so /srv/dos2 is not taken to
    // lie inside /srv/dos. The host's root already ends in one.
    const std::string prefix = root == "/" ? root : root + "/";
    const bool inside = canonical == root || canonical.starts_with(prefix);
    if (!inside || (best && root.size() <= bestLength)) continue;
    best = std::make_pair(drive, canonical == root ? std::vector<std::string>{}
                                                   : SplitHostPath(canonical.substr(root.size())));
    bestLength = root.size();
  }
  return best;
}

// The existence of the directory is not checked here; ChangeDirectory does that before calling.
// Directories remembered for other drives are left as they are.
void HostFileSystem::EnterHostDirectory(const std::string& hostPath) {
  if (auto located = LocateInDrives(hostPath)) {
    currentDrive_ = located->first;
    driveDirectories_[located->first] = located->second;
    return;
  }
  // Without a current drive, Resolve starts names that carry no drive letter from hostDirectory_
  // or the host's root.
  currentDrive_.reset();
  hostDirectory_ = SplitHostPath(Canonical(hostPath));
}

Result<std::unique_ptr<File>> HostFileSystem::Open(std::string_view name, OpenMode mode) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  // For a link that dangles on the drive this is false and the entry is the link's missing target,
  // so Create makes the file the link leads to.
  const bool exists = resolved->exists();
  if (exists && !S_ISREG(resolved->info().st_mode)) return DosError::AccessDenied;
  if (!exists && mode != OpenMode::Create) return DosError::FileNotFound;
  // Root may write anything on the host, so the read-only attribute is checked here.
  if (exists && mode != OpenMode::Read && IsReadOnly(*resolved)) return DosError::AccessDenied;

  // Resolve has already followed the links, so O_NOFOLLOW only matters when a link has taken the
  // entry's place since; the open then fails and does not lead elsewhere.
  int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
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
      // There is no O_EXCL: an existing file is emptied and keeps its host spelling, because the
      // entry name comes from the walk.
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  // The host takes the process's umask out of 0666 when the file is made.
  int fd = openat(resolved->directory(), resolved->entry().c_str(), flags, 0666);
  if (fd < 0) return DosErrorFromErrno(errno);
  return std::unique_ptr<File>(std::make_unique<HostFile>(fd));
}

// The file `name` need not exist, but its directory must. If `name` is a link, the temporary file
// goes beside the link's target, which keeps a later rename inside one directory.
Result<std::unique_ptr<File>> HostFileSystem::CreateTemporaryBeside(std::string_view name,
                                                                    std::string& temporaryName) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  std::string entry;
  Result<int> fd = CreateTemporaryIn(*resolved, temporaryName, entry);
  if (!fd) return fd.error();
  return std::unique_ptr<File>(std::make_unique<HostFile>(*fd));
}

Result<std::unique_ptr<File>> HostFileSystem::CreateReplacementBeside(std::string_view name,
                                                                      std::string& temporaryName) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  // Refused before the caller writes any content. The same test is made again when the file is put
  // in place, as the target may change until then.
  if (resolved->exists() && (S_ISDIR(resolved->info().st_mode) || IsReadOnly(*resolved))) {
    return DosError::AccessDenied;
  }
  std::string entry;
  Result<int> fd = CreateTemporaryIn(*resolved, temporaryName, entry);
  if (!fd) return fd.error();
  // A plain HostFile is the sign for PutReplacementInPlace to resolve both names again and not
  // rely on a kept directory.
  if (resolved->throughLink) return std::unique_ptr<File>(std::make_unique<HostFile>(*fd));
  // The directory descriptor is moved out only now, after CreateTemporaryIn has used it.
  return std::unique_ptr<File>(std::make_unique<ReplacementFile>(
      *fd, std::move(resolved->walked.directory), std::move(entry), resolved->writtenLast));
}

// Ends the temporary file's object on every path. On failure the temporary entry is not removed
// here, so the caller still has `temporaryName` to delete.
DosError HostFileSystem::PutReplacementInPlace(std::unique_ptr<File> temporary,
                                               std::string_view temporaryName,
                                               std::string_view name) {
  auto* replacement = dynamic_cast<ReplacementFile*>(temporary.get());
  if (replacement == nullptr) {
    temporary.reset();
    return Replace(temporaryName, name);
  }
  // These must be moved out before the reset below, which destroys the object that holds them.
  const UniqueFd directory = std::move(replacement->directory);
  const std::string temporaryEntry = std::move(replacement->temporaryEntry);
  const std::string target = std::move(replacement->target);
  temporary.reset();
  // The target is looked for again, as another program may have made or changed it since.
  struct stat info {};
  const std::optional<std::string> found = FindEntry(directory.get(), target, info);
  // A link now stands in the target's place. Renaming over it would replace the link itself,
  // whereas Replace follows it and replaces the file it leads to.
  if (found && S_ISLNK(info.st_mode)) return Replace(temporaryName, name);
  if (found && (S_ISDIR(info.st_mode) || IsReadOnlyEntry(directory.get(), *found, info))) {
    return DosError::AccessDenied;
  }
  // The spelling found on the host is reused: for target "README.TXT" with "Readme.txt" present,
  // the rename goes onto "Readme.txt" and no second file in another case appears.
  if (renameat(directory.get(), temporaryEntry.c_str(), directory.get(),
               found.value_or(target).c_str()) != 0) {
    return DosErrorFromErrno(errno);
  }
  return DosError::None;
}

Result<int> HostFileSystem::CreateTemporaryIn(const Resolved& beside, std::string& temporaryName,
                                              std::string& temporaryEntry) {
  // A root has no name beneath itself, so there is no last component to take off and nothing to be
  // beside.
  if (beside.components().empty()) return DosError::PathNotFound;
  std::vector<std::string> components = beside.components();
  components.pop_back();

  std::uniform_int_distribution<uint32_t> digits(0, 0xFFFFFF);
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::string candidate = TemporaryFileName(digits(random_));
    // O_EXCL makes the check for an existing name and the creation a single step, so two programs
    // cannot both get the same file. Only EEXIST leads to another try; other errors would most
    // likely recur.
    int fd = openat(beside.directory(), candidate.c_str(),
                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return DosErrorFromErrno(errno);
    }
    components.push_back(candidate);
    temporaryName = DosFormOf(beside.drive, components);
    temporaryEntry = candidate;
    return fd;
  }
  return DosError::AccessDenied;
}

Result<FileInfo> HostFileSystem::Stat(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (!resolved->exists()) return DosError::FileNotFound;
  // The root has no components and is reported with an empty name. For a link this is the name of
  // its target, unlike in ListDirectory.
  const std::string entryName = resolved->components().empty() ? "" : resolved->components().back();
  return InfoFromStat(entryName, resolved->directory(), resolved->entry(), resolved->info());
}

// Failures to resolve also answer false, for instance an unmapped drive or a link that leads off
// the drive.
bool HostFileSystem::FileExists(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  return resolved.ok() && resolved->exists() && S_ISREG(resolved->info().st_mode);
}

bool HostFileSystem::DirectoryExists(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  return resolved.ok() && resolved->exists() && S_ISDIR(resolved->info().st_mode);
}

Result<uint16_t> HostFileSystem::GetAttribute(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (!resolved->exists()) return DosError::FileNotFound;
  return ReadHostAttribute(resolved->directory(), resolved->entry());
}

DosError HostFileSystem::SetAttribute(std::string_view name, uint16_t attribute) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (!resolved->exists()) return DosError::FileNotFound;
  // The mask was taken once in the constructor, so a later change of the process's umask does not
  // reach this call.
  return WriteHostAttribute(resolved->directory(), resolved->entry(), attribute, creationMask_);
}

Result<DosStamp> HostFileSystem::GetStamp(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (!resolved->exists()) return DosError::FileNotFound;
  return DosStampFromTime(resolved->info().st_mtime);
}

DosError HostFileSystem::SetStamp(std::string_view name, DosStamp stamp) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (!resolved->exists()) return DosError::FileNotFound;
  struct timespec times[2];
  times[0].tv_sec = 0;
  // UTIME_OMIT leaves the access time untouched; only the modification time, which GetStamp reads,
  // is set.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = TimeFromDosStamp(stamp);
  times[1].tv_nsec = 0;
  if (utimensat(resolved->directory(), resolved->entry().c_str(), times, AT_SYMLINK_NOFOLLOW) !=
      0) {
    return DosErrorFromErrno(errno);
  }
  return DosError::None;
}

DosError HostFileSystem::CopyProgramMark(std::string_view from, std::string_view to) {
  Result<Resolved> source = Resolve(from);
  if (!source) return source.error();
  if (!source->exists()) return DosError::FileNotFound;
  Result<Resolved> target = Resolve(to);
  if (!target) return target.error();
  if (!target->exists()) return DosError::FileNotFound;
  constexpr mode_t kRunBits = S_IXUSR | S_IXGRP | S_IXOTH;
  const mode_t mode = target->info().st_mode & 07777;
  // Only the execute bits are taken from the source: source 0755 and target 0640 give 0751, while
  // source 0644 and target 0755 give 0644.
  const mode_t wanted = (mode & ~kRunBits) | (source->info().st_mode & kRunBits);
  // With nothing to change the host is not asked, so the call succeeds even where the mode could
  // not be set.
  if (wanted == mode) return DosError::None;
  if (fchmodat(target->directory(), target->entry().c_str(), wanted, AT_SYMLINK_NOFOLLOW) != 0) {
    return DosErrorFromErrno(errno);
  }
  return DosError::None;
}

DosError HostFileSystem::Rename(std::string_view from, std::string_view to) {
  Result<Resolved> source = Resolve(from, LastLink::Keep);
  if (!source) return source.error();
  Result<Resolved> target = Resolve(to, LastLink::Keep);
  if (!target) return target.error();
  if (!source->exists()) return DosError::FileNotFound;
  // Tested after existence, so a missing source reports FileNotFound even when the drives differ.
  if (source->drive != target->drive) return DosError::NotSameDevice;
  if (source->components().empty() || target->components().empty()) {
    return DosError::AccessDenied;
  }

  std::string targetEntry = target->entry();
  if (target->exists()) {
    // Lookup falls back to ignoring letter case, so renaming "Readme.txt" to "README.TXT" finds
    // the source itself as the target. Device and inode together tell this from a different file
    // in the way.
    const bool sameFile = target->info().st_dev == source->info().st_dev &&
                          target->info().st_ino == source->info().st_ino;
    if (!sameFile) return DosError::FileExists;
    // The same file under another letter case: only the spelling changes.
    targetEntry = target->writtenLast;
  }
  if (renameat(source->directory(), source->entry().c_str(), target->directory(),
               targetEntry.c_str()) != 0) {
    return DosErrorFromErrno(errno);
  }
  return DosError::None;
}

// The source is taken as it stands, but the target is followed, so a link at `to` survives and the
// file it leads to is replaced.
DosError HostFileSystem::Replace(std::string_view from, std::string_view to) {
  Result<Resolved> source = Resolve(from, LastLink::Keep);
  if (!source) return source.error();
  Result<Resolved> target = Resolve(to);
  if (!target) return target.error();
  if (!source->exists()) return DosError::FileNotFound;
  if (S_ISDIR(source->info().st_mode)) return DosError::AccessDenied;
  if (source->drive != target->drive) return DosError::NotSameDevice;
  if (target->components().empty()) return DosError::AccessDenied;
  if (target->exists()) {
    // The host's rename asks for write permission on the directory, not on the file replaced, so a
    // read-only target has to be refused here.
    if (S_ISDIR(target->info().st_mode) || IsReadOnly(*target)) return DosError::AccessDenied;
  }
  if (renameat(source->directory(), source->entry().c_str(), target->directory(),
               target->entry().c_str()) != 0) {
    return DosErrorFromErrno(errno);
  }
  return DosError::None;
}

DosError HostFileSystem::Link(std::string_view existing, std::string_view newName) {
  // The source is followed, so the new name is a hard link to the regular file and not to a
  // symbolic link.
  Result<Resolved> source = Resolve(existing);
  if (!source) return source.error();
  Result<Resolved> target = Resolve(newName, LastLink::Keep);
  if (!target) return target.error();
  if (!source->exists()) return DosError::FileNotFound;
  if (!S_ISREG(source->info().st_mode) || target->components().empty()) {
    return DosError::AccessDenied;
  }
  if (source->drive != target->drive) return DosError::NotSameDevice;
  if (target->exists()) return DosError::FileExists;
  if (linkat(source->directory(), source->entry().c_str(), target->directory(),
             target->entry().c_str(), 0) != 0) {
    // EEXIST means another program made the name after the check above.
    return errno == EEXIST ? DosError::FileExists : DosError::AccessDenied;
  }
  return DosError::None;
}

DosError HostFileSystem::Delete(std::string_view name) {
  Result<Resolved> resolved = Resolve(name, LastLink::Keep);
  if (!resolved) return resolved.error();
  if (!resolved->exists()) return DosError::FileNotFound;
  if (S_ISDIR(resolved->info().st_mode)) return DosError::AccessDenied;
  if (S_ISLNK(resolved->info().st_mode)) {
    // A link is as protected as the file it leads to on the drive.
    Result<Resolved> linked = Resolve(name);
    // When the link dangles or leads off the drive there is no file to ask, and the link itself
    // may be deleted.
    if (linked && linked->exists() && IsReadOnly(*linked)) return DosError::AccessDenied;
  } else if (IsReadOnly(*resolved)) {
    return DosError::AccessDenied;
  }
  if (unlinkat(resolved->directory(), resolved->entry().c_str(), 0) != 0) {
    return DosErrorFromErrno(errno);
  }
  return DosError::None;
}

DosError HostFileSystem::MakeDirectory(std::string_view name) {
  Result<Resolved> resolved = Resolve(name, LastLink::Keep);
  if (!resolved) return resolved.error();
  if (resolved->components().empty() || resolved->exists()) return DosError::AccessDenied;
  if (mkdirat(resolved->directory(), resolved->entry().c_str(), 0777) != 0) {
    // A name that appeared since the check gives the same answer as one that was there before.
    return errno == EEXIST ? DosError::AccessDenied : DosErrorFromErrno(errno);
  }
  return DosError::None;
}

Result<std::vector<FileInfo>> HostFileSystem::ListDirectory(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (!resolved->exists() || !S_ISDIR(resolved->info().st_mode)) return DosError::PathNotFound;
  // The walk opens its directories with O_PATH, which cannot be read, so the listing needs a
  // descriptor of its own.
  const int listing = openat(resolved->directory(), resolved->entry().c_str(),
                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // Once fdopendir succeeds the stream owns the descriptor and closedir closes it; `listing` stays
  // usable for the fstatat calls until then. It is closed by hand only when fdopendir fails.
  DIR* dir = listing >= 0 ? fdopendir(listing) : nullptr;
  if (dir == nullptr) {
    if (listing >= 0) close(listing);
    return DosError::PathNotFound;
  }
  const std::string root = resolved->drive ? driveRoots_[*resolved->drive] : std::string();
  std::vector<FileInfo> entries;
  while (dirent* entry = readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    struct stat info {};
    // An entry that vanished between the listing and this call is left out, and the rest are still
    // returned.
    if (fstatat(listing, entryName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISLNK(info.st_mode)) {
      entries.push_back(InfoFromStat(entryName, listing, entryName, info));
      continue;
    }
    // A link is listed as what it leads to; one that dangles or leads off the drive is not
    // listed, as nothing can be done with it.
    std::vector<std::string> components = resolved->components();
    components.push_back(entryName);
    // The walk starts again from the drive's root with the full components, so the link is held to
    // the drive in the same way as a name given by a caller.
    Result<WalkedEntry> linked = WalkBeneath(root, components, LastLink::Follow);
    if (!linked || !linked->exists) continue;
    entries.push_back(
        InfoFromStat(entryName, linked->directory.get(), linked->entry, linked->info));
  }
  closedir(dir);
  // The host returns entries in no set order; sorting by byte value makes the result repeatable,
  // with upper-case ASCII letters before lower-case ones.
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
  if (!resolved->exists() || !S_ISDIR(resolved->info().st_mode)) return DosError::PathNotFound;
  if (resolved->drive) {
    currentDrive_ = resolved->drive;
    // The components are those found on the host with links resolved, so a later ".." leads to the
    // parent of the link's target. A name with another drive's letter also makes that drive
    // current.
    driveDirectories_[*resolved->drive] = resolved->components();
  } else {
    // The path may lie inside a mapped drive after all, in which case that drive becomes current.
    EnterHostDirectory(resolved->hostPath);
  }
  return DosError::None;
}

std::vector<char> HostFileSystem::Drives() {
  std::vector<char> drives;
  for (const auto& entry : driveRoots_) drives.push_back(entry.first);
  return drives;
}

// Also succeeds for a last component that does not exist yet; the path then ends in the name as
// written.
Result<std::string> HostFileSystem::HostPath(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  return resolved->hostPath;
}

Result<std::string> HostFileSystem::DosNameOfHostPath(std::string_view hostPath) {
  const std::string path(hostPath);
  if (auto located = LocateInDrives(path)) return DriveForm(located->first, located->second);
  // With no current drive, host paths are themselves usable names, so the canonical path is
  // returned. With one, a path outside every drive has no name to give.
  if (!currentDrive_) return Canonical(path);
  return DosError::PathNotFound;
}

// Takes a host path as it is: no drive, confinement or letter-case lookup applies, and the host
// follows links.
Result<std::unique_ptr<File>> HostFileSystem::OpenHostFile(std::string_view hostPath) {
  const std::string path(hostPath);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return DosErrorFromErrno(errno);
  auto file = std::make_unique<HostFile>(fd);
  struct stat info {};
  if (fstat(fd, &info) != 0) return DosErrorFromErrno(errno);
  // The host lets a directory be opened for reading, so it is refused after the open, by the
  // status of the descriptor itself.
  if (S_ISDIR(info.st_mode)) return DosError::AccessDenied;
  return std::unique_ptr<File>(std::move(file));
}

void HostFileSystem::SyncAll() {
  // Flushes the whole host's file systems, not just the mapped drives.
  sync();
}

Result<std::unique_ptr<FileLock>> HostFileSystem::Lock(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (resolved->components().empty()) return DosError::AccessDenied;
  // Links have been followed, so a link and its target compete for the same lock. A missing entry
  // is made by the lock call.
  return LockHostFile(resolved->directory(), resolved->entry());
}

}  // namespace platform
