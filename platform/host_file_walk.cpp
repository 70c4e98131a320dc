#include "platform/host_file_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <optional>

#include "platform/dos_path.h"
#include "platform/errno_to_dos.h"

namespace platform {

namespace {

// As many links as the host follows in one name before it reports a loop.
constexpr int kMaxLinks = 40;

std::vector<std::string> SplitHostPath(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c != '/') {
      part.push_back(c);
      continue;
    }
    if (!part.empty()) parts.push_back(part);
    part.clear();
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The components below the root of an absolute link target, when the target names a place
// under the root's host path, as given or with its own links resolved.
std::optional<std::vector<std::string>> BelowRoot(const std::string& target,
                                                  const std::string& rootPath) {
  const std::vector<std::string> parts = SplitHostPath(target);
  std::vector<std::string> roots = {rootPath};
  char canonical[PATH_MAX];
  if (!rootPath.empty() && realpath(rootPath.c_str(), canonical) != nullptr &&
      canonical != rootPath) {
    roots.push_back(canonical);
  }
  for (const std::string& root : roots) {
    const std::vector<std::string> prefix = SplitHostPath(root);
    if (parts.size() < prefix.size()) continue;
    if (!std::equal(prefix.begin(), prefix.end(), parts.begin())) continue;
    return std::vector<std::string>(parts.begin() + static_cast<long>(prefix.size()), parts.end());
  }
  return std::nullopt;
}

// Calls `visit` with the name of each entry of `directory` until it answers true; false when
// the directory cannot be listed. The listing is read with getdents64 on a descriptor of its
// own, which costs fewer calls than a directory stream.
template <typename Visit>
bool ListEntries(int directory, Visit visit) {
  const UniqueFd listing(openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listing.valid()) return false;
  alignas(dirent64) char buffer[32768];
  for (;;) {
    const long got = syscall(SYS_getdents64, listing.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    for (long at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      if (visit(entry->d_name)) return true;
    }
  }
}

Result<std::string> ReadLink(int directory, const std::string& name) {
  std::string target(PATH_MAX, '\0');
  const ssize_t length = readlinkat(directory, name.c_str(), target.data(), target.size());
  if (length < 0) return DosErrorFromErrno(errno);
  if (length == 0 || static_cast<size_t>(length) >= target.size()) return DosError::PathNotFound;
  target.resize(static_cast<size_t>(length));
  return target;
}

// The directories walked so far: the root's descriptor, then one per component entered.
class WalkPosition {
 public:
  explicit WalkPosition(UniqueFd root) { directories_.push_back(std::move(root)); }

  int current() const { return directories_.back().get(); }
  bool atRoot() const { return names_.empty(); }
  const std::vector<std::string>& names() const { return names_; }

  void Enter(UniqueFd directory, std::string name) {
    directories_.push_back(std::move(directory));
    names_.push_back(std::move(name));
  }
  void Leave() {
    directories_.pop_back();
    names_.pop_back();
  }
  void BackToRoot() {
    while (!atRoot()) Leave();
  }

  // The entry `name` (missing or not a directory) in the current directory, which the
  // entry takes with it: the walk ends here.
  WalkedEntry EntryHere(std::string name, bool exists, const struct stat& info) {
    WalkedEntry walked;
    walked.directory = std::move(directories_.back());
    walked.components = names_;
    walked.components.push_back(name);
    walked.entry = std::move(name);
    walked.exists = exists;
    walked.info = info;
    return walked;
  }

  // The current directory itself, as an entry of the directory above it, which the entry
  // takes with it: the walk ends here.
  WalkedEntry CurrentAsEntry() {
    WalkedEntry walked;
    walked.exists = fstat(current(), &walked.info) == 0;
    walked.components = names_;
    if (atRoot()) {
      walked.directory = std::move(directories_.back());
      walked.entry = ".";
    } else {
      walked.directory = std::move(directories_[directories_.size() - 2]);
      walked.entry = names_.back();
    }
    return walked;
  }

 private:
  std::vector<UniqueFd> directories_;
  std::vector<std::string> names_;
};

}  // namespace

std::optional<std::string> FindEntry(int directory, const std::string& name, struct stat& info) {
  if (fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return name;
  std::optional<std::string> found;
  ListEntries(directory, [&](const char* entry) {
    if (!SameDosName(entry, name) || fstatat(directory, entry, &info, AT_SYMLINK_NOFOLLOW) != 0) {
      return false;
    }
    found = entry;
    return true;
  });
  return found;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

int UniqueFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

Result<WalkedEntry> WalkBeneath(const std::string& rootPath,
                                const std::vector<std::string>& components, LastLink last) {
  const bool confined = !rootPath.empty();
  UniqueFd root(open(confined ? rootPath.c_str() : "/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!root.valid()) return DosError::PathNotFound;
  WalkPosition position(std::move(root));
  std::deque<std::string> pending(components.begin(), components.end());
  int links = 0;

  while (!pending.empty()) {
    std::string name = std::move(pending.front());
    pending.pop_front();
    const bool isLast = pending.empty();
    if (name == "." || name.empty()) {
      if (isLast) return position.CurrentAsEntry();
      continue;
    }
    if (name == "..") {
      // Only a link's target brings "..": the caller's own are walked by name beforehand.
      if (position.atRoot() && confined) return DosError::AccessDenied;
      if (!position.atRoot()) position.Leave();
      if (isLast) return position.CurrentAsEntry();
      continue;
    }

    struct stat info {};
    const std::optional<std::string> found = FindEntry(position.current(), name, info);
    if (!found) {
      if (isLast) return position.EntryHere(std::move(name), false, info);
      return DosError::PathNotFound;
    }

    if (S_ISLNK(info.st_mode) && !(isLast && last == LastLink::Keep)) {
      if (++links > kMaxLinks) return DosError::PathNotFound;
      Result<std::string> target = ReadLink(position.current(), *found);
      if (!target) return target.error();
      std::vector<std::string> next;
      if (target->front() == '/') {
        std::optional<std::vector<std::string>> below = BelowRoot(*target, rootPath);
        if (!below) return DosError::AccessDenied;
        position.BackToRoot();
        next = std::move(*below);
      } else {
        next = SplitHostPath(*target);
      }
      // A link naming its own directory ("." or "dir/") still ends the walk there.
      if (next.empty()) next.push_back(".");
      pending.insert(pending.begin(), next.begin(), next.end());
      continue;
    }

    if (S_ISDIR(info.st_mode)) {
      UniqueFd directory(openat(position.current(), found->c_str(),
                                O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      // A directory that became a link since it was looked at is not followed.
      if (!directory.valid())
        return errno == ELOOP ? DosError::AccessDenied : DosError::PathNotFound;
      position.Enter(std::move(directory), *found);
      if (isLast) return position.CurrentAsEntry();
      continue;
    }

    if (!isLast) return DosError::PathNotFound;
    return position.EntryHere(*found, true, info);
  }
  return position.CurrentAsEntry();
}

}  // namespace platform
