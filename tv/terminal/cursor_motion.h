// The shortest sequence the terminal's capabilities offer for moving the cursor from where it
// is to another cell: an absolute address, a column or row address, steps or counted moves
// left, right, up and down, or a carriage return and line feeds, whichever has the fewest bytes.
// A line feed is only ever sent after a carriage return, so that it means the same whether
// the terminal's driver turns it into a new line or not.
#pragma once

#include <string>

#include "tv/terminal/terminal_capabilities.h"

namespace tv {

// Where the cursor is, as far as the program knows.
struct CursorPlace {
  int x = 0;
  int y = 0;
  bool known = false;
  // The last column was just written on a terminal that then waits at it (xenl): only a
  // carriage return or an absolute address moves it predictably.
  bool pendingWrap = false;
};

class CursorMotion {
 public:
  explicit CursorMotion(const TerminalCapabilities& caps);

  // Appends the move from `from` to (x, y); nothing when the cursor is there already.
  void Append(const CursorPlace& from, int x, int y, std::string& out) const;
  // The bytes that move would take.
  size_t Cost(const CursorPlace& from, int x, int y) const;

 private:
  std::string Best(const CursorPlace& from, int x, int y) const;
  std::string Absolute(int x, int y) const;
  std::string Horizontal(int from, int to) const;
  std::string Vertical(int from, int to) const;
  std::string Repeated(const std::string& step, int count) const;

  std::string cursorAddress_;
  std::string columnAddress_;
  std::string rowAddress_;
  std::string home_;
  std::string carriageReturn_;
  std::string lineFeed_;  // cud1 when it is "\n", only used after a carriage return
  std::string down_;      // cud1 when it is not "\n"
  std::string up_;
  std::string right_;
  std::string left_;
  std::string parmDown_;
  std::string parmUp_;
  std::string parmRight_;
  std::string parmLeft_;
};

}  // namespace tv
