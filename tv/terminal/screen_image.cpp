#include <algorithm>

#include "tv/terminal/terminal.h"

namespace tv {

// A new size keeps the cells that still fit at their place and blanks the rest.
void ScreenImage::Resize(int newWidth, int newHeight) {
  newWidth = std::max(newWidth, 0);
  newHeight = std::max(newHeight, 0);
  std::vector<Cell> resized(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));
  const int keepWidth = std::min(width, newWidth);
  const int keepHeight = std::min(height, newHeight);
  for (int y = 0; y < keepHeight; ++y) {
    for (int x = 0; x < keepWidth; ++x) {
      resized[static_cast<size_t>(y * newWidth + x)] = At(x, y);
    }
  }
  cells = std::move(resized);
  width = newWidth;
  height = newHeight;
}

}  // namespace tv
