/*
 * Fills the view by building one row of the pattern character and writing it to every row; a
 * negative width counts as zero.
 */
#include "tv/views/background.h"

#include <algorithm>

namespace tv {

TBackground::TBackground(const TRect& bounds, uint8_t aPattern) : TView(bounds), pattern(aPattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer buffer;
  buffer.MoveChar(0, pattern, MapColor(1), static_cast<size_t>(std::max(size.x, 0)));
  WriteLine(0, 0, size.x, size.y, buffer);
}

TPalette TBackground::GetPalette() const {
  return TPalette(kPalette);
}

}  // namespace tv
