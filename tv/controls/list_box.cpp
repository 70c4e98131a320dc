/*
 * Supplies TListViewer with strings held in items_. SetData and SetRecord replace them through
 * NewList and then set the focus; GetData and GetRecord copy them out again.
 */
#include "tv/controls/list_box.h"

#include <cstring>

namespace tv {

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* aVScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aVScrollBar) {
  SetRange(0);
}

size_t TListBox::DataSize() {
  return sizeof(TListBoxRec);
}

void TListBox::GetData(std::span<uint8_t> record) {
  if (record.size() < sizeof(TListBoxRec)) return;
  // The record names the list to fill; keep that name and fill it.
  TListBoxRec given;
  // The bytes must already hold a TListBoxRec, since its items pointer is followed. memcpy makes
  // the span's alignment irrelevant.
  std::memcpy(&given, record.data(), sizeof given);
  const TListBoxRec result = GetRecord(given.items);
  std::memcpy(record.data(), &result, sizeof result);
}

void TListBox::SetData(std::span<const uint8_t> record) {
  if (record.size() < sizeof(TListBoxRec)) return;
  TListBoxRec given;
  std::memcpy(&given, record.data(), sizeof given);
  SetRecord(given);
}

TListBoxRec TListBox::GetRecord(std::vector<std::string>* items) {
  if (items != nullptr) *items = items_;
  return TListBoxRec{items, static_cast<uint16_t>(focused)};
}

void TListBox::SetRecord(const TListBoxRec& record) {
  // The list must come first: NewList focuses item 0, and the selection is clamped to the new
  // range.
  NewList(record.items != nullptr ? *record.items : std::vector<std::string>());
  SetSelection(record.selection);
}

std::string TListBox::GetText(int item, int maxLen) {
  if (item < 0 || static_cast<size_t>(item) >= items_.size() || maxLen <= 0) return {};
  return items_[static_cast<size_t>(item)].substr(0, static_cast<size_t>(maxLen));
}

void TListBox::NewList(std::vector<std::string> items) {
  items_ = std::move(items);
  // SetRange redraws, which calls GetText, so items_ must already be the new list.
  SetRange(static_cast<int>(items_.size()));
  if (range > 0) FocusItem(0);
  DrawView();
}

void TListBox::SetSelection(int item) {
  FocusItemNum(item);
  DrawView();
}

}  // namespace tv
