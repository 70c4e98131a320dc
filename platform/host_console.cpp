/*
 * Sends text straight to a file descriptor with no buffer of its own, so output keeps the order of
 * the calls. Colour and clearing requests go through the same Write, and are dropped when the
 * descriptor is not a terminal.
 */
#include "platform/host_console.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// ANSI numbers the colours red-green-blue from bit 0; the PC does blue-green-red.
constexpr int kAnsiOfPcColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string AnsiColorSequence(int foreground, int background) {
  foreground &= 0x0F;
  background &= 0x0F;
  // Bit 3 picks the bright range and the low three bits the hue: foreground 9 gives 90 + 4 = 94
  // and background 1 gives 40 + 4 = 44.
  const int fore = (foreground >= 8 ? 90 : 30) + kAnsiOfPcColor[foreground & 7];
  const int back = (background >= 8 ? 100 : 40) + kAnsiOfPcColor[background & 7];
  return "\x1b[" + std::to_string(fore) + ";" + std::to_string(back) + "m";
}

HostConsole::HostConsole() : fd_(STDOUT_FILENO), isTerminal_(isatty(STDOUT_FILENO) == 1) {}

void HostConsole::Write(std::string_view text) {
  while (!text.empty()) {
    ssize_t count = write(fd_, text.data(), text.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // nowhere to report a failing standard output
    text.remove_prefix(static_cast<size_t>(count));
  }
}

void HostConsole::SetColor(int foreground, int background) {
  if (isTerminal_) Write(AnsiColorSequence(foreground, background));
}

void HostConsole::ClearToEndOfLine() {
  if (isTerminal_) Write("\x1b[K");
}

}  // namespace platform
