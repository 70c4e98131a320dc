// The history lists of input lines: for each history identifier the texts entered before,
// the most recent first, each text at most once, at most a fixed number per identifier (the
// oldest ones are dropped). HistoryList is the store itself; the free functions work on the
// one store the whole program shares, which the history buttons of all dialogs use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class HistoryList {
 public:
  static constexpr size_t kDefaultEntriesPerId = 20;
  // Longer texts are kept cut to this length, the most an input line holds.
  static constexpr size_t kLongestEntry = 255;

  explicit HistoryList(size_t entriesPerId = kDefaultEntriesPerId);

  // Puts `text` first in the list of `id`, taking out an equal earlier entry. Empty texts
  // are not kept.
  void Add(uint16_t id, std::string_view text);
  size_t Count(uint16_t id) const;
  // Entry `index` of `id`, 0 the most recent; empty when out of range.
  std::string At(uint16_t id, size_t index) const;
  const std::vector<std::string>& Entries(uint16_t id) const;
  void Clear();

  size_t entriesPerId() const { return entriesPerId_; }

 private:
  size_t entriesPerId_;
  std::map<uint16_t, std::vector<std::string>> lists_;
};

// The program-wide store.
HistoryList& SharedHistory();
void HistoryAdd(uint16_t id, std::string_view text);
size_t HistoryCount(uint16_t id);
std::string HistoryStr(uint16_t id, size_t index);
void ClearHistory();

}  // namespace tv
