// The real terminal: its terminfo entry (read with ncurses' terminfo library) gives the escape
// strings; the line is put in raw mode here, the alternate screen entered, and both are given
// back at Stop, the cursor on the last row for what runs after; the frames are encoded here with
// the entry's escape strings, code page 437 glyphs shown as Unicode and PC colours, and raw input
// is read by the KeyDecoder. Each screen update, the image and the cursor placed after it, goes out
// in one write (none when nothing changed): Show collects the frame and SetCursor sends it, and
// anything still collected goes out before waiting for input and at Stop. The cursor is an
// underline, or a block for overwrite mode, set with the terminal's cursor style sequence
// (DECSCUSR) where its terminfo entry (Ss, Se) or its type offers one, and with the very visible
// and normal cursor (cvvis, cnorm) otherwise.
#pragma once

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "tv/terminal/frame_encoder.h"
#include "tv/terminal/key_decoder.h"
#include "tv/terminal/terminal.h"
#include "tv/terminal/terminal_capabilities.h"
#include "tv/terminal/terminfo_entry.h"

namespace tv {

class NcursesTerminal : public Terminal {
 public:
  // Drives the terminal on the given descriptors (by default the process's standard input
  // and output). `terminalType` names the terminfo entry; empty means the TERM variable's.
  explicit NcursesTerminal(int inputFd = STDIN_FILENO, int outputFd = STDOUT_FILENO,
                           std::string terminalType = {});
  ~NcursesTerminal() override;

  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  // Reads the terminal type's terminfo entry, once; false when the type has none, and Start
  // would fail.
  bool TypeKnown();
  // The terminal type asked for: the one given, else the TERM variable's.
  std::string TypeName() const;
  // Why the type is not known, for the user.
  std::string UnknownTypeText() const;
  // Start fails (the terminal stays stopped) when the terminal type is unknown or the
  // descriptors are no terminal; Started() tells.
  void Start() override;
  void Stop() override;
  // From now on nothing more is collected for the line, which may take nothing (or return at
  // once, for ever, on one that never waits). Stop then writes
  // the mouse, alternate screen and cursor sequences once each and puts the line modes of
  // the start back without waiting; a descriptor made non-blocking makes those writes fail
  // at once rather than wait. Nothing is shown and the terminal is not started again.
  void Disconnect() override { disconnected_ = true; }
  bool Started() const { return started_; }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  ScreenMode Mode() const override { return mode_; }
  bool HasMouse() const override { return mouse_; }

  void Show(const ScreenImage& image) override;
  void SetCursor(int x, int y, bool visible, bool block) override;
  std::optional<TerminalInput> Wait(std::optional<std::chrono::milliseconds> timeout) override;

  // Wait also ends, with a wake report, while `fd` is readable (the program's signal
  // requests); the descriptor is only watched, its owner empties it. -1 watches none.
  void WatchWakeDescriptor(int fd) { wakeFd_ = fd; }

  // How long a lone ESC waits for the rest of a sequence before it counts as the Esc key.
  static constexpr std::chrono::milliseconds kEscapeDelay{50};

 private:
  bool Open();
  void InstallResizeHandler();
  void RemoveResizeHandler();
  void ApplySize(int width, int height);
  bool QuerySize(int& width, int& height) const;
  TerminalInput ResizeReport();
  void ChooseCursorStyles(const std::string& type);
  void PlaceCursor();
  void ShowCursorShape(int shape);
  void Flush();
  void ReadInput();

  int inputFd_;
  int outputFd_;
  std::string terminalType_;
  std::unique_ptr<TerminfoEntry> entry_;  // read at the first start
  bool started_ = false;
  bool disconnected_ = false;
  std::optional<termios> startModes_;  // the line modes found before the first start
  std::optional<termios> rawModes_;    // the line modes while started

  int width_ = 80;
  int height_ = 25;
  ScreenMode mode_ = ScreenMode::Color;
  bool mouse_ = false;

  TerminalCapabilities caps_;
  std::optional<FrameEncoder> encoder_;  // made once the terminal type is known
  std::string pending_;                  // output collected for the next write

  int cursorX_ = 0;
  int cursorY_ = 0;
  bool cursorVisible_ = false;
  bool cursorBlock_ = false;
  int cursorShape_ = -1;  // what was last set: 0 hidden, 1 underline, 2 block
  int visibility_ = 0;    // civis 0, cnorm 1 or cvvis 2, as last sent
  // The cursor style sequences; all empty when the terminal has none.
  std::string underlineStyle_;
  std::string blockStyle_;
  std::string resetStyle_;  // the terminal's own style, given back at Stop

  int wakeRead_ = -1;  // the self-pipe the resize signal writes to
  int wakeWrite_ = -1;
  int wakeFd_ = -1;  // watched for the program, never read
  bool inputClosed_ = false;
  // The last read took less than it could: the terminal had nothing more queued then, so the
  // one look without waiting that follows (before the screen is updated) needs no system call.
  bool inputDrained_ = false;
  std::chrono::steady_clock::time_point lastByte_{};
  KeyDecoder decoder_;
};

}  // namespace tv
