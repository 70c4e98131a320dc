// INSTALL.CFG, the installer's list of the files it copies, and its three stream types:
// TInstallConfig (10015) holds the number of files, the total of their sizes and a
// TInstallFileList (10014), a plain collection of TInstallFileEntry (10013) objects, each a
// file's name on the distribution disk, its name in the destination directory and its size.
//
// The file comes from a disk, so DecodeInstallConfig takes only the exact layout the build
// writes (64 bytes, then 32 for each entry, nothing after them, plain DOS file names) and
// names the first thing that is wrong with anything else; nothing of a damaged file is used.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/objects/collection.h"
#include "tv/objects/object.h"
#include "tv/objects/stream.h"

namespace qvl {

class TInstallFileEntry : public tv::TStreamable {
 public:
  static constexpr uint16_t kTypeNumber = 10013;
  static constexpr size_t kNameCapacity = 12;
  // Stored size with the type number.
  static constexpr uint64_t kStoredSize = 32;

  TInstallFileEntry(std::string_view sourceName, std::string_view targetName, int32_t size);

  // The entry as DecodeInstallConfig reads it; null when it is not sound.
  static std::unique_ptr<tv::TStreamable> Load(tv::TStream& stream);
  void Store(tv::TStream& stream) const override;

  // The file's name on the distribution disk, in the current directory.
  const std::string& SourceName() const { return sourceName_; }
  // Its name in the destination directory.
  const std::string& TargetName() const { return targetName_; }
  // Carried, not used by the copy.
  int32_t Size() const { return size_; }

 private:
  std::string sourceName_;
  std::string targetName_;
  int32_t size_ = 0;
};

class TInstallFileList : public tv::TCollection {
 public:
  static constexpr uint16_t kTypeNumber = 10014;
  static constexpr int kNewLimit = 10;
  static constexpr int kNewDelta = 10;

  TInstallFileList() : TCollection(kNewLimit, kNewDelta) {}
  TInstallFileList(int limit, int delta) : TCollection(limit, delta) {}

  static std::unique_ptr<tv::TStreamable> Load(tv::TStream& stream);

  // Null when the index is out of range.
  TInstallFileEntry* EntryAt(int index) const;
};

class TInstallConfig : public tv::TStreamable {
 public:
  static constexpr uint16_t kTypeNumber = 10015;
  static constexpr size_t kReservedBytes = 46;
  // Bytes before the first entry: the two type numbers and the fields of both objects.
  static constexpr uint64_t kHeaderSize = 64;

  TInstallConfig(uint16_t fileCount, int32_t totalBytes, std::unique_ptr<TInstallFileList> files);

  static std::unique_ptr<tv::TStreamable> Load(tv::TStream& stream);
  void Store(tv::TStream& stream) const override;

  // The progress bar's end value.
  uint16_t FileCount() const { return fileCount_; }
  // Only shown.
  int32_t TotalBytes() const { return totalBytes_; }
  const TInstallFileList& Files() const { return *files_; }

  // The reserved fields, kept as read so that a file read and stored again is unchanged.
  std::array<uint8_t, kReservedBytes> reserved{};
  uint16_t reservedWord = 0;

 private:
  uint16_t fileCount_ = 0;
  int32_t totalBytes_ = 0;
  std::unique_ptr<TInstallFileList> files_;
};

// TInstallFileEntry 10013, TInstallFileList 10014, TInstallConfig 10015. False when a
// number was already taken by another type.
[[nodiscard]] bool RegisterInstallTypes();

struct InstallConfigDecoding {
  // Set when the file is sound.
  std::unique_ptr<TInstallConfig> config;
  // Otherwise what is wrong, as one line for a message box ("Entry 3 Has A Name Longer
  // Than 12 Characters.").
  std::string problem;
};

// Reads a whole INSTALL.CFG from the stream's start to its end.
InstallConfigDecoding DecodeInstallConfig(tv::TStream& stream);

// A name a file can have in the current directory: a base of 1 to 8 characters DOS takes
// in names, then optionally a dot and 1 to 3 more; no drive, no backslash, no "..", no
// device name.
bool IsPlainDosFileName(std::string_view name);

}  // namespace qvl
