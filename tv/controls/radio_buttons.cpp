#include "tv/controls/radio_buttons.h"

namespace tv {

TRadioButtons::TRadioButtons(const TRect& bounds, std::vector<std::string> items)
    : TCluster(bounds, std::move(items)) {}

void TRadioButtons::Draw() {
  DrawBox(kIcon, kMarker);
}

bool TRadioButtons::Mark(int item) const {
  return item == value_;
}

void TRadioButtons::Press(int item) {
  value_ = static_cast<uint16_t>(item);
}

void TRadioButtons::MovedTo(int item) {
  value_ = static_cast<uint16_t>(item);
}

void TRadioButtons::SetValue(uint16_t newValue) {
  TCluster::SetValue(newValue);
  // A value naming no item marks none; the selection stays on an item.
  if (newValue < ItemCount()) sel = newValue;
}

}  // namespace tv
