// TBackground, the desktop's backdrop: its extent filled with a pattern character.
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/views/view.h"

namespace tv {

class TBackground : public TView {
 public:
  static constexpr uint8_t kDefaultPattern = 0xB0;
  static constexpr std::string_view kPalette = "\x01";

  TBackground(const TRect& bounds, uint8_t pattern);

  void Draw() override;
  bool Opaque() const override { return true; }
  TPalette GetPalette() const override;

  uint8_t pattern;
};

}  // namespace tv
