/*
 * Lays a menu's items out in one row and reports the rectangle of each, for mouse hits and for
 * placing the boxes. Draw and GetItemRect both start at column 1, skip separators and advance by
 * the name's length plus two, so a change to one layout has to be made in the other.
 */
#include "tv/menus/menu_bar.h"

#include <algorithm>
#include <utility>

#include "tv/terminal/draw_buffer.h"

namespace tv {

// The base class takes the raw pointer before the move, since bases are initialised before
// members.
TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuView(bounds, menu.get()), ownedMenu_(std::move(menu)) {
  growMode = gfGrowHiX;
  options |= ofPreProcess;
  if (ownedMenu_ != nullptr) ownedMenu_->Update();
}

TMenuBar::TMenuBar(const TRect& bounds, TMenu menu)
    : TMenuBar(bounds, std::make_unique<TMenu>(std::move(menu))) {}

void TMenuBar::Draw() {
  const int width = std::max(size.x, 0);
  TDrawBuffer buffer;
  buffer.MoveChar(0, ' ', static_cast<uint8_t>(GetColor(0x0301) & 0xFF),
                  static_cast<size_t>(width));
  if (menu != nullptr) {
    int x = 1;
    for (const TMenuItem& item : menu->items) {
      if (item.IsSeparator()) continue;
      const int length = static_cast<int>(CStrLen(item.name));
      // Only items that fit whole are shown.
      if (x + length < width) {
        const uint16_t colors = ItemColors(item);
        const uint8_t normal = static_cast<uint8_t>(colors & 0xFF);
        buffer.MoveChar(static_cast<size_t>(x), ' ', normal, 1);
        buffer.MoveCStr(static_cast<size_t>(x + 1), item.name, colors);
        buffer.MoveChar(static_cast<size_t>(x + length + 1), ' ', normal, 1);
      }
      // Counts an item that didn't fit too, so no shorter one after it is drawn out of place. A
      // name of length 4 at column 1 takes columns 1 to 6, and the next item starts at 7.
      x += length + 2;
    }
  }
  WriteBuf(0, 0, width, 1, buffer);
}

TRect TMenuBar::GetItemRect(const TMenuItem* item) const {
  if (menu == nullptr || item == nullptr) return TRect();
  int x = 1;
  for (const TMenuItem& entry : menu->items) {
    if (entry.IsSeparator()) continue;
    const int width = static_cast<int>(CStrLen(entry.name)) + 2;
    if (&entry == item) return TRect(x, 0, x + width, 1);
    x += width;
  }
  return TRect();
}

}  // namespace tv
