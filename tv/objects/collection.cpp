/*
 * Keeps owned objects in a vector and enforces a separate capacity number on it. Insertions go
 * through AtInsert, which raises limit_ by delta_ when the list is full, and single removals go
 * through AtDelete. SetLimit holds limit_ between Count and kMaxCollectionSize, which is why Store
 * can write both as 16-bit words. The stream constructor reads those words back in the order Store
 * wrote them.
 */
#include "tv/objects/collection.h"

#include <algorithm>

namespace tv {

TCollection::TCollection(int limit, int delta) : delta_(delta) {
  SetLimit(limit);
}

TCollection::TCollection(TStream& stream) {
  const auto count = static_cast<int16_t>(stream.ReadWord());
  const auto limit = static_cast<int16_t>(stream.ReadWord());
  delta_ = static_cast<int16_t>(stream.ReadWord());
  // Items are read one by one rather than reserved from the stored Limit, so a bogus Limit
  // or Count costs nothing.
  for (int i = 0; i < count && stream.Ok(); ++i) {
    std::unique_ptr<TStreamable> item = stream.Get();
    if (!stream.Ok()) break;  // an item cut short by the end of the data is left out
    if (item) items_.push_back(std::move(item));
  }
  // The limit is applied last, so the clamp sees the items really held: a stored limit of 2 with 5
  // items read becomes 5.
  SetLimit(limit);
}

std::unique_ptr<TStreamable> TCollection::Load(TStream& stream) {
  return std::make_unique<TCollection>(stream);
}

void TCollection::Store(TStream& stream) const {
  stream.WriteWord(static_cast<uint16_t>(Count()));
  stream.WriteWord(static_cast<uint16_t>(limit_));
  stream.WriteWord(static_cast<uint16_t>(static_cast<int16_t>(delta_)));
  for (const std::unique_ptr<TObject>& item : items_) stream.Put(item.get());
}

TObject* TCollection::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

bool TCollection::Insert(std::unique_ptr<TObject> item) {
  return AtInsert(Count(), std::move(item));
}

bool TCollection::AtInsert(int index, std::unique_ptr<TObject> item) {
  if (!item || index < 0 || index > Count()) return false;
  if (Count() == limit_) {
    if (delta_ <= 0 || limit_ >= kMaxCollectionSize) return false;
    // With a limit of 32760 and a delta of 10, SetLimit stops at 32767, which still leaves room
    // for this item.
    SetLimit(limit_ + delta_);
  }
  items_.insert(items_.begin() + index, std::move(item));
  return true;
}

std::unique_ptr<TObject> TCollection::AtDelete(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  // The move leaves a null in the slot, so the erase must follow at once to keep the list free of
  // nulls.
  std::unique_ptr<TObject> item = std::move(items_[static_cast<size_t>(index)]);
  items_.erase(items_.begin() + index);
  return item;
}

void TCollection::AtFree(int index) {
  // The returned pointer is dropped here, and that destroys the item.
  AtDelete(index);
}

void TCollection::Free(const TObject* item) {
  // An item not found gives index -1, which AtDelete ignores.
  AtFree(IndexOf(item));
}

void TCollection::FreeAll() {
  items_.clear();
}

int TCollection::IndexOf(const TObject* item) const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[static_cast<size_t>(i)].get() == item) return i;
  }
  return -1;
}

void TCollection::ForEach(const std::function<void(TObject&)>& action) const {
  // The action must not insert or remove items, since that would invalidate the running iteration.
  for (const std::unique_ptr<TObject>& item : items_) action(*item);
}

TObject* TCollection::FirstThat(const std::function<bool(const TObject&)>& test) const {
  for (const std::unique_ptr<TObject>& item : items_) {
    if (test(*item)) return item.get();
  }
  return nullptr;
}

TObject* TCollection::LastThat(const std::function<bool(const TObject&)>& test) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (test(**it)) return it->get();
  }
  return nullptr;
}

void TCollection::SetLimit(int limit) {
  limit_ = std::clamp(limit, Count(), kMaxCollectionSize);
}

}  // namespace tv
