// TIndicator, the editor's position and modified mark on the bottom frame line of its window:
// " line:column " (both counted from 1) with the colon at a fixed column, and a mark at the
// left end while the text has changes not yet saved. It is drawn in the frame's line style,
// single while the window is being dragged, so it reads as part of the frame.
#pragma once

#include <string_view>

#include "tv/views/view.h"

namespace tv {

class TIndicator : public TView {
 public:
  // Normal (the active frame) and dragging (the frame's icons).
  static constexpr std::string_view kPalette = "\x02\x03";
  static constexpr uint8_t kModifiedMark = 0x0F;
  // The column the colon between line and column is drawn at.
  static constexpr int kColonColumn = 8;

  explicit TIndicator(const TRect& bounds);

  void Draw() override;
  bool Opaque() const override { return size.y <= 1; }
  TPalette GetPalette() const override;
  void SetState(uint16_t aState, bool enable) override;

  // `aLocation` is the cursor's column (x) and line (y), counted from 0.
  void SetValue(TPoint aLocation, bool aModified);

  TPoint location;
  bool modified = false;
};

}  // namespace tv
