// Finding a name's entry beneath a root directory on the host, the way every name on a mapped
// drive is found. Each component is matched without regard to case (an exact match first).
// Symbolic links are followed while they stay beneath the root: a relative link from the
// directory that holds it, an absolute one when it names a place under the root's own host
// path. A link that would lead anywhere else fails the walk with AccessDenied, so nothing
// outside the root is ever read, written, stamped or has its attributes changed through it.
//
// Every step opens the next directory from the descriptor of the one before, with O_NOFOLLOW,
// and the caller works on the entry through the descriptor of its directory: a link put in
// place of a directory or of the entry after the walk is refused, never followed.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dos_error.h"

namespace platform {

// A host file descriptor, closed on destruction.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int Release();

 private:
  int fd_ = -1;
};

// Whether a link that is the last component is followed (reading, writing, attributes,
// stamps) or is itself the entry (renaming and deleting the link, not what it points to).
enum class LastLink { Follow, Keep };

struct WalkedEntry {
  // The directory holding the entry (an O_PATH descriptor) and the entry's name in it: as
  // found on the host, or as the caller wrote it when it is missing. The root itself is
  // "." in the root.
  UniqueFd directory;
  std::string entry;
  // The entry's place below the root, every link resolved (empty for the root).
  std::vector<std::string> components;
  bool exists = false;
  struct stat info {};  // of the entry itself when it exists
};

// The entry of `directory` named `name`, preferring an exact match, else the first that
// matches without regard to case, with its own status in `info` (a link is not followed);
// none when there is no such entry.
std::optional<std::string> FindEntry(int directory, const std::string& name, struct stat& info);

// Walks `components` (no "." or ".." among them) beneath the directory `rootPath`, which is
// absolute and lexically normal; "" stands for the host's root, above which ".." stays put
// as on the host. Fails with PathNotFound when a directory on the way is missing or is not
// a directory, or after too many links; with AccessDenied when a link leads out of the root.
// The last component may be missing: the walk then gives its directory and written name.
Result<WalkedEntry> WalkBeneath(const std::string& rootPath,
                                const std::vector<std::string>& components, LastLink last);

}  // namespace platform
