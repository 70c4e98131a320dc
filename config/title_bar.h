// TTitleBar, the top screen row: a menu bar without a menu that shows the product name at
// column 23 in the menu's normal colour. The date and the clock are separate views in front
// of it. It handles no commands and no keys.
#pragma once

#include <string_view>

#include "tv/menus/menu_bar.h"

namespace qvl {

class TTitleBar : public tv::TMenuBar {
 public:
  static constexpr int kTitleColumn = 23;
  static constexpr int kBlankWidth = 80;

  explicit TTitleBar(const tv::TRect& bounds);

  void Draw() override;
};

}  // namespace qvl
