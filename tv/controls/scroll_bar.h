// TScrollBar, a bar that shows a value within a range: an indicator on a track between two
// arrows, vertical when the bar is one column wide and horizontal otherwise. Presses on the
// arrows step the value (repeating while the button is held), presses on the track page it,
// dragging the indicator moves it, and the wheel scrolls it. Keys reach it when its owner
// passes them on (ofPostProcess, see sbHandleKeyboard). Every change of the value is
// broadcast to the owner as cmScrollBarChanged; every press as cmScrollBarClicked.
//
// StandardScrollBar puts a bar along the right or the bottom frame of a window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tv/views/view.h"

namespace tv {

class TWindow;

// The parts of a scroll bar, as a press finds them and as ScrollStep takes them.
inline constexpr int sbLeftArrow = 0;
inline constexpr int sbRightArrow = 1;
inline constexpr int sbPageLeft = 2;
inline constexpr int sbPageRight = 3;
inline constexpr int sbUpArrow = 4;
inline constexpr int sbDownArrow = 5;
inline constexpr int sbPageUp = 6;
inline constexpr int sbPageDown = 7;
inline constexpr int sbIndicator = 8;

// Options of StandardScrollBar.
inline constexpr uint16_t sbHorizontal = 0x0000;
inline constexpr uint16_t sbVertical = 0x0001;
inline constexpr uint16_t sbHandleKeyboard = 0x0002;

// Arrow steps one wheel step scrolls.
inline constexpr int kWheelLines = 3;

class TScrollBar : public TView {
 public:
  // Palette: track, arrows, indicator.
  static constexpr std::string_view kPalette = "\x04\x05\x05";
  // Characters: the two arrows, the track, the indicator and the track of an empty range.
  using Chars = std::array<uint8_t, 5>;
  static constexpr Chars kVerticalChars = {0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
  static constexpr Chars kHorizontalChars = {0x11, 0x10, 0xB1, 0xFE, 0xB2};

  explicit TScrollBar(const TRect& bounds);

  void Draw() override;
  // A bar of one row or column; its buffer holds every cell of it.
  bool Opaque() const override { return size.x == 1 || size.y == 1; }
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  // Tells the owner that the value changed (cmScrollBarChanged).
  virtual void ScrollDraw();
  // The change of value one press on `part` makes: an arrow step or a page step, towards
  // the minimum for the left, up and page-left/up parts.
  virtual int ScrollStep(int part);

  // Sets everything at once. The maximum is raised to the minimum and the value is kept in
  // the range; the owner hears of a change of the value.
  void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
  void SetRange(int aMin, int aMax);
  void SetStep(int aPgStep, int aArStep);
  void SetValue(int aValue);
  // Moves the value by `steps` wheel steps (negative: towards the minimum).
  void WheelScroll(int steps);

  bool IsVertical() const { return size.x == 1; }

  int value = 0;
  int minVal = 0;
  int maxVal = 0;
  int pgStep = 1;
  int arStep = 1;
  Chars chars;

 private:
  // Cell of the indicator along the bar, 1 .. length - 2.
  int GetPos() const;
  // Length along the bar, at least 3.
  int GetSize() const;
  // The part under `mouse` (local) with the indicator at `indicator`; -1 outside `area`.
  int PartAt(TPoint mouse, const TRect& area, int indicator) const;
  void Clicked();
  void TrackMouse(TEvent& event);
  void DragIndicator(TEvent& event, const TRect& area);
  void HandleKey(TEvent& event);

  // Where the indicator is drawn while it is being dragged.
  std::optional<int> dragPos_;
};

// Makes a scroll bar along the right frame (sbVertical) or the bottom frame (sbHorizontal)
// of `window`, leaving the frame's corners and icons free, and inserts it; with
// sbHandleKeyboard it also answers the keys the window's focused view leaves.
TScrollBar* StandardScrollBar(TWindow& window, uint16_t options);

}  // namespace tv
