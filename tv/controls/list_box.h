// TListBox, a list viewer over a list of strings that it keeps itself; the focused item is
// the selection. Its data record is a TListBoxRec: the list, held by whoever fills the
// record, and the selection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "tv/controls/list_viewer.h"

namespace tv {

// The data record of a list box. SetData shows a copy of *items (none when null) and
// focuses `selection`; GetData writes the list box's strings back into *items when the
// record names a list, and the selection always.
struct TListBoxRec {
  std::vector<std::string>* items = nullptr;
  uint16_t selection = 0;
};
static_assert(std::is_trivially_copyable_v<TListBoxRec>);

class TListBox : public TListViewer {
 public:
  // A list box has no horizontal scroll bar; `aVScrollBar` may be null.
  TListBox(const TRect& bounds, int aNumCols, TScrollBar* aVScrollBar);

  size_t DataSize() override;
  void GetData(std::span<uint8_t> record) override;
  void SetData(std::span<const uint8_t> record) override;
  std::string GetText(int item, int maxLen) override;

  // Shows `items` from the first one on.
  virtual void NewList(std::vector<std::string> items);
  const std::vector<std::string>& List() const { return items_; }

  // The focused item (0 for an empty list).
  int Selection() const { return focused; }
  void SetSelection(int item);

  // The data record in typed form.
  TListBoxRec GetRecord(std::vector<std::string>* items);
  void SetRecord(const TListBoxRec& record);

 private:
  std::vector<std::string> items_;
};

}  // namespace tv
