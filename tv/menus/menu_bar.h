// TMenuBar, the one-row menu at the top of the program: its items side by side from column
// 1, each as " name " with its hot letter highlighted; it owns its menu tree. It watches
// keys before the focused view (ofPreProcess) so Alt + a hot letter, cmMenu (F10) and the
// items' hot keys work from anywhere.
#pragma once

#include <memory>

#include "tv/menus/menu.h"
#include "tv/menus/menu_view.h"

namespace tv {

class TMenuBar : public TMenuView {
 public:
  // `menu` may be null: a bar with no items shows a blank row and takes no events.
  TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);
  TMenuBar(const TRect& bounds, TMenu menu);

  void Draw() override;
  TRect GetItemRect(const TMenuItem* item) const override;

 private:
  std::unique_ptr<TMenu> ownedMenu_;
};

}  // namespace tv
