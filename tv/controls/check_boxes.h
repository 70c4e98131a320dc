// TCheckBoxes, a cluster of independent on/off items " [ ] " / " [X] ": bit i of the value
// is item i (so at most 16 items carry a state); Space, a hot key or a click toggles.
#pragma once

#include "tv/controls/cluster.h"

namespace tv {

class TCheckBoxes : public TCluster {
 public:
  static constexpr std::string_view kIcon = " [ ] ";
  static constexpr uint8_t kMarker = 'X';
  // Items past this one have no bit in the value.
  static constexpr int kMaxItems = 16;

  TCheckBoxes(const TRect& bounds, std::vector<std::string> items);

  void Draw() override;
  bool Mark(int item) const override;
  void Press(int item) override;
};

}  // namespace tv
