// TRadioButtons, a cluster of which exactly one item is chosen " ( ) " / " (•) ": the value
// is the chosen item's index; moving the selection with the arrows chooses too.
#pragma once

#include "tv/controls/cluster.h"

namespace tv {

class TRadioButtons : public TCluster {
 public:
  static constexpr std::string_view kIcon = " ( ) ";
  static constexpr uint8_t kMarker = 0x07;

  TRadioButtons(const TRect& bounds, std::vector<std::string> items);

  void Draw() override;
  bool Mark(int item) const override;
  void Press(int item) override;
  void MovedTo(int item) override;
  // Also moves the selection to the chosen item.
  void SetValue(uint16_t newValue) override;
};

}  // namespace tv
