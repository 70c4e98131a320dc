/*
 * Builds, reads and writes one configuration entry whose texts are held to fixed capacities. The
 * constructor and the text setters cut their input with CutToCapacity, and the stream constructor
 * and Store use the same capacities in the same field order, so a stored entry can be read back.
 */
#include "core/config_entry.h"

#include "core/fixed_string.h"

namespace qvl {

// Too long a text is shortened without notice; attribute and destination are taken as they come.
TConfigEntry::TConfigEntry(std::string_view description, std::string_view fileName,
                           uint16_t attribute, uint16_t destination, std::string_view password,
                           std::string_view cachePath, std::string_view cacheFlush)
    : description_(CutToCapacity(description, kDescriptionCapacity)),
      fileName_(CutToCapacity(fileName, kFileNameCapacity)),
      attribute_(attribute),
      destination_(destination),
      password_(CutToCapacity(password, kPasswordCapacity)),
      cachePath_(CutToCapacity(cachePath, kCachePathCapacity)),
      cacheFlush_(CutToCapacity(cacheFlush, kCacheFlushCapacity)) {}

// Members are initialised in the order the class declares them, not the order written here. Moving
// a member in the class would therefore change the order of the reads and break the match with
// Store.
TConfigEntry::TConfigEntry(tv::TStream& stream)
    : description_(stream.ReadString(kDescriptionCapacity)),
      fileName_(stream.ReadString(kFileNameCapacity)),
      attribute_(stream.ReadWord()),
      destination_(stream.ReadWord()),
      password_(stream.ReadString(kPasswordCapacity)),
      cachePath_(stream.ReadString(kCachePathCapacity)),
      cacheFlush_(stream.ReadString(kCacheFlushCapacity)) {}

std::unique_ptr<tv::TStreamable> TConfigEntry::Load(tv::TStream& stream) {
  return std::make_unique<TConfigEntry>(stream);
}

// Each text takes its capacity plus a length byte: 46 + 9 + 2 + 2 + 21 + 80 + 31 = 191 bytes, and
// the type number makes 193, TConfigList::kStoredEntrySize. Changing a capacity or a field means
// changing that constant too, as reading past a damaged entry relies on it.
void TConfigEntry::Store(tv::TStream& stream) const {
  stream.WriteString(description_, kDescriptionCapacity);
  stream.WriteString(fileName_, kFileNameCapacity);
  stream.WriteWord(attribute_);
  stream.WriteWord(destination_);
  stream.WriteString(password_, kPasswordCapacity);
  stream.WriteString(cachePath_, kCachePathCapacity);
  stream.WriteString(cacheFlush_, kCacheFlushCapacity);
}

void TConfigEntry::SetDescription(std::string_view value) {
  description_ = CutToCapacity(value, kDescriptionCapacity);
}

// At most 8 characters, the length of a DOS base name, which leaves the extension to be added.
void TConfigEntry::SetFileName(std::string_view value) {
  fileName_ = CutToCapacity(value, kFileNameCapacity);
}

void TConfigEntry::SetPassword(std::string_view value) {
  password_ = CutToCapacity(value, kPasswordCapacity);
}

void TConfigEntry::SetCachePath(std::string_view value) {
  cachePath_ = CutToCapacity(value, kCachePathCapacity);
}

void TConfigEntry::SetCacheFlush(std::string_view value) {
  cacheFlush_ = CutToCapacity(value, kCacheFlushCapacity);
}

}  // namespace qvl
