// TConfigList, the list of configurations kept in QVLMGR.DAT: a plain collection of
// TConfigEntry objects in the order shown on screen, stored under its own type number.
//
// Reading a stored list keeps every entry that can be read and says whether the stored form
// was sound, so that a damaged list is never taken for a short one and written back over.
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
  // One stored entry with its type number.
  static constexpr uint64_t kStoredEntrySize = 193;

  TConfigList() : TCollection(kNewLimit, kNewDelta) {}
  TConfigList(int limit, int delta) : TCollection(limit, delta) {}

  // The list of ReadStoredConfigList, whether sound or not.
  static std::unique_ptr<tv::TStreamable> Load(tv::TStream& stream);

  // Null when the index is out of range.
  TConfigEntry* EntryAt(int index) const;
};

struct StoredConfigList {
  std::unique_ptr<TConfigList> list;
  // False when the stored form was not what the list writes: a negative Count, a Limit below
  // Count, an item that is not an entry (no object, another type, a nested list, a type
  // number nobody registered) or an entry cut short by the end of the data.
  bool sound = true;
};

// Reads the stored form that follows the type number. Only entries join the list: an item
// of a registered type is read and left out, one of an unknown type is taken for an entry
// whose type number was damaged and skipped as one, and reading stops at the first entry the
// data cannot hold in full. A negative Count reads entries up to the end of the data. The
// stored Limit and Delta are kept, the Limit never below the entries read.
StoredConfigList ReadStoredConfigList(tv::TStream& stream);

}  // namespace qvl
