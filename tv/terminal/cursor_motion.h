// The shortest sequence the terminal's capabilities offer for moving the cursor from where it
// is to another cell: an absolute address, a column or row address, steps or counted moves
// left, right, up and down, or a carriage return and line feeds, whichever has the fewest bytes.
// A line feed is only ever sent after a carriage return, so that it means the same whether
// the terminal's driver turns it into a new line or not.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tv/terminal/parameter_cache.h"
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
  // The bytes of the shortest counted or stepped move `count` cells to the right, which is
  // what passing over cells in a row costs at most.
  size_t SkipCost(int count) const;

 private:
  // Each is the text of a capability: None is nothing to do, Impossible a move the terminal
  // cannot make.
  enum class Step : uint8_t {
    None,
    Impossible,
    Home,
    Address,
    Return,
    Column,
    Right,
    Left,
    Rights,
    Lefts,
    Row,
    Down,
    Up,
    Downs,
    Ups,
    LineFeeds
  };
  // A step, its parameters (the row and column of an address, the column or row of the
  // others, or how often a single step repeats) and the length of its text.
  struct Part {
    Step step = Step::None;
    int first = 0;
    int second = 0;
    size_t size = 0;
  };
  // A move of up to three parts; `possible` false when the terminal cannot make it.
  struct Path {
    Part parts[3];
    size_t size = 0;
    bool possible = true;
  };
  // The ways of moving a count of cells one way without an address.
  enum class Way : uint8_t { Right, Left, Down, DownAfterReturn, Up };

  const std::string& Text(Part part) const;
  size_t TextSize(Part part) const;
  Part Sized(Part part) const;
  void Add(Path& path, Part part) const;
  Part Along(Way way, int count) const;
  Part Shortest(Way way, int count) const;
  Part Horizontal(int from, int to) const;
  Part Vertical(int from, int to, bool lineFeeds) const;
  Path Absolute(int x, int y) const;
  Path Best(const CursorPlace& from, int x, int y) const;

  ParameterCache cursorAddress_;
  size_t shortestAddress_ = 0;  // the bytes of the top left corner's address
  ParameterCache columnAddress_;
  ParameterCache rowAddress_;
  ParameterCache parmDown_;
  ParameterCache parmUp_;
  ParameterCache parmRight_;
  ParameterCache parmLeft_;
  std::string home_;
  std::string carriageReturn_;
  RepeatCache lineFeeds_;  // cud1 when it is "\n", only used after a carriage return
  RepeatCache downs_;      // cud1 when it is not "\n"
  RepeatCache ups_;
  RepeatCache rights_;
  RepeatCache lefts_;
  // The shortest part for each way, by count, found when first asked for; a part not found
  // yet has no step. Moves are asked for over and over, and measuring each candidate is most
  // of their cost.
  mutable std::array<std::vector<Part>, 5> along_;
};

}  // namespace tv
