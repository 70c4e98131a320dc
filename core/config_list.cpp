#include "core/config_list.h"

namespace qvl {

namespace {

enum class ItemRead { Entry, NotAnEntry, End };

uint64_t Remaining(tv::TStream& stream) {
  const uint64_t size = stream.GetSize();
  const uint64_t position = stream.GetPos();
  return size > position ? size - position : 0;
}

ItemRead ReadItem(tv::TStream& stream, TConfigList& list) {
  if (Remaining(stream) < TConfigList::kStoredEntrySize) return ItemRead::End;
  const uint64_t start = stream.GetPos();
  std::unique_ptr<tv::TStreamable> item = stream.Get();
  if (stream.Status() == tv::stGetError) {
    // Entries are all of one size, so the items after a damaged type number can still be
    // found where they belong.
    stream.Reset();
    stream.Seek(start + TConfigList::kStoredEntrySize);
    return ItemRead::NotAnEntry;
  }
  if (!stream.Ok()) return ItemRead::End;
  if (dynamic_cast<TConfigEntry*>(item.get()) == nullptr) return ItemRead::NotAnEntry;
  // Only a list of more entries than the stored form can count is refused.
  return list.Insert(std::move(item)) ? ItemRead::Entry : ItemRead::End;
}

}  // namespace

std::unique_ptr<tv::TStreamable> TConfigList::Load(tv::TStream& stream) {
  return ReadStoredConfigList(stream).list;
}

TConfigEntry* TConfigList::EntryAt(int index) const {
  return dynamic_cast<TConfigEntry*>(At(index));
}

StoredConfigList ReadStoredConfigList(tv::TStream& stream) {
  const auto count = static_cast<int16_t>(stream.ReadWord());
  const auto limit = static_cast<int16_t>(stream.ReadWord());
  const auto delta = static_cast<int16_t>(stream.ReadWord());
  StoredConfigList stored;
  stored.sound = stream.Ok() && count >= 0 && limit >= count;
  // Room for every entry the data holds; the stored Limit is applied afterwards.
  stored.list = std::make_unique<TConfigList>(tv::TCollection::kMaxCollectionSize, delta);
  const bool toTheEnd = count < 0;
  for (int i = 0; stream.Ok() && (toTheEnd ? Remaining(stream) > 0 : i < count); ++i) {
    const ItemRead read = ReadItem(stream, *stored.list);
    if (read != ItemRead::Entry) stored.sound = false;
    if (read == ItemRead::End) break;
  }
  stored.list->SetLimit(limit);
  return stored;
}

}  // namespace qvl
