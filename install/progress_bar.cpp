/*
 * Draws a count's progress as a percentage and a bar. Make checks the size and is the way to get
 * an object, since the constructor is private; Update turns a value into a percentage and a number
 * of filled cells, and Draw paints from those stored figures alone, so a repaint needs no value.
 */
#include "install/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tv/terminal/draw_buffer.h"

namespace qvl {

namespace {

constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kLightShade = 176;
constexpr int kPercentWidth = 3;

// The number right-aligned in `width` columns.
std::string RightAligned(int number, int width) {
  // 7 in three columns becomes two blanks and "7"; a number wider than the field is returned
  // whole.
  std::string text = std::to_string(number);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
}

}  // namespace

std::unique_ptr<TProgressBar> TProgressBar::Make(const tv::TRect& bounds, std::string_view caption,
                                                 uint16_t min, uint16_t max) {
  const int width = bounds.b.x - bounds.a.x;
  const int height = bounds.b.y - bounds.a.y;
  if (height != kHeight || width < kMinWidth) return nullptr;
  return std::unique_ptr<TProgressBar>(new TProgressBar(bounds, caption, min, max));
}

TProgressBar::TProgressBar(const tv::TRect& bounds, std::string_view caption, uint16_t min,
                           uint16_t max)
    : tv::TView(bounds), min_(min), max_(max), barWidth_(size.x - 1), text_(caption) {
  options &= static_cast<uint16_t>(~(tv::ofSelectable | tv::ofTileable | tv::ofFramed));
  state &= static_cast<uint16_t>(~tv::sfShadow);
  // The view keeps its size when its owner is resized, which matters because barWidth_ is computed
  // once, here.
  growMode = 0;
}

void TProgressBar::Update(uint16_t value) {
  if (value < min_ || value > max_) return;
  // Equal limits would divide by zero. With limits 1 to 8 and 52 cells, value 2 gives 1/7, shown
  // as 14 % and 7 cells.
  const double ratio =
      max_ == min_ ? 1.0 : static_cast<double>(value - min_) / static_cast<double>(max_ - min_);
  // std::lround takes halves away from zero.
  percent_ = static_cast<int>(std::lround(ratio * 100.0));
  filled_ = static_cast<int>(std::lround(barWidth_ * ratio));
  DrawView();
}

void TProgressBar::Draw() {
  const auto width = static_cast<size_t>(size.x);
  tv::TDrawBuffer caption;
  caption.MoveChar(0, ' ', kTextColor, width);
  caption.MoveStr(1, std::string_view(text_).substr(0, width - 1), kTextColor);
  if (barWidth_ >= kPercentWidth) {
    // Written after the caption, so a long caption loses its end and not the figure. In a view 53
    // columns wide the digits take columns 49 to 51 and the sign column 52.
    caption.MoveStr(static_cast<size_t>(barWidth_ - kPercentWidth),
                    RightAligned(percent_, kPercentWidth), kTextColor);
  }
  caption.MoveChar(static_cast<size_t>(barWidth_), '%', kTextColor, 1);
  WriteLine(0, 0, size.x, 1, caption);

  const int full = std::clamp(filled_, 0, barWidth_);
  tv::TDrawBuffer bar;
  bar.MoveChar(0, ' ', kTextColor, 1);
  bar.MoveChar(1, kFullBlock, kBarColor, static_cast<size_t>(full));
  // Full and shaded cells add up to barWidth_, so with the blank first column the row is covered
  // exactly.
  bar.MoveChar(static_cast<size_t>(1 + full), kLightShade, kBarColor,
               static_cast<size_t>(barWidth_ - full));
  WriteLine(0, 1, size.x, 1, bar);
}

}  // namespace qvl
