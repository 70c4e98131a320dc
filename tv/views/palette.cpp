/*
 * Keeps colour indices as chars in a string and turns them back into unsigned bytes on lookup.
 */
#include "tv/views/palette.h"

namespace tv {

TPalette::TPalette(std::initializer_list<uint8_t> entries) {
  entries_.reserve(entries.size());
  for (uint8_t entry : entries) entries_.push_back(static_cast<char>(entry));
}

uint8_t TPalette::operator[](size_t index) const {
  // Index 1 is entries_[0]; 0 must leave before the subtraction wraps.
  if (index == 0 || index > entries_.size()) return 0;
  return static_cast<uint8_t>(entries_[index - 1]);
}

void TPalette::Set(size_t index, uint8_t value) {
  if (index == 0 || index > entries_.size()) return;
  entries_[index - 1] = static_cast<char>(value);
}

}  // namespace tv
