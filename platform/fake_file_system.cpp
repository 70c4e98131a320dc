/*
 * Holds each drive as a tree of shared nodes and finds places in it through Resolve, which keeps a
 * missing last name apart from a missing directory on the way. Operations that change the disk ask
 * MayChange first, so a stopped disk refuses them before the name is looked at. Open files share
 * the node with the tree and go back to the file system for space, stamps and faults, so it must
 * outlive them. PutFile and PutDirectory go round the change count, the space limit and the faults
 * to set up a test's starting state.
 */
#include "platform/fake_file_system.h"

#include <algorithm>

#include "platform/dos_path.h"
#include "platform/dos_stamp.h"
#include "platform/temporary_name.h"

namespace platform {

namespace {

// The lock stands for the file by its resolved name; the file itself is made like any other.
class FakeFileLock : public FileLock {
 public:
  // Expects the key to be in the set already: Lock inserts it, and the destructor takes it out
  // again.
  FakeFileLock(std::set<std::string>& lockedNames, std::string key)
      : lockedNames_(lockedNames), key_(std::move(key)) {}
  ~FakeFileLock() override { lockedNames_.erase(key_); }
  // A copy would release the name when the first of the two is destroyed, while the other still
  // counts as held.
  FakeFileLock(const FakeFileLock&) = delete;
  FakeFileLock& operator=(const FakeFileLock&) = delete;

 private:
  std::set<std::string>& lockedNames_;
  std::string key_;
};

}  // namespace

// Owned jointly by its parent's map and by open files, so a node taken out of the tree lives until
// its last handle closes.
struct FakeFileSystem::Node {
  std::string name;
  bool isDirectory = false;
  std::vector<uint8_t> data;
  uint16_t attribute = kAttrArchive;
  DosStamp stamp;
  std::map<std::string, std::shared_ptr<Node>> children;  // by upper-case name
};

// The outcome of looking up a name. A drive's root has a node but no parent and no components; a
// missing last name has a parent but no node.
struct FakeFileSystem::Resolved {
  char drive = 'C';
  std::vector<std::string> components;  // as stored, or as written when missing
  // The last name as asked for, even when the stored entry spells it differently; new and renamed
  // entries take this spelling.
  std::string writtenLast;
  // The last component is not among these, even when it is a directory.
  std::vector<Node*> directories;  // the drive's root and every directory walked through
  std::shared_ptr<Node> parent;    // none for a drive's root
  std::shared_ptr<Node> node;      // none when missing
  // Upper case makes all spellings of one name share a key, which open faults and locks depend on.
  std::string key() const { return DosUpper(DriveForm(drive, components)); }
};

// An open file of the fake: keeps its node alive like an open host file keeps its inode.
class FakeFileSystem::OpenFile : public File {
 public:
  OpenFile(FakeFileSystem& files, std::shared_ptr<Node> node, bool canRead, bool canWrite)
      : files_(files), node_(std::move(node)), canRead_(canRead), canWrite_(canWrite) {
    ++files_.openFileCount_;
  }
  ~OpenFile() override { --files_.openFileCount_; }

  Result<size_t> Read(std::span<uint8_t> buffer) override {
    if (!canRead_) return DosError::AccessDenied;
    const std::vector<uint8_t>& data = node_->data;
    // Seek may have put the position past the end; this gives end of file and keeps the
    // subtraction below from wrapping.
    if (position_ >= data.size()) return size_t{0};
    size_t count = std::min<uint64_t>(buffer.size(), data.size() - position_);
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(position_), count, buffer.begin());
    position_ += count;
    return count;
  }

  Result<size_t> Write(std::span<const uint8_t> bytes) override {
    // Asked before the access check, so a write on a read-only handle, or an empty one, still
    // counts as a change.
    if (!files_.MayChange()) return DosError::WriteFault;
    if (!canWrite_) return DosError::AccessDenied;
    std::vector<uint8_t>& data = node_->data;
    size_t allowed = bytes.size();
    if (files_.diskSpaceLimit_) {
      const uint64_t used = files_.UsedBytes();
      // The limit can be set below what is already used; free is then 0 instead of wrapping, and
      // bytes inside the file can still be overwritten.
      const uint64_t free = *files_.diskSpaceLimit_ > used ? *files_.diskSpaceLimit_ - used : 0;
      // Only growth costs space. With a limit of 100, 90 used, a file of 40 and position 30, free
      // is 10 and maxEnd 50, so a write of 30 bytes gets 20: 10 overwrite and 10 extend.
      const uint64_t maxEnd = data.size() + free;
      allowed = position_ >= maxEnd ? 0 : std::min<uint64_t>(bytes.size(), maxEnd - position_);
    }
    // An empty write succeeds even on a full disk.
    if (allowed == 0 && !bytes.empty()) return DosError::DiskFull;
    // After a seek past the end, the gap is filled with zeros and counts as used space.
    if (position_ + allowed > data.size()) data.resize(position_ + allowed);
    std::copy_n(bytes.begin(), allowed, data.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ += allowed;
    node_->stamp = files_.Now();
    node_->attribute |= kAttrArchive;
    return allowed;
  }

  DosError Seek(uint64_t position) override {
    // Any position is accepted; the file's size changes only when something is written there.
    position_ = position;
    return DosError::None;
  }
  Result<uint64_t> Size() override { return static_cast<uint64_t>(node_->data.size()); }
  DosError Flush() override {
    DosError error = DosError::None;
    // TakeFault leaves error alone when no fault is pending, so the result is then None.
    TakeFault(files_.flushFault_, error);
    return error;
  }

 private:
  FakeFileSystem& files_;
  std::shared_ptr<Node> node_;
  bool canRead_;
  bool canWrite_;
  uint64_t position_ = 0;
};

// Directories hold no data and files no children, so this sums file contents only. A deleted file
// that is still open is outside the tree and not counted.
uint64_t FakeFileSystem::BytesIn(const Node& node) {
  uint64_t total = node.data.size();
  for (const auto& entry : node.children) total += BytesIn(*entry.second);
  return total;
}

FakeFileSystem::FakeFileSystem(Clock* clock)
    : clock_(clock), currentStamp_(PackDosStamp(LocalDateTime{})) {
  AddDrive('C');
}

FakeFileSystem::~FakeFileSystem() = default;

void FakeFileSystem::AddDrive(char drive) {
  drive = DosUpper(std::string(1, drive))[0];
  // Adding a drive again keeps its files and its current directory.
  if (drives_.contains(drive)) return;
  auto root = std::make_shared<Node>();
  root->isDirectory = true;
  root->attribute = kAttrDirectory;
  drives_[drive] = root;
  // An empty component list stands for the root.
  driveDirectories_[drive] = {};
}

DosStamp FakeFileSystem::Now() const {
  return clock_ != nullptr ? PackDosStamp(clock_->Now()) : currentStamp_;
}

// The count goes up for refused changes too. With changeCount_ at 5, StopAfterChanges(2) sets
// stopAfter_ to 7: the calls that find 5 and 6 pass, and the one that finds 7 is refused.
bool FakeFileSystem::MayChange() {
  const bool allowed = !stopAfter_ || changeCount_ < *stopAfter_;
  ++changeCount_;
  if (!allowed) refused_ = true;
  return allowed;
}

void FakeFileSystem::StopAfterChanges(int count) {
  stopAfter_ = changeCount_ + count;
}

// Uses up one pending failure and hands over its error; with none left it returns false.
bool FakeFileSystem::TakeFault(Fault& fault, DosError& error) {
  if (fault.count <= 0) return false;
  --fault.count;
  error = fault.error;
  return true;
}

// Walks the tree from the drive's root. A missing last component is no error and gives an empty
// node, so callers that need an existing entry must test for it.
Result<FakeFileSystem::Resolved> FakeFileSystem::Resolve(std::string_view name) {
  Result<DosPath> parsed = ParseDosPath(name);
  if (!parsed) return parsed.error();
  Resolved resolved;
  resolved.drive = parsed->drive.value_or(currentDrive_);
  auto drive = drives_.find(resolved.drive);
  if (drive == drives_.end()) return DosError::InvalidDrive;

  std::vector<std::string> walked;
  // Each drive has its own current directory, so a relative name with a drive letter starts from
  // that drive's, not from the current drive's.
  if (!parsed->rooted) walked = driveDirectories_[resolved.drive];
  WalkComponents(walked, parsed->components);

  std::shared_ptr<Node> directory = drive->second;
  resolved.directories.push_back(directory.get());
  // Stands when there are no components and the name is the root itself; otherwise the last step
  // of the loop replaces it.
  resolved.node = directory;
  for (size_t i = 0; i < walked.size(); ++i) {
    auto child = directory->children.find(DosUpper(walked[i]));
    std::shared_ptr<Node> found = child == directory->children.end() ? nullptr : child->second;
    // Every component but the last must be an existing directory.
    if (i + 1 < walked.size()) {
      if (!found || !found->isDirectory) return DosError::PathNotFound;
      resolved.components.push_back(found->name);
      directory = found;
      resolved.directories.push_back(directory.get());
      continue;
    }
    resolved.components.push_back(found ? found->name : walked[i]);
    resolved.writtenLast = walked[i];
    resolved.parent = directory;
    resolved.node = found;
  }
  return resolved;
}

// Does the walk of Resolve but creates what is missing. A null result always comes with error set.
std::shared_ptr<FakeFileSystem::Node> FakeFileSystem::MakeDirectories(std::string_view name,
                                                                      bool includingLast,
                                                                      std::string& lastName,
                                                                      DosError& error) {
  Result<DosPath> parsed = ParseDosPath(name);
  if (!parsed) {
    error = parsed.error();
    return nullptr;
  }
  const char letter = parsed->drive.value_or(currentDrive_);
  auto drive = drives_.find(letter);
  if (drive == drives_.end()) {
    error = DosError::InvalidDrive;
    return nullptr;
  }
  std::vector<std::string> walked;
  if (!parsed->rooted) walked = driveDirectories_[letter];
  WalkComponents(walked, parsed->components);
  // The root has no last name to give and no parent to put an entry in.
  if (walked.empty()) {
    error = DosError::AccessDenied;
    return nullptr;
  }
  // Taken before the last component may be dropped, since PutFile needs it to name the file.
  lastName = walked.back();
  if (!includingLast) walked.pop_back();
  std::shared_ptr<Node> directory = drive->second;
  for (const std::string& component : walked) {
    // The lookup inserts an empty slot for a missing name, and the reference lets the new node
    // fill it in place.
    std::shared_ptr<Node>& child = directory->children[DosUpper(component)];
    if (!child) {
      child = std::make_shared<Node>();
      child->name = component;
      child->isDirectory = true;
      child->attribute = kAttrDirectory;
      child->stamp = Now();
    }
    // A file stands where a directory is needed; directories made before this point stay.
    if (!child->isDirectory) {
      error = DosError::PathNotFound;
      return nullptr;
    }
    directory = child;
  }
  error = DosError::None;
  return directory;
}

DosError FakeFileSystem::PutFile(std::string_view name, std::string_view contents,
                                 uint16_t attribute, std::optional<DosStamp> stamp) {
  std::string lastName;
  DosError error = DosError::None;
  std::shared_ptr<Node> directory = MakeDirectories(name, false, lastName, error);
  if (!directory) return error;
  std::shared_ptr<Node>& node = directory->children[DosUpper(lastName)];
  // A directory is never turned into a file.
  if (node && node->isDirectory) return DosError::AccessDenied;
  if (!node) {
    node = std::make_shared<Node>();
    node->name = lastName;
  }
  // An existing node is reused, so handles already open on it see the new contents, and its stored
  // spelling stays.
  node->data.assign(contents.begin(), contents.end());
  // The directory bit is masked out so that the attribute cannot contradict isDirectory.
  node->attribute = static_cast<uint16_t>(attribute & ~kAttrDirectory);
  node->stamp = stamp.value_or(Now());
  return DosError::None;
}

DosError FakeFileSystem::PutDirectory(std::string_view name) {
  std::string lastName;
  DosError error = DosError::None;
  std::shared_ptr<Node> directory = MakeDirectories(name, true, lastName, error);
  return directory ? DosError::None : error;
}

std::optional<std::string> FakeFileSystem::Contents(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved || !resolved->node || resolved->node->isDirectory) return std::nullopt;
  return std::string(resolved->node->data.begin(), resolved->node->data.end());
}

// Sums all drives, so the space limit is shared between them.
uint64_t FakeFileSystem::UsedBytes() const {
  uint64_t total = 0;
  for (const auto& entry : drives_) total += BytesIn(*entry.second);
  return total;
}

void FakeFileSystem::FailOpens(std::string_view name, int count, DosError error) {
  Result<Resolved> resolved = Resolve(name);
  // The key is fixed now, so a later change of directory does not move the fault. A name that does
  // not resolve is kept by its upper-case text.
  openFaults_[resolved ? resolved->key() : DosUpper(name)] = Fault{count, error};
}

void FakeFileSystem::FailFlushes(int count, DosError error) {
  flushFault_ = Fault{count, error};
}

void FakeFileSystem::FailReplaces(int count, DosError error) {
  replaceFault_ = Fault{count, error};
}

Result<std::unique_ptr<File>> FakeFileSystem::Open(std::string_view name, OpenMode mode) {
  // Only Create changes the disk by opening; the other modes are not counted, though their later
  // writes are.
  if (mode == OpenMode::Create && !MayChange()) return DosError::WriteFault;
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  DosError fault = DosError::None;
  // Comes before the checks on the node, so a fault also hits a missing file, while a name that
  // fails to resolve uses none up.
  if (auto injected = openFaults_.find(resolved->key());
      injected != openFaults_.end() && TakeFault(injected->second, fault)) {
    return fault;
  }
  std::shared_ptr<Node> node = resolved->node;
  if (node && node->isDirectory) return DosError::AccessDenied;
  if (!node && mode != OpenMode::Create) return DosError::FileNotFound;
  if (node && mode != OpenMode::Read && (node->attribute & kAttrReadOnly)) {
    return DosError::AccessDenied;
  }
  if (mode == OpenMode::Create) {
    if (!node) {
      node = std::make_shared<Node>();
      node->name = resolved->writtenLast;
      // The parent is set here: only a root lacks one, and a root was turned away above as a
      // directory.
      resolved->parent->children[DosUpper(node->name)] = node;
    }
    // Emptied in place: other handles on the file see it shrink, and its attributes stay apart
    // from the added archive bit.
    node->data.clear();
    node->attribute |= kAttrArchive;
    node->stamp = Now();
  }
  // Create therefore gives a handle that can both read and write.
  const bool canRead = mode != OpenMode::Write;
  const bool canWrite = mode != OpenMode::Read;
  return std::unique_ptr<File>(std::make_unique<OpenFile>(*this, node, canRead, canWrite));
}

Result<std::unique_ptr<File>> FakeFileSystem::CreateTemporaryBeside(std::string_view name,
                                                                    std::string& temporaryName) {
  if (!MayChange()) return DosError::WriteFault;
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  // Nothing can lie beside a root. The named file itself need not exist.
  if (!resolved->parent) return DosError::PathNotFound;
  std::string candidate;
  // The counter keeps rising across calls, and names already in the directory are skipped. The
  // candidate serves as map key unchanged, so it must be in upper case.
  do {
    candidate = TemporaryFileName(++temporaryCounter_);
  } while (resolved->parent->children.contains(candidate));
  auto node = std::make_shared<Node>();
  node->name = candidate;
  node->stamp = Now();
  resolved->parent->children[candidate] = node;
  std::vector<std::string> components = resolved->components;
  // Swapping only the last component keeps the temporary file on the same drive, which a later
  // Replace requires.
  components.back() = candidate;
  temporaryName = DriveForm(resolved->drive, components);
  return std::unique_ptr<File>(std::make_unique<OpenFile>(*this, node, true, true));
}

Result<FileInfo> FakeFileSystem::Stat(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  const std::shared_ptr<Node>& node = resolved->node;
  if (!node) return DosError::FileNotFound;
  FileInfo info;
  info.name = node->name;
  info.size = node->data.size();
  info.stamp = node->stamp;
  info.attribute = node->attribute;
  info.isDirectory = node->isDirectory;
  return info;
}

bool FakeFileSystem::FileExists(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  return resolved.ok() && resolved->node && !resolved->node->isDirectory;
}

bool FakeFileSystem::DirectoryExists(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  return resolved.ok() && resolved->node && resolved->node->isDirectory;
}

Result<std::shared_ptr<FakeFileSystem::Node>> FakeFileSystem::ExistingNode(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (!resolved->node) return DosError::FileNotFound;
  return resolved->node;
}

Result<uint16_t> FakeFileSystem::GetAttribute(std::string_view name) {
  Result<std::shared_ptr<Node>> node = ExistingNode(name);
  if (!node) return node.error();
  return (*node)->attribute;
}

DosError FakeFileSystem::SetAttribute(std::string_view name, uint16_t attribute) {
  if (!MayChange()) return DosError::WriteFault;
  Result<std::shared_ptr<Node>> node = ExistingNode(name);
  if (!node) return node.error();
  // For a directory the call succeeds and changes nothing.
  if (!(*node)->isDirectory) {
    (*node)->attribute = static_cast<uint16_t>(attribute & ~kAttrDirectory);
  }
  return DosError::None;
}

Result<DosStamp> FakeFileSystem::GetStamp(std::string_view name) {
  Result<std::shared_ptr<Node>> node = ExistingNode(name);
  if (!node) return node.error();
  return (*node)->stamp;
}

DosError FakeFileSystem::SetStamp(std::string_view name, DosStamp stamp) {
  if (!MayChange()) return DosError::WriteFault;
  Result<std::shared_ptr<Node>> node = ExistingNode(name);
  if (!node) return node.error();
  // Host stamps pass through local time, which normalises impossible fields the same way.
  (*node)->stamp = DosStampFromTime(TimeFromDosStamp(stamp));
  return DosError::None;
}

DosError FakeFileSystem::Rename(std::string_view from, std::string_view to) {
  if (!MayChange()) return DosError::WriteFault;
  Result<Resolved> source = Resolve(from);
  if (!source) return source.error();
  Result<Resolved> target = Resolve(to);
  if (!target) return target.error();
  if (!source->node) return DosError::FileNotFound;
  // A root can be neither moved nor used as a target.
  if (!source->parent || !target->parent) return DosError::AccessDenied;
  if (source->drive != target->drive) return DosError::NotSameDevice;
  // A target that is the source itself is let through, so a rename can change just the case of a
  // name.
  if (target->node && target->node != source->node) return DosError::FileExists;
  // A directory cannot move into itself or below itself.
  if (std::find(target->directories.begin(), target->directories.end(), source->node.get()) !=
      target->directories.end()) {
    // Moving C:\A to C:\A\B finds A among the target's directories; allowed, it would cut A off
    // from the root and make it own itself.
    return DosError::AccessDenied;
  }
  std::shared_ptr<Node> node = source->node;
  // Must come before the name changes, because the key is made from the old name, and before the
  // insert, because a change of case has the same key and would erase the moved entry.
  source->parent->children.erase(DosUpper(node->name));
  node->name = target->writtenLast;
  target->parent->children[DosUpper(node->name)] = node;
  return DosError::None;
}

DosError FakeFileSystem::Replace(std::string_view from, std::string_view to) {
  if (!MayChange()) return DosError::WriteFault;
  Result<Resolved> source = Resolve(from);
  if (!source) return source.error();
  Result<Resolved> target = Resolve(to);
  if (!target) return target.error();
  if (!source->node) return DosError::FileNotFound;
  if (source->node->isDirectory || !target->parent) return DosError::AccessDenied;
  if (source->drive != target->drive) return DosError::NotSameDevice;
  if (target->node && (target->node->isDirectory || (target->node->attribute & kAttrReadOnly))) {
    return DosError::AccessDenied;
  }
  // Taken after all the checks, so only a replace that would have worked uses up a fault, and both
  // files are left as they were.
  DosError fault = DosError::None;
  if (TakeFault(replaceFault_, fault)) return fault;
  if (target->node == source->node) return DosError::None;
  std::shared_ptr<Node> node = source->node;
  source->parent->children.erase(DosUpper(node->name));
  // An existing target keeps its stored spelling, while data, attribute and stamp come from the
  // source.
  node->name = target->node ? target->node->name : target->writtenLast;
  // Overwrites the target's slot; handles open on the old file keep its node and contents.
  target->parent->children[DosUpper(node->name)] = node;
  return DosError::None;
}

DosError FakeFileSystem::Delete(std::string_view name) {
  if (!MayChange()) return DosError::WriteFault;
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (!resolved->node) return DosError::FileNotFound;
  if (resolved->node->isDirectory || (resolved->node->attribute & kAttrReadOnly)) {
    return DosError::AccessDenied;
  }
  // The parent is set, since a root is a directory and was refused above. Open handles go on
  // working on the removed node.
  resolved->parent->children.erase(DosUpper(resolved->node->name));
  return DosError::None;
}

DosError FakeFileSystem::MakeDirectory(std::string_view name) {
  if (!MayChange()) return DosError::WriteFault;
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  // Any existing entry is refused, the root included, so the parent used below is always set.
  if (resolved->node) return DosError::AccessDenied;
  auto node = std::make_shared<Node>();
  node->name = resolved->writtenLast;
  node->isDirectory = true;
  node->attribute = kAttrDirectory;
  node->stamp = Now();
  resolved->parent->children[DosUpper(node->name)] = node;
  return DosError::None;
}

Result<std::vector<FileInfo>> FakeFileSystem::ListDirectory(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (!resolved->node || !resolved->node->isDirectory) return DosError::PathNotFound;
  std::vector<FileInfo> entries;
  for (const auto& [key, node] : resolved->node->children) {
    FileInfo info;
    info.name = node->name;
    info.size = node->data.size();
    info.stamp = node->stamp;
    info.attribute = node->attribute;
    info.isDirectory = node->isDirectory;
    entries.push_back(std::move(info));
  }
  // The map is ordered by upper-case key; this orders by stored name instead, where capitals sort
  // before small letters.
  std::sort(entries.begin(), entries.end(),
            [](const FileInfo& a, const FileInfo& b) { return a.name < b.name; });
  return entries;
}

std::string FakeFileSystem::CurrentDirectory() {
  return DriveForm(currentDrive_, driveDirectories_[currentDrive_]);
}

DosError FakeFileSystem::ChangeDirectory(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (!resolved->node || !resolved->node->isDirectory) return DosError::PathNotFound;
  // Naming another drive also makes it the current one; the drive left behind keeps its own
  // directory.
  currentDrive_ = resolved->drive;
  // Kept as names, not as a node, so relative names stop resolving if the directory is renamed.
  driveDirectories_[resolved->drive] = resolved->components;
  return DosError::None;
}

std::vector<char> FakeFileSystem::Drives() {
  std::vector<char> letters;
  // The map gives the letters in ascending order.
  for (const auto& entry : drives_) letters.push_back(entry.first);
  return letters;
}

Result<std::string> FakeFileSystem::HostPath(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  std::string path = std::string("/") + resolved->drive;
  for (const std::string& component : resolved->components) path += "/" + component;
  return path;
}

Result<std::unique_ptr<FileLock>> FakeFileSystem::Lock(std::string_view name) {
  Result<Resolved> resolved = Resolve(name);
  if (!resolved) return resolved.error();
  if (resolved->node && resolved->node->isDirectory) return DosError::AccessDenied;
  if (!resolved->node) {
    // Making the file goes through Open, so it counts as a change and can meet an open fault. The
    // handle closes at the end of this block.
    Result<std::unique_ptr<File>> made = Open(name, OpenMode::Create);
    if (!made) return made.error();
  }
  const std::string key = resolved->key();
  // Only other Lock calls look at this set; opening, writing or deleting a locked file is not held
  // back.
  if (!lockedNames_.insert(key).second) return DosError::SharingViolation;
  return std::unique_ptr<FileLock>(std::make_unique<FakeFileLock>(lockedNames_, key));
}

// Undoes HostPath by text alone: the file need not exist, and the spelling is not matched against
// stored names.
Result<std::string> FakeFileSystem::DosNameOfHostPath(std::string_view hostPath) {
  if (hostPath.size() < 2 || hostPath[0] != '/') return DosError::PathNotFound;
  const char drive = DosUpper(hostPath.substr(1, 1))[0];
  if (!drives_.contains(drive)) return DosError::PathNotFound;
  // The drive must be a single letter, so "/CX" is refused.
  if (hostPath.size() > 2 && hostPath[2] != '/') return DosError::PathNotFound;
  // "/C" leaves nothing after the letter and is read as the root.
  Result<DosPath> parsed = ParseDosPath(hostPath.substr(2).empty() ? "/" : hostPath.substr(2));
  if (!parsed) return parsed.error();
  return DriveForm(drive, parsed->components);
}

}  // namespace platform
