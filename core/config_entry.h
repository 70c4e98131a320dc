// TConfigEntry, one configuration of the list in QVLMGR.DAT: its description, the base name
// of its two files (FileName + ".A" and FileName + ".C"), their attribute at rest, the boot
// drives it is meant for, its password and its disk-cache flush command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/objects/object.h"
#include "tv/objects/stream.h"

namespace qvl {

class TConfigEntry : public tv::TStreamable {
 public:
  static constexpr uint16_t kTypeNumber = 10005;
  static constexpr size_t kDescriptionCapacity = 45;
  static constexpr size_t kFileNameCapacity = 8;
  static constexpr size_t kPasswordCapacity = 20;
  static constexpr size_t kCachePathCapacity = 79;
  static constexpr size_t kCacheFlushCapacity = 30;
  // Destination bits.
  static constexpr uint16_t kBootDrive1 = 0x01;
  static constexpr uint16_t kBootDrive2 = 0x02;

  TConfigEntry(std::string_view description, std::string_view fileName, uint16_t attribute,
               uint16_t destination, std::string_view password, std::string_view cachePath,
               std::string_view cacheFlush);
  explicit TConfigEntry(tv::TStream& stream);

  static std::unique_ptr<tv::TStreamable> Load(tv::TStream& stream);
  void Store(tv::TStream& stream) const override;

  const std::string& Description() const { return description_; }
  const std::string& FileName() const { return fileName_; }
  // 0: the files carry 0x20 (archive) at rest; 1: 0x01 (read-only).
  uint16_t Attribute() const { return attribute_; }
  // kBootDrive1 and kBootDrive2 bits.
  uint16_t Destination() const { return destination_; }
  // Empty: no password.
  const std::string& Password() const { return password_; }
  // Program run before a restart to flush a disk cache; empty: none.
  const std::string& CachePath() const { return cachePath_; }
  const std::string& CacheFlush() const { return cacheFlush_; }

  void SetDescription(std::string_view value);
  void SetFileName(std::string_view value);
  void SetAttribute(uint16_t value) { attribute_ = value; }
  void SetDestination(uint16_t value) { destination_ = value; }
  void SetPassword(std::string_view value);
  void SetCachePath(std::string_view value);
  void SetCacheFlush(std::string_view value);

 private:
  std::string description_;
  std::string fileName_;
  uint16_t attribute_ = 0;
  uint16_t destination_ = 0;
  std::string password_;
  std::string cachePath_;
  std::string cacheFlush_;
};

}  // namespace qvl
