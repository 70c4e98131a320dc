// Standard output of the host as the plain text screen: text goes out at once, and colours
// and clearing become ANSI sequences when the output is a terminal.
#pragma once

#include <string>

#include "platform/console.h"

namespace platform {

// The ANSI SGR sequence for a PC foreground and background colour (0..15 each).
std::string AnsiColorSequence(int foreground, int background);

class HostConsole : public Console {
 public:
  // Writes to file descriptor 1.
  HostConsole();
  // Writes to `fd`; `isTerminal` decides whether colour and clearing sequences are sent.
  HostConsole(int fd, bool isTerminal) : fd_(fd), isTerminal_(isTerminal) {}

  void Write(std::string_view text) override;
  void Bell() override { Write("\a"); }
  void SetColor(int foreground, int background) override;
  void ClearToEndOfLine() override;

 private:
  int fd_;
  bool isTerminal_;
};

}  // namespace platform
