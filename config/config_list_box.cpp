/*
 * Supplies the list box with lines made on demand from the configuration list, which must outlive
 * the box; after entries come or go, UpdateRange has to be called.
 */
#include "config/config_list_box.h"

#include <algorithm>

namespace qvl {

TConfigListBox::TConfigListBox(const tv::TRect& bounds, int aNumCols, tv::TScrollBar* aVScrollBar,
                               const TConfigList& list)
    : tv::TListBox(bounds, aNumCols, aVScrollBar), list_(list) {
  UpdateRange();
}

std::string TConfigListBox::GetText(int item, int maxLen) {
  const TConfigEntry* entry = list_.EntryAt(item);
  if (entry == nullptr || maxLen <= 0) return {};
  std::string line(kLineWidth, ' ');
  const std::string& description = entry->Description();
  // Replaces as many blanks as it copies characters, so the line stays 47 long: 10 characters
  // leave 37 blanks.
  line.replace(0, std::min(description.size(), kLineWidth), description, 0, kLineWidth);
  return line.substr(0, static_cast<size_t>(maxLen));
}

void TConfigListBox::UpdateRange() {
  SetRange(list_.Count());
  DrawView();
}

}  // namespace qvl
