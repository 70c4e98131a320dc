// TConfigListBox, the list box of the Available Configurations dialog: one line per
// configuration of a TConfigList, its Description at the left of a 47-column line. The
// list box only refers to the list; its owner keeps the item count up to date.
#pragma once

#include <string>

#include "core/config_list.h"
#include "tv/controls/list_box.h"

namespace qvl {

class TConfigListBox : public tv::TListBox {
 public:
  // Width of every line: a Description of up to 45 characters and blanks after it.
  static constexpr size_t kLineWidth = 47;

  TConfigListBox(const tv::TRect& bounds, int aNumCols, tv::TScrollBar* aVScrollBar,
                 const TConfigList& list);

  // The Description of entry `item` over 47 blanks, cut to `maxLen`.
  std::string GetText(int item, int maxLen) override;

  // Shows the list's current number of entries, the focus kept within them.
  void UpdateRange();

 private:
  const TConfigList& list_;
};

}  // namespace qvl
