/*
 * Keeps one bit per item: Press flips it and Mark reads it, so the value 5 marks items 0 and 2.
 */
#include "tv/controls/check_boxes.h"

namespace tv {

TCheckBoxes::TCheckBoxes(const TRect& bounds, std::vector<std::string> items)
    : TCluster(bounds, std::move(items)) {}

void TCheckBoxes::Draw() {
  DrawBox(kIcon, kMarker);
}

bool TCheckBoxes::Mark(int item) const {
  return item >= 0 && item < kMaxItems && (value_ & (1u << item)) != 0;
}

void TCheckBoxes::Press(int item) {
  if (item < 0 || item >= kMaxItems) return;
  value_ = static_cast<uint16_t>(value_ ^ (1u << item));
}

}  // namespace tv
