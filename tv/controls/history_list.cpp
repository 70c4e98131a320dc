/*
 * Keeps recent texts per identifier, newest first, in a map of vectors; the free functions pass
 * their calls to one shared instance.
 */
#include "tv/controls/history_list.h"

#include <algorithm>

namespace tv {

// At least one entry is kept, even when 0 is asked for.
HistoryList::HistoryList(size_t entriesPerId) : entriesPerId_(std::max<size_t>(entriesPerId, 1)) {}

void HistoryList::Add(uint16_t id, std::string_view text) {
  if (text.empty()) return;
  // Cut before the comparison, so texts that differ only after 255 characters count as one entry.
  const std::string entry(text.substr(0, kLongestEntry));
  std::vector<std::string>& list = lists_[id];
  std::erase(list, entry);
  list.insert(list.begin(), entry);
  if (list.size() > entriesPerId_) list.resize(entriesPerId_);
}

size_t HistoryList::Count(uint16_t id) const {
  return Entries(id).size();
}

std::string HistoryList::At(uint16_t id, size_t index) const {
  const std::vector<std::string>& list = Entries(id);
  return index < list.size() ? list[index] : std::string();
}

const std::vector<std::string>& HistoryList::Entries(uint16_t id) const {
  // An unknown identifier gets this shared empty list, so looking it up adds nothing to the map.
  static const std::vector<std::string> kNone;
  const auto found = lists_.find(id);
  return found != lists_.end() ? found->second : kNone;
}

void HistoryList::Clear() {
  lists_.clear();
}

HistoryList& SharedHistory() {
  static HistoryList shared;
  return shared;
}

void HistoryAdd(uint16_t id, std::string_view text) {
  SharedHistory().Add(id, text);
}

size_t HistoryCount(uint16_t id) {
  return SharedHistory().Count(id);
}

std::string HistoryStr(uint16_t id, size_t index) {
  return SharedHistory().At(id, index);
}

void ClearHistory() {
  SharedHistory().Clear();
}

}  // namespace tv
