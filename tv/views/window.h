// TWindow, a movable, resizable, closable and zoomable group with a frame, a title and an
// optional number (1..9 shown on the frame, selectable with Alt+number). Tab and Shift+Tab
// move the focus among its controls; cmResize moves or sizes it from the keyboard.
#pragma once

#include <string>
#include <string_view>

#include "tv/views/group.h"

namespace tv {

class TFrame;

// Window flags (TWindow::flags).
inline constexpr uint8_t wfMove = 0x01;
inline constexpr uint8_t wfGrow = 0x02;
inline constexpr uint8_t wfClose = 0x04;
inline constexpr uint8_t wfZoom = 0x08;

// Window palettes (TWindow::palette).
inline constexpr short wpBlueWindow = 0;
inline constexpr short wpCyanWindow = 1;
inline constexpr short wpGrayWindow = 2;

// A window without a number.
inline constexpr short wnNoNumber = 0;

// The smallest size a window can be given.
inline constexpr TPoint minWinSize{16, 6};

class TWindow : public TGroup {
 public:
  static constexpr std::string_view kBluePalette = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
  static constexpr std::string_view kCyanPalette = "\x10\x11\x12\x13\x14\x15\x16\x17";
  static constexpr std::string_view kGrayPalette = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";

  TWindow(const TRect& bounds, std::string_view title, short number);

  // Valid(cmClose), then destroys the window.
  virtual void Close();
  // The title shown on the frame; `maxSize` is the room the frame has for it.
  virtual std::string GetTitle(int maxSize);
  // The frame inserted at construction; null for a window without one.
  virtual TFrame* InitFrame(TRect bounds);
  // Zooms to the owner's extent, or back to the size before.
  virtual void Zoom();

  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  TPalette GetPalette() const override;

  uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  // Where Zoom puts a window that fills its owner back: its bounds before the last zoom, at
  // first the bounds it was made with.
  TRect zoomRect;
  short number;
  short palette = wpBlueWindow;
  TFrame* frame = nullptr;
  std::string title;
};

}  // namespace tv
