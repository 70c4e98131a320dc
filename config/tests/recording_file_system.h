// A file system for tests that passes every call on to another one and keeps a log of the
// changes that matter to protection: each attribute set ("attr NAME 20") and each file put
// in place by a completed write ("write NAME").
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace qvl::testing {

// The wrapped file system does the real work and its results come back unchanged, so a test sees
// the same behaviour with or without this layer. SetAttribute and Replace are the two calls that
// add to the log. A file changed through Open, Rename or Delete leaves no entry.
class RecordingFileSystem : public platform::FileSystem {
 public:
  explicit RecordingFileSystem(platform::FileSystem& inner) : inner_(inner) {}

  const std::vector<std::string>& log() const { return log_; }
  void ClearLog() { log_.clear(); }

  platform::Result<std::unique_ptr<platform::File>> Open(std::string_view name,
                                                         platform::OpenMode mode) override {
    return inner_.Open(name, mode);
  }
  platform::Result<std::unique_ptr<platform::File>> CreateTemporaryBeside(
      std::string_view name, std::string& temporaryName) override {
    return inner_.CreateTemporaryBeside(name, temporaryName);
  }
  platform::Result<platform::FileInfo> Stat(std::string_view name) override {
    return inner_.Stat(name);
  }
  bool FileExists(std::string_view name) override { return inner_.FileExists(name); }
  bool DirectoryExists(std::string_view name) override { return inner_.DirectoryExists(name); }
  platform::Result<uint16_t> GetAttribute(std::string_view name) override {
    return inner_.GetAttribute(name);
  }
  // The entry is added before the call is passed on, so an attribute that the inner file system
  // refuses to set is logged too. Replace differs: it logs successes only.
  platform::DosError SetAttribute(std::string_view name, uint16_t attribute) override {
    // A 16-bit value prints as four hexadecimal digits at most, which with the closing zero takes
    // five of the eight bytes. The format pads to two digits, so 0x01 gives "01" and 0x20 gives
    // "20".
    char value[8];
    std::snprintf(value, sizeof value, "%02X", attribute);
    log_.push_back("attr " + std::string(name) + " " + value);
    return inner_.SetAttribute(name, attribute);
  }
  platform::Result<platform::DosStamp> GetStamp(std::string_view name) override {
    return inner_.GetStamp(name);
  }
  platform::DosError SetStamp(std::string_view name, platform::DosStamp stamp) override {
    return inner_.SetStamp(name, stamp);
  }
  platform::DosError Rename(std::string_view from, std::string_view to) override {
    return inner_.Rename(from, to);
  }
  // The entry waits for the result, because a failed replacement leaves no completed write to
  // report. It names the target alone; the temporary source name would differ from what a test
  // expects.
  platform::DosError Replace(std::string_view from, std::string_view to) override {
    const platform::DosError error = inner_.Replace(from, to);
    if (error == platform::DosError::None) log_.push_back("write " + std::string(to));
    return error;
  }
  platform::DosError Delete(std::string_view name) override { return inner_.Delete(name); }
  platform::DosError MakeDirectory(std::string_view name) override {
    return inner_.MakeDirectory(name);
  }
  platform::Result<std::vector<platform::FileInfo>> ListDirectory(std::string_view name) override {
    return inner_.ListDirectory(name);
  }
  std::string CurrentDirectory() override { return inner_.CurrentDirectory(); }
  platform::DosError ChangeDirectory(std::string_view name) override {
    return inner_.ChangeDirectory(name);
  }
  std::vector<char> Drives() override { return inner_.Drives(); }
  platform::Result<std::string> HostPath(std::string_view name) override {
    return inner_.HostPath(name);
  }
  platform::Result<std::string> DosNameOfHostPath(std::string_view hostPath) override {
    return inner_.DosNameOfHostPath(hostPath);
  }
  void SyncAll() override { inner_.SyncAll(); }

 private:
  // Held by reference and not owned, so the wrapped file system has to outlive this object.
  platform::FileSystem& inner_;
  // Entries stand in call order, which lets a test check that protection is set after a write and
  // not before it.
  std::vector<std::string> log_;
};

}  // namespace qvl::testing
