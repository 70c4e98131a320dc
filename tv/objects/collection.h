// TCollection: the framework's owning, ordered list of objects, with a capacity (Limit) that
// grows by Delta when full, and its stored form: Count, Limit and Delta as 16-bit signed
// words, then every item framed with Put.
//
// A collection never holds a null item. Items are destroyed with the collection, by AtFree
// and Free, and not by AtDelete, which hands the item back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tv/objects/object.h"
#include "tv/objects/stream.h"

namespace tv {

class TCollection : public TStreamable {
 public:
  // The largest Limit, the highest count the stored 16-bit form can express.
  static constexpr int kMaxCollectionSize = 32767;

  TCollection(int limit, int delta);
  // Reads the stored form. Damaged data gives what could be read: a negative Count reads no
  // items, a negative Limit counts as 0, reading stops at the first item that cannot be read
  // completely, and the capacity is never less than the items held.
  explicit TCollection(TStream& stream);
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;
  ~TCollection() override = default;

  static std::unique_ptr<TStreamable> Load(TStream& stream);
  void Store(TStream& stream) const override;

  int Count() const { return static_cast<int>(items_.size()); }
  int Limit() const { return limit_; }
  int Delta() const { return delta_; }

  // Null when the index is out of range.
  TObject* At(int index) const;
  // Insert appends. Both fail (returning false and destroying the item) for a null item, an
  // index outside 0..Count, or a full collection that cannot grow (Delta 0 or the maximum).
  bool Insert(std::unique_ptr<TObject> item);
  bool AtInsert(int index, std::unique_ptr<TObject> item);
  // Removes the item without destroying it and hands it to the caller; null when out of range.
  std::unique_ptr<TObject> AtDelete(int index);
  // Removes and destroys; out of range does nothing.
  void AtFree(int index);
  // Removes and destroys the given item when the collection holds it.
  void Free(const TObject* item);
  void FreeAll();
  // -1 when the item is not in the collection.
  int IndexOf(const TObject* item) const;

  void ForEach(const std::function<void(TObject&)>& action) const;
  TObject* FirstThat(const std::function<bool(const TObject&)>& test) const;
  TObject* LastThat(const std::function<bool(const TObject&)>& test) const;

  // Sets the capacity, never below Count nor above kMaxCollectionSize.
  void SetLimit(int limit);

 private:
  std::vector<std::unique_ptr<TObject>> items_;
  int limit_ = 0;
  int delta_ = 0;
};

}  // namespace tv
