// A terminal in memory for tests: a screen of a set size, an input script (keys, text,
// mouse, resizes) and actions that run when the program waits with nothing queued, so a
// test can look at the screen while a modal dialog waits and then queue the next input.
// It never sleeps. A wait without timeout that finds no input and no action left prints
// the screen to stderr and aborts, so a broken test fails instead of hanging.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tv/terminal/terminal.h"

namespace tv {

class MemoryTerminal : public Terminal {
 public:
  explicit MemoryTerminal(int width = 80, int height = 25, ScreenMode mode = ScreenMode::Color);

  // Terminal.
  void Start() override;
  void Stop() override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  ScreenMode Mode() const override { return mode_; }
  bool HasMouse() const override { return hasMouse_; }
  void Show(const ScreenImage& image) override;
  void SetCursor(int x, int y, bool visible, bool block) override;
  std::optional<TerminalInput> Wait(std::optional<std::chrono::milliseconds> timeout) override;
  // Only noted: the screen in memory cannot hang up.
  void Disconnect() override { disconnected_ = true; }

  // Settings.
  void SetMode(ScreenMode mode) { mode_ = mode; }
  void SetHasMouse(bool hasMouse) { hasMouse_ = hasMouse; }
  // Called with the timeout of every timed wait (a test advances its fake clock there).
  void OnTimedWait(std::function<void(std::chrono::milliseconds)> handler);

  // Input script.
  // A key; its character is the low byte of the code (0 for Alt and function keys).
  void PushKey(KeyCode keyCode, uint16_t shiftState = 0);
  // Code page 437 characters typed one by one with their keys ('a' is 0x1E61); '\r' is
  // Enter, '\t' Tab, '\b' Backspace and '\x1b' Esc.
  void PushText(std::string_view text);
  // The mouse at (x, y) with `buttons` down (mbLeftButton, ...).
  void PushMouse(int x, int y, uint8_t buttons, uint16_t shiftState = 0);
  // Press and release.
  void PushClick(int x, int y, uint8_t button = mbLeftButton);
  void PushDoubleClick(int x, int y);
  void PushWheel(int x, int y, int steps);
  // The terminal changes size when this report is read.
  void PushResize(int width, int height);
  void PushInput(const TerminalInput& input);
  // An action run by a wait that finds no input queued, one per wait, in order.
  void WhenIdle(std::function<void()> action);
  size_t PendingInput() const { return input_.size(); }
  size_t PendingActions() const { return actions_.size(); }

  // Reading back what was last shown.
  const ScreenImage& Screen() const { return shown_; }
  // A row as UTF-8 text, and as its code page 437 bytes.
  std::string Text(int row) const;
  std::string RawText(int row) const;
  uint8_t Char(int x, int y) const;
  uint8_t Attr(int x, int y) const;
  // Every row as UTF-8 text, one per line.
  std::string Dump() const;
  int CursorX() const { return cursorX_; }
  int CursorY() const { return cursorY_; }
  bool CursorVisible() const { return cursorVisible_; }
  bool CursorBlock() const { return cursorBlock_; }
  int ShowCount() const { return showCount_; }
  bool Started() const { return started_; }
  int StartCount() const { return startCount_; }
  bool Disconnected() const { return disconnected_; }

 private:
  int width_;
  int height_;
  ScreenMode mode_;
  bool hasMouse_ = true;
  ScreenImage shown_;
  int cursorX_ = 0;
  int cursorY_ = 0;
  bool cursorVisible_ = false;
  bool cursorBlock_ = false;
  int showCount_ = 0;
  bool started_ = false;
  int startCount_ = 0;
  bool disconnected_ = false;
  int emptyTimedWaits_ = 0;
  std::deque<TerminalInput> input_;
  std::deque<std::function<void()>> actions_;
  std::function<void(std::chrono::milliseconds)> onTimedWait_;
};

}  // namespace tv
