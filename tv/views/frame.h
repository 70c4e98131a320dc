// TFrame, the border of a window: double line when the window is active, single line when
// passive or being dragged, the centred title, the window number, the close and zoom icons
// and the resize corner; mouse presses on it close, zoom, move or resize its window.
#pragma once

#include "tv/views/view.h"

namespace tv {

class TWindow;

// Frame characters of code page 437.
namespace frame_chars {
inline constexpr uint8_t kSingleTopLeft = 0xDA;
inline constexpr uint8_t kSingleTopRight = 0xBF;
inline constexpr uint8_t kSingleBottomLeft = 0xC0;
inline constexpr uint8_t kSingleBottomRight = 0xD9;
inline constexpr uint8_t kSingleHorizontal = 0xC4;
inline constexpr uint8_t kSingleVertical = 0xB3;
inline constexpr uint8_t kDoubleTopLeft = 0xC9;
inline constexpr uint8_t kDoubleTopRight = 0xBB;
inline constexpr uint8_t kDoubleBottomLeft = 0xC8;
inline constexpr uint8_t kDoubleBottomRight = 0xBC;
inline constexpr uint8_t kDoubleHorizontal = 0xCD;
inline constexpr uint8_t kDoubleVertical = 0xBA;
}  // namespace frame_chars

class TFrame : public TView {
 public:
  // Palette: passive frame, passive title, active frame, active title, icons.
  static constexpr std::string_view kPalette = "\x01\x01\x02\x02\x03";
  // Icons, with "~" around the part drawn in the icon colour.
  static constexpr std::string_view kCloseIcon = "[~\xFE~]";
  static constexpr std::string_view kZoomIcon = "[~\x18~]";
  static constexpr std::string_view kUnZoomIcon = "[~\x12~]";
  static constexpr std::string_view kDragIcon = "~\xC4\xD9~";

  explicit TFrame(const TRect& bounds);

  void Draw() override;
  bool Opaque() const override { return true; }
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;

 private:
  TWindow* Window() const;
  void DragWindow(TEvent& event, uint8_t mode);
};

}  // namespace tv
