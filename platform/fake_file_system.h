// An in-memory file system for tests, with the DOS rules of the host one (drive letters,
// case-insensitive names, attributes, stamps, read-only files refused for writing, the
// rename, replace and delete rules, a current drive and directory, advisory locks) and with
// faults that can be injected: a disk-space limit, failing opens of a name, failing flushes
// and replaces, and a disk that stops after a number of changes, as a machine that stops
// there would leave it. It keeps no second names (Link fails with AccessDenied).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"

namespace platform {

class FakeFileSystem : public FileSystem {
 public:
  // Starts with an empty drive C, current directory "C:\". Files written get their stamp
  // from `clock` when one is given, else from SetCurrentStamp.
  explicit FakeFileSystem(Clock* clock = nullptr);
  ~FakeFileSystem() override;
  FakeFileSystem(const FakeFileSystem&) = delete;
  FakeFileSystem& operator=(const FakeFileSystem&) = delete;

  // Direct access for tests. PutFile and PutDirectory make missing directories on the way
  // and ignore attributes (a read-only file is replaced too).
  void AddDrive(char drive);
  DosError PutFile(std::string_view name, std::string_view contents,
                   uint16_t attribute = kAttrArchive, std::optional<DosStamp> stamp = {});
  DosError PutDirectory(std::string_view name);
  // The bytes of a file; nothing for a missing file or a directory.
  std::optional<std::string> Contents(std::string_view name);
  void SetCurrentStamp(DosStamp stamp) { currentStamp_ = stamp; }

  // Faults. With a limit, all files together hold at most `bytes`; a write that does not
  // fit writes what fits, and fails with DiskFull when nothing does.
  void SetDiskSpaceLimit(std::optional<uint64_t> bytes) { diskSpaceLimit_ = bytes; }
  uint64_t UsedBytes() const;
  // The next `count` opens of `name` (in any mode) fail with `error`.
  void FailOpens(std::string_view name, int count, DosError error);
  void FailFlushes(int count, DosError error);
  void FailReplaces(int count, DosError error);
  // Crash points. After `count` more changes the disk stops: every later change fails with
  // WriteFault and changes nothing. A change is each call that makes, writes, renames,
  // replaces or deletes a file or directory or sets an attribute or stamp (PutFile and
  // PutDirectory do not count). Resume lets changes through again.
  void StopAfterChanges(int count);
  void Resume() {
    stopAfter_.reset();
    refused_ = false;
  }
  // True once a change was refused since the stop was set.
  bool stopped() const { return refused_; }
  // Changes asked for so far, those refused after a stop included.
  int changeCount() const { return changeCount_; }

  // Observations.
  int openFileCount() const { return openFileCount_; }
  int syncCount() const { return syncCount_; }

  Result<std::unique_ptr<File>> Open(std::string_view name, OpenMode mode) override;
  Result<std::unique_ptr<File>> CreateTemporaryBeside(std::string_view name,
                                                      std::string& temporaryName) override;
  Result<FileInfo> Stat(std::string_view name) override;
  bool FileExists(std::string_view name) override;
  bool DirectoryExists(std::string_view name) override;
  Result<uint16_t> GetAttribute(std::string_view name) override;
  DosError SetAttribute(std::string_view name, uint16_t attribute) override;
  Result<DosStamp> GetStamp(std::string_view name) override;
  DosError SetStamp(std::string_view name, DosStamp stamp) override;
  DosError Rename(std::string_view from, std::string_view to) override;
  DosError Replace(std::string_view from, std::string_view to) override;
  DosError Delete(std::string_view name) override;
  DosError MakeDirectory(std::string_view name) override;
  Result<std::vector<FileInfo>> ListDirectory(std::string_view name) override;
  std::string CurrentDirectory() override;
  DosError ChangeDirectory(std::string_view name) override;
  std::vector<char> Drives() override;
  // "/C/QVLMGR/DEFAULT.A" for "C:\QVLMGR\DEFAULT.A": a made-up path no host file has.
  Result<std::string> HostPath(std::string_view name) override;
  Result<std::string> DosNameOfHostPath(std::string_view hostPath) override;
  void SyncAll() override { ++syncCount_; }
  // Held until the lock object is destroyed, which must happen before this file system is.
  Result<std::unique_ptr<FileLock>> Lock(std::string_view name) override;

 private:
  struct Node;
  class OpenFile;
  struct Resolved;

  struct Fault {
    int count = 0;
    DosError error = DosError::None;
  };

  Result<Resolved> Resolve(std::string_view name);
  // The file or directory `name` names; FileNotFound when there is none.
  Result<std::shared_ptr<Node>> ExistingNode(std::string_view name);
  DosStamp Now() const;
  // Makes the directories `name` runs through, and the last one too when `includingLast`;
  // gives the directory that holds (or is) the last component.
  std::shared_ptr<Node> MakeDirectories(std::string_view name, bool includingLast,
                                        std::string& lastName, DosError& error);
  static bool TakeFault(Fault& fault, DosError& error);
  // Counts one change; false once the disk has stopped, and then the change must not happen.
  bool MayChange();
  static uint64_t BytesIn(const Node& node);

  Clock* clock_;
  DosStamp currentStamp_;
  std::map<char, std::shared_ptr<Node>> drives_;
  std::map<char, std::vector<std::string>> driveDirectories_;
  char currentDrive_ = 'C';
  std::optional<uint64_t> diskSpaceLimit_;
  std::map<std::string, Fault> openFaults_;
  Fault flushFault_;
  Fault replaceFault_;
  int openFileCount_ = 0;
  int syncCount_ = 0;
  unsigned temporaryCounter_ = 0;
  int changeCount_ = 0;
  std::optional<int> stopAfter_;
  bool refused_ = false;
  std::set<std::string> lockedNames_;
};

}  // namespace platform
