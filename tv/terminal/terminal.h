// The screen and input device the framework draws on and reads from. Two implementations:
// the real terminal (ncurses, wide characters) and an in-memory terminal for tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "tv/terminal/keys.h"

namespace tv {

// One character cell: a code page 437 character and a PC text attribute
// (background in the high nibble, foreground in the low nibble).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// A full screen of cells, row-major.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<Cell> cells;

  void Resize(int newWidth, int newHeight);
  Cell& At(int x, int y) { return cells[static_cast<size_t>(y * width + x)]; }
  const Cell& At(int x, int y) const { return cells[static_cast<size_t>(y * width + x)]; }
};

enum class ScreenMode { Color, BlackWhite, Monochrome };

// Mouse button bits.
inline constexpr uint8_t mbLeftButton = 0x01;
inline constexpr uint8_t mbRightButton = 0x02;
inline constexpr uint8_t mbMiddleButton = 0x04;

// One input report of the device, before the framework turns it into events. A wake report
// carries no input: something outside the terminal (a signal) wants the program's attention.
struct TerminalInput {
  enum class Kind { Key, Mouse, Resize, Wake };
  Kind kind = Kind::Key;
  // Key: the PC key code and the character in code page 437 (0 when there is none).
  KeyCode keyCode = kbNoKey;
  uint8_t charCode = 0;
  uint16_t shiftState = 0;  // kbShift, kbCtrlShift, kbAltShift bits
  // Mouse: position in cells, the buttons now down, wheel steps (negative = up).
  int x = 0;
  int y = 0;
  uint8_t buttons = 0;
  int wheel = 0;
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Takes over the screen (full-screen mode) and gives it back.
  virtual void Start() = 0;
  virtual void Stop() = 0;

  // Current size in cells; may be smaller or larger than 80 x 25.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual ScreenMode Mode() const = 0;
  virtual bool HasMouse() const = 0;

  // Shows the image. Only cells that differ from what the device shows are written.
  virtual void Show(const ScreenImage& image) = 0;
  // The cursor's cell and shape: the underline of insert mode, or with `block` the block of
  // overwrite mode.
  virtual void SetCursor(int x, int y, bool visible, bool block) = 0;

  // Waits until input arrives or `timeout` passes (forever when absent).
  virtual std::optional<TerminalInput> Wait(std::optional<std::chrono::milliseconds> timeout) = 0;

  // The device's line is gone (hung up): nothing written to it from now on may wait for it.
  // Stop then gives the screen back with what can be written at once and leaves the rest.
  virtual void Disconnect() {}
};

}  // namespace tv
