/*
 * Keeps a position and a modified flag and draws them over a line in the frame's style. SetValue
 * asks for a redraw when either has changed, SetState when the dragging state is set, and Draw
 * works from the stored fields.
 */
#include "tv/editor/indicator.h"

#include <algorithm>
#include <string>

#include "tv/views/frame.h"

namespace tv {

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowLoY | gfGrowHiY;
}

TPalette TIndicator::GetPalette() const {
  return TPalette(kPalette);
}

void TIndicator::Draw() {
  const bool dragging = (state & sfDragging) != 0;
  const uint8_t color = MapColor(dragging ? 2 : 1);
  const uint8_t line = dragging ? frame_chars::kSingleHorizontal : frame_chars::kDoubleHorizontal;
  TDrawBuffer buffer;
  buffer.MoveChar(0, line, color, static_cast<size_t>(std::max(size.x, 0)));
  if (modified) buffer.PutChar(0, kModifiedMark);
  const std::string lineText = " " + std::to_string(static_cast<long long>(location.y) + 1);
  const std::string text = lineText + ":" + std::to_string(location.x + 1) + " ";
  // Long line numbers push the text left, but never over the modified mark.
  const int start = std::max(1, kColonColumn - static_cast<int>(lineText.size()));
  buffer.MoveStr(static_cast<size_t>(start), text, color);
  WriteLine(0, 0, size.x, 1, buffer);
}

void TIndicator::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState == sfDragging) DrawView();
}

void TIndicator::SetValue(TPoint aLocation, bool aModified) {
  if (location == aLocation && modified == aModified) return;
  location = aLocation;
  modified = aModified;
  DrawView();
}

}  // namespace tv
