// Turns the byte stream of an xterm-style terminal (UTF-8 text, escape sequences, SGR and
// X10 mouse reports) into the framework's key and mouse reports with PC key codes.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "tv/terminal/terminal.h"

namespace tv {

class KeyDecoder {
 public:
  // Feeds bytes as they arrive; sequences may be split anywhere.
  void Feed(std::string_view bytes);
  void Feed(uint8_t byte);

  // True while an ESC, or a sequence begun by one, waits for its next byte. A lone ESC is
  // only known to be the Esc key when no byte follows soon; the caller then calls Flush().
  bool HasPendingEscape() const { return state_ != State::Ground && state_ != State::Utf8; }
  // The wait is over: a lone ESC becomes the Esc key, ESC O and ESC [ become Alt+O and
  // Alt+[, and any other unfinished sequence is dropped.
  void Flush();

  bool HasReports() const { return !reports_.empty(); }
  // The oldest report not yet taken.
  std::optional<TerminalInput> Next();

 private:
  enum class State { Ground, Escape, Csi, Ss3, LinuxFunction, X10Mouse, Utf8 };

  void Ground(uint8_t byte);
  void Escape(uint8_t byte);
  void SequenceByte(uint8_t byte);
  void Utf8Byte(uint8_t byte);
  void X10Byte(uint8_t byte);

  void DispatchCsi(uint8_t final);
  void DispatchSs3(uint8_t final);
  void DispatchSgrMouse(uint8_t final);
  void DispatchX10Mouse();
  void MouseReport(int code, int x, int y, bool released);
  void EditKeyReport(int index, uint16_t shiftState);
  void FunctionKeyReport(int index, uint16_t shiftState);

  void Printable(uint8_t ch, uint16_t shiftState);
  void AltCharacter(uint8_t ch);
  void Key(KeyCode code, uint8_t charCode, uint16_t shiftState);
  void Restart(uint8_t byte);

  State state_ = State::Ground;
  std::string sequence_;  // bytes after ESC [ or ESC O, or the pending UTF-8 bytes
  bool sequenceTooLong_ = false;
  bool altPrefix_ = false;  // an ESC came before the pending UTF-8 character
  uint8_t buttons_ = 0;     // the mouse buttons down as the reports so far left them
  std::deque<TerminalInput> reports_;
};

}  // namespace tv
