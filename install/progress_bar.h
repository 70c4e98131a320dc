// TProgressBar, a two-row view that shows how far a count has come: a caption and the
// percentage on its first row, a bar of full blocks and light shade on its second. The
// colours are fixed (black and bright white on light grey), whatever the palette.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/views/view.h"

namespace qvl {

class TProgressBar : public tv::TView {
 public:
  static constexpr uint8_t kTextColor = 0x70;
  static constexpr uint8_t kBarColor = 0x7F;
  static constexpr int kMinWidth = 10;
  static constexpr int kHeight = 2;

  // Null unless `bounds` are exactly 2 rows high and at least 10 columns wide. The bar
  // starts at 0 %; values from `min` to `max` are shown.
  static std::unique_ptr<TProgressBar> Make(const tv::TRect& bounds, std::string_view caption,
                                            uint16_t min, uint16_t max);

  // Shows `value`; a value outside min..max is ignored. With min equal to max the one value
  // there is counts as done: 100 %.
  void Update(uint16_t value);
  void Draw() override;

  uint16_t Min() const { return min_; }
  uint16_t Max() const { return max_; }
  // The bar's cells: the width less the first column.
  int BarWidth() const { return barWidth_; }
  int Percent() const { return percent_; }
  // Cells of the bar filled.
  int Filled() const { return filled_; }
  const std::string& Text() const { return text_; }

 private:
  TProgressBar(const tv::TRect& bounds, std::string_view caption, uint16_t min, uint16_t max);

  uint16_t min_;
  uint16_t max_;
  int barWidth_;
  int percent_ = 0;
  int filled_ = 0;
  std::string text_;
};

}  // namespace qvl
