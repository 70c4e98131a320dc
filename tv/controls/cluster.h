// TCluster, the base of check boxes and radio buttons: items with "~" hot keys laid out
// down the rows and on into further columns (each as wide as its widest item plus the
// marker and a gap), a selected item moved with the arrow keys, items chosen by hot key
// (Alt+key anywhere in the dialog, the plain key while focused), Space and the mouse. Its
// data is one 16-bit word, low byte first.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tv/views/view.h"

namespace tv {

class TCluster : public TView {
 public:
  // Normal text, selected text, normal hot key, selected hot key, disabled.
  static constexpr std::string_view kPalette = "\x10\x11\x12\x12\x1F";
  // Width of the marker (" [ ] ") in front of each item, and the gap after the widest item.
  static constexpr int kMarkerWidth = 5;
  static constexpr int kColumnGap = 1;

  TCluster(const TRect& bounds, std::vector<std::string> items);

  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  size_t DataSize() override;
  void GetData(std::span<uint8_t> record) override;
  void SetData(std::span<const uint8_t> record) override;

  uint16_t value() const { return value_; }
  virtual void SetValue(uint16_t newValue);
  int ItemCount() const { return static_cast<int>(strings.size()); }

  // Whether item `item` shows its marker.
  virtual bool Mark(int item) const = 0;
  // What Space, a hot key or a click does to item `item`.
  virtual void Press(int item) = 0;
  // Called when the arrow keys move the selection to `item`.
  virtual void MovedTo(int item);

  // The column (local x) and row an item is drawn at.
  int Column(int item) const;
  int Row(int item) const;
  // The item at a local point; -1 for none.
  int FindSel(TPoint local) const;

  std::vector<std::string> strings;
  int sel = 0;

 protected:
  // Draws every item as `icon` (5 cells) with `marker` at its third cell when marked.
  void DrawBox(std::string_view icon, uint8_t marker);

  uint16_t value_ = 0;

 private:
  void MoveSelection(int item);
  void HandleMouse(TEvent& event);
  void HandleKey(TEvent& event);
};

}  // namespace tv
