// The owning collection: insertion and removal, growth by Delta, searching, and reading its
// stored form, sound or damaged.
#include "tv/objects/collection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config_list.h"
#include "core/tests/test_support.h"

namespace tv {
namespace {

using qvl::testing::ByteImage;

// Counts its own destructions, to tell freeing from removing.
class TCounted : public TObject {
 public:
  TCounted(int value, int& destroyed) : value(value), destroyed_(destroyed) {}
  ~TCounted() override { ++destroyed_; }
  int value;

 private:
  // Refers to the counter of the fixture, so an item must be destroyed before the fixture is.
  // Collections local to a test body meet this.
  int& destroyed_;
};

class CollectionTest : public ::testing::Test {
 protected:
  std::unique_ptr<TCounted> Item(int value) {
    return std::make_unique<TCounted>(value, destroyed_);
  }
  // Lists the values in collection order. The unchecked cast is valid only because these tests
  // insert nothing but TCounted items.
  std::vector<int> Values(const TCollection& collection) {
    std::vector<int> values;
    collection.ForEach(
        [&](TObject& item) { values.push_back(static_cast<TCounted&>(item).value); });
    return values;
  }
  int destroyed_ = 0;
};

// The third insertion finds the limit of 2 reached and the sixth the limit of 5, each adding Delta
// 3. The two insertions by position then fill the collection to exactly 8, which makes 8 the first
// index past the end.
TEST_F(CollectionTest, InsertsInOrderAndGrowsByDelta) {
  TCollection collection(2, 3);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(collection.Insert(Item(i)));
  EXPECT_EQ(collection.Count(), 6);
  EXPECT_EQ(collection.Limit(), 8);  // 2, then 5, then 8
  ASSERT_TRUE(collection.AtInsert(0, Item(-1)));
  // Position 3 is counted after -1 has moved the rest up by one, so 99 lands before the value 2.
  ASSERT_TRUE(collection.AtInsert(3, Item(99)));
  EXPECT_EQ(Values(collection), (std::vector<int>{-1, 0, 1, 99, 2, 3, 4, 5}));
  EXPECT_EQ(collection.At(8), nullptr);
  EXPECT_EQ(collection.At(-1), nullptr);
}

// Insertion takes ownership even when it fails, so a refused item must not leak.
TEST_F(CollectionTest, RefusedInsertionsDestroyTheItem) {
  TCollection full(1, 0);
  ASSERT_TRUE(full.Insert(Item(1)));
  EXPECT_FALSE(full.Insert(Item(2)));       // full, cannot grow
  EXPECT_FALSE(full.AtInsert(5, Item(3)));  // beyond the end
  EXPECT_FALSE(full.Insert(nullptr));       // never a null item
  EXPECT_EQ(full.Count(), 1);
  // The items 2 and 3 were destroyed; the null added nothing, and item 1 is still held.
  EXPECT_EQ(destroyed_, 2);
}

// Traces the values 0, 1, 2, 3: AtDelete(1) leaves 0, 2, 3; AtFree(0) leaves 2, 3; freeing the
// item at index 1 leaves 2.
TEST_F(CollectionTest, DeleteHandsBackFreeDestroys) {
  TCollection collection(10, 10);
  for (int i = 0; i < 4; ++i) collection.Insert(Item(i));
  TObject* second = collection.At(1);
  EXPECT_EQ(collection.IndexOf(second), 1);

  std::unique_ptr<TObject> removed = collection.AtDelete(1);
  EXPECT_EQ(removed.get(), second);
  EXPECT_EQ(destroyed_, 0);
  EXPECT_EQ(collection.IndexOf(second), -1);

  collection.AtFree(0);
  EXPECT_EQ(destroyed_, 1);
  collection.Free(collection.At(1));
  EXPECT_EQ(destroyed_, 2);
  // The unique_ptr still owns this item, so destroying it here would free it twice.
  collection.Free(removed.get());  // not held: nothing happens
  collection.AtFree(7);
  EXPECT_EQ(destroyed_, 2);
  EXPECT_EQ(Values(collection), (std::vector<int>{2}));
  EXPECT_EQ(collection.AtDelete(3), nullptr);
}

// Both searches return the item itself or null. The even values 4 and 6 stand at indexes 1 and 2,
// one for each direction.
TEST_F(CollectionTest, FirstThatAndLastThat) {
  TCollection collection(10, 10);
  for (int value : {1, 4, 6, 7}) collection.Insert(Item(value));
  const auto even = [](const TObject& item) {
    return static_cast<const TCounted&>(item).value % 2 == 0;
  };
  EXPECT_EQ(collection.FirstThat(even), collection.At(1));
  EXPECT_EQ(collection.LastThat(even), collection.At(2));
  EXPECT_EQ(collection.FirstThat([](const TObject&) { return false; }), nullptr);
}

TEST_F(CollectionTest, SetLimitStaysBetweenCountAndMaximum) {
  TCollection collection(10, 10);
  for (int i = 0; i < 3; ++i) collection.Insert(Item(i));
  // A limit of 1 would cut off held items, so it is raised to the count of 3.
  collection.SetLimit(1);
  EXPECT_EQ(collection.Limit(), 3);
  collection.SetLimit(1'000'000);
  EXPECT_EQ(collection.Limit(), TCollection::kMaxCollectionSize);
}

// Reading stored lists, sound and damaged, through the configuration list.
class StoredListTest : public ::testing::Test {
 protected:
  // Reading turns type numbers into objects, so the types must be registered first.
  void SetUp() override { qvl::testing::RegisterAllTypes(); }

  // The header values are independent of the number of entries written, which lets a test make
  // them disagree.
  static ByteImage List(int16_t count, int16_t limit, int16_t delta, int entries) {
    // Four words of header take 8 bytes, and each entry takes 193 including its own type number.
    ByteImage image(8 + 193 * static_cast<size_t>(entries));
    image.Word(0, 10006)
        .Word(2, static_cast<uint16_t>(count))
        .Word(4, static_cast<uint16_t>(limit))
        .Word(6, static_cast<uint16_t>(delta));
    for (int i = 0; i < entries; ++i) {
      const size_t at = 8 + 193 * static_cast<size_t>(i);
      image.Word(at, 10005).Text(at + 2, "Entry " + std::to_string(i)).Text(at + 48, "E");
    }
    return image;
  }
};

TEST_F(StoredListTest, DamagedHeadersAndShortListsKeepWhatCouldBeRead) {
  struct Case {
    const char* what;
    std::string bytes;
    int count;
    int limit;
  };
  // 587 bytes: 8 + 3 * 193. The cut cases below take prefixes of this.
  const std::string threeEntries = List(3, 10, 10, 3).bytes();
  const Case cases[] = {
      {"sound", threeEntries, 3, 10},
      // A negative Count says nothing about the entries stored: all that are there are read.
      {"negative count", List(-2, 10, 10, 3).bytes(), 3, 10},
      {"negative limit", List(3, -5, 10, 3).bytes(), 3, 3},
      {"limit below count", List(3, 1, 10, 3).bytes(), 3, 3},
      {"bogus huge count and limit", List(32767, 32767, 10, 2).bytes(), 2, 32767},
      {"cut inside the third entry", threeEntries.substr(0, 8 + 193 * 2 + 100), 2, 10},
      {"cut after the header", threeEntries.substr(0, 8), 0, 10},
      {"cut inside the header", threeEntries.substr(0, 5), 0, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<qvl::TConfigList> list = qvl::testing::ReadBackAs<qvl::TConfigList>(c.bytes);
    ASSERT_NE(list, nullptr) << c.what;
    EXPECT_EQ(list->Count(), c.count) << c.what;
    EXPECT_EQ(list->Limit(), c.limit) << c.what;
    for (int i = 0; i < list->Count(); ++i) {
      ASSERT_NE(list->EntryAt(i), nullptr) << c.what;
      EXPECT_EQ(list->EntryAt(i)->Description(), "Entry " + std::to_string(i)) << c.what;
    }
  }
}

TEST_F(StoredListTest, ItemsOfOtherTypesAndNullItemsAreLeftOut) {
  // The pieces begin at 8 (entry), 201 (null word), 203 (setup record of 268 bytes) and 471
  // (entry), 664 bytes in all. "Last" is found only if each skipped item is consumed at its full
  // length.
  ByteImage image(8 + 193 + 2 + 268 + 193);
  // The stored Count of 4 includes the two items that are left out.
  image.Word(0, 10006).Word(2, 4).Word(4, 10).Word(6, 10);
  image.Word(8, 10005).Text(10, "First");
  image.Word(8 + 193, 0);      // no object
  image.Word(8 + 195, 10002);  // a setup record where an entry belongs
  image.Word(8 + 195 + 268, 10005).Text(8 + 195 + 268 + 2, "Last");
  std::unique_ptr<qvl::TConfigList> list =
      qvl::testing::ReadBackAs<qvl::TConfigList>(image.bytes());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->EntryAt(0)->Description(), "First");
  EXPECT_EQ(list->EntryAt(1)->Description(), "Last");
}

TEST_F(StoredListTest, ANewListStartsWithLimitAndDeltaTen) {
  qvl::TConfigList list;
  EXPECT_EQ(list.Limit(), 10);
  EXPECT_EQ(list.Delta(), 10);
  // The eleventh insertion exceeds the limit of 10 and grows it by Delta to 20, and the stored
  // header carries the grown limit.
  for (int i = 0; i < 11; ++i) {
    ASSERT_TRUE(list.Insert(std::make_unique<qvl::TConfigEntry>("D", "F", 0, 1, "", "", "")));
  }
  EXPECT_EQ(list.Limit(), 20);
  EXPECT_EQ(qvl::testing::Stored(list).substr(0, 8),
            ByteImage(8).Word(0, 10006).Word(2, 11).Word(4, 20).Word(6, 10).bytes());
}

}  // namespace
}  // namespace tv
