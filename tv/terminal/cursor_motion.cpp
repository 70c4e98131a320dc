#include "tv/terminal/cursor_motion.h"

namespace tv {

namespace {

// Single steps are worth repeating only a few times; beyond that a counted move is shorter.
constexpr int kMostSteps = 8;
// Skips over this many cells or fewer have their cost kept.
constexpr int kKeptSkips = 16;

const std::string kNothing;

}  // namespace

CursorMotion::CursorMotion(const TerminalCapabilities& caps)
    : cursorAddress_(caps.cursorAddress),
      columnAddress_(caps.columnAddress),
      rowAddress_(caps.rowAddress),
      parmDown_(caps.parmDownCursor),
      parmUp_(caps.parmUpCursor),
      parmRight_(caps.parmRightCursor),
      parmLeft_(caps.parmLeftCursor),
      home_(caps.cursorHome),
      carriageReturn_(caps.carriageReturn),
      lineFeeds_(caps.cursorDown == "\n" ? caps.cursorDown : std::string(), kMostSteps),
      downs_(caps.cursorDown == "\n" ? std::string() : caps.cursorDown, kMostSteps),
      ups_(caps.cursorUp, kMostSteps),
      rights_(caps.cursorRight, kMostSteps),
      lefts_(caps.cursorLeft, kMostSteps) {
  for (int count = 0; count <= kKeptSkips; ++count) skipCosts_.push_back(SkipCost(count));
}

size_t CursorMotion::SkipCost(int count) const {
  if (count >= 0 && static_cast<size_t>(count) < skipCosts_.size()) {
    return skipCosts_[static_cast<size_t>(count)];
  }
  if (count <= 0) return 0;
  return Text(Shorter(Shorter(Part{Step::Impossible}, Part{Step::Right, count}),
                      Part{Step::Rights, count}))
      .size();
}

// The text of a part; empty for one the terminal lacks.
const std::string& CursorMotion::Text(Part part) const {
  const auto repeated = [&part](const RepeatCache& steps) -> const std::string& {
    return steps.empty() || part.first > steps.most() ? kNothing : steps(part.first);
  };
  switch (part.step) {
    case Step::None:
    case Step::Impossible:
      return kNothing;
    case Step::Home:
      return home_;
    case Step::Address:
      return cursorAddress_(part.first, part.second);
    case Step::Return:
      return carriageReturn_;
    case Step::Column:
      return columnAddress_(part.first);
    case Step::Right:
      return parmRight_(part.first);
    case Step::Left:
      return parmLeft_(part.first);
    case Step::Rights:
      return repeated(rights_);
    case Step::Lefts:
      return repeated(lefts_);
    case Step::Row:
      return rowAddress_(part.first);
    case Step::Down:
      return parmDown_(part.first);
    case Step::Up:
      return parmUp_(part.first);
    case Step::Downs:
      return repeated(downs_);
    case Step::Ups:
      return repeated(ups_);
    case Step::LineFeeds:
      return repeated(lineFeeds_);
  }
  return kNothing;
}

void CursorMotion::Add(Path& path, Part part) const {
  if (part.step == Step::None) return;
  if (part.step == Step::Impossible) {
    path.possible = false;
    return;
  }
  for (Part& slot : path.parts) {
    if (slot.step == Step::None) {
      slot = part;
      path.size += Text(part).size();
      return;
    }
  }
}

// The shorter of two parts; one the terminal lacks does not count.
CursorMotion::Part CursorMotion::Shorter(Part best, Part candidate) const {
  const size_t size = Text(candidate).size();
  if (size == 0) return best;
  if (best.step == Step::Impossible || size < Text(best).size()) return candidate;
  return best;
}

// The one part that moves along the row.
CursorMotion::Part CursorMotion::Horizontal(int from, int to) const {
  if (from == to) return Part{};
  Part best = Shorter(Part{Step::Impossible}, Part{Step::Column, to});
  if (to > from) {
    best = Shorter(best, Part{Step::Right, to - from});
    best = Shorter(best, Part{Step::Rights, to - from});
  } else {
    best = Shorter(best, Part{Step::Left, from - to});
    best = Shorter(best, Part{Step::Lefts, from - to});
  }
  return best;
}

// The one part that moves along the column; line feeds only where a carriage return went first.
CursorMotion::Part CursorMotion::Vertical(int from, int to, bool lineFeeds) const {
  if (from == to) return Part{};
  Part best = Shorter(Part{Step::Impossible}, Part{Step::Row, to});
  if (to > from) {
    best = Shorter(best, Part{Step::Down, to - from});
    best = Shorter(best, Part{Step::Downs, to - from});
    if (lineFeeds) best = Shorter(best, Part{Step::LineFeeds, to - from});
  } else {
    best = Shorter(best, Part{Step::Up, from - to});
    best = Shorter(best, Part{Step::Ups, from - to});
  }
  return best;
}

CursorMotion::Path CursorMotion::Absolute(int x, int y) const {
  Path path;
  if (x == 0 && y == 0 && !home_.empty()) {
    Add(path, Part{Step::Home});
  } else if (!cursorAddress_.empty()) {
    Add(path, Part{Step::Address, y, x});
  } else if (!home_.empty()) {
    Add(path, Part{Step::Home});
    Add(path, Vertical(0, y, false));
    Add(path, Horizontal(0, x));
  } else {
    path.possible = false;
  }
  return path;
}

CursorMotion::Path CursorMotion::Best(const CursorPlace& from, int x, int y) const {
  if (from.known && !from.pendingWrap && from.x == x && from.y == y) return Path{};
  if (from.known) {
    // The two moves a frame makes most: along the row to the next change, and to the start
    // of the next row, where a carriage return and a line feed are as short as can be.
    if (y == from.y && x > from.x && !from.pendingWrap && x - from.x <= kKeptSkips) {
      Path along;
      Add(along, Horizontal(from.x, x));
      if (along.possible) return along;
    }
    if (y == from.y + 1 && x == 0 && !carriageReturn_.empty() && !lineFeeds_.empty()) {
      Path next;
      Add(next, Part{Step::Return});
      Add(next, Part{Step::LineFeeds, 1});
      return next;
    }
  }
  Path best = Absolute(x, y);
  if (!from.known) return best;
  const auto keep = [&best](const Path& candidate) {
    if (candidate.possible && (!best.possible || candidate.size < best.size)) best = candidate;
  };
  if (!from.pendingWrap) {
    Path relative;
    Add(relative, Vertical(from.y, y, false));
    Add(relative, Horizontal(from.x, x));
    keep(relative);
  }
  if (!carriageReturn_.empty()) {
    Path fromLineStart;
    Add(fromLineStart, Part{Step::Return});
    Add(fromLineStart, Vertical(from.y, y, true));
    Add(fromLineStart, Horizontal(0, x));
    keep(fromLineStart);
  }
  return best;
}

void CursorMotion::Append(const CursorPlace& from, int x, int y, std::string& out) const {
  const Path path = Best(from, x, y);
  if (!path.possible) return;
  for (const Part& part : path.parts) out += Text(part);
}

}  // namespace tv
