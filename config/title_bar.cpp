#include "config/title_bar.h"

#include <memory>

#include "config/product.h"

namespace qvl {

namespace {

// Colour 1 of the menu palette: the menu bar's normal text.
constexpr uint8_t kNormalColor = 1;

}  // namespace

TTitleBar::TTitleBar(const tv::TRect& bounds)
    : tv::TMenuBar(bounds, std::unique_ptr<tv::TMenu>()) {}

void TTitleBar::Draw() {
  tv::TMenuBar::Draw();
  WriteChar(0, 0, ' ', kNormalColor, kBlankWidth);
  WriteStr(kTitleColumn, 0, kProductLine, kNormalColor);
}

}  // namespace qvl
