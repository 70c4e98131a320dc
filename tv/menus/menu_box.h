// TMenuBox, a drop-down menu: a single-line frame with a shadow, one row per item
// (" name" with the key text right-aligned, or "\x10" for a submenu) and separator lines
// joined to the frame. It sizes itself to its longest item and stays within the bounds it
// is given, moving left and up when it would overflow them.
#pragma once

#include "tv/menus/menu_view.h"

namespace tv {

class TMenuBox : public TMenuView {
 public:
  // Frame characters of code page 437.
  static constexpr uint8_t kTopLeft = 0xDA;
  static constexpr uint8_t kHorizontal = 0xC4;
  static constexpr uint8_t kTopRight = 0xBF;
  static constexpr uint8_t kVertical = 0xB3;
  static constexpr uint8_t kBottomLeft = 0xC0;
  static constexpr uint8_t kBottomRight = 0xD9;
  static constexpr uint8_t kSeparatorLeft = 0xC3;
  static constexpr uint8_t kSeparatorRight = 0xB4;
  static constexpr uint8_t kSubMenuMark = 0x10;

  // The box's top-left corner goes to `bounds.a` unless the box would then reach past
  // `bounds.b`; `menu` stays owned by the caller.
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

  // The rectangle a box for `menu` takes within `bounds`.
  static TRect BoxRect(const TRect& bounds, const TMenu* menu);

  void Draw() override;
  TRect GetItemRect(const TMenuItem* item) const override;
};

}  // namespace tv
