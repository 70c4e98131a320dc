// TConfigList, the list of configurations kept in QVLMGR.DAT: a plain collection of
// TConfigEntry objects in the order shown on screen, stored under its own type number.
#pragma once

#include <cstdint>
#include <memory>

#include "core/config_entry.h"
#include "tv/objects/collection.h"
#include "tv/objects/stream.h"

namespace qvl {

class TConfigList : public tv::TCollection {
 public:
  static constexpr uint16_t kTypeNumber = 10006;
  static constexpr int kNewLimit = 10;
  static constexpr int kNewDelta = 10;

  TConfigList() : TCollection(kNewLimit, kNewDelta) {}
  // Items of any other type found in the stored list are left out, so every item is a
  // TConfigEntry.
  explicit TConfigList(tv::TStream& stream);

  static std::unique_ptr<tv::TStreamable> Load(tv::TStream& stream);

  // Null when the index is out of range.
  TConfigEntry* EntryAt(int index) const;
};

}  // namespace qvl
