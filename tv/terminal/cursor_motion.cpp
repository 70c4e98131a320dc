#include "tv/terminal/cursor_motion.h"

namespace tv {

namespace {

// Single steps are worth repeating only a few times; beyond that a counted move is shorter.
constexpr int kMostSteps = 8;
// Moves along the row this far or less are made by the shortest of the steps along it.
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
  const Path corner = Absolute(0, 0);
  shortestAddress_ = corner.possible ? corner.size : 0;
}

size_t CursorMotion::SkipCost(int count) const {
  if (count <= 0) return 0;
  return Along(Way::Right, count).size;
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

// The bytes of a part's text; the expansions of parameterised ones are not looked at.
size_t CursorMotion::TextSize(Part part) const {
  const auto sized = [](const ParameterCache& cache, auto... parameters) -> size_t {
    return cache.empty() ? 0 : cache.Size(parameters...);
  };
  switch (part.step) {
    case Step::Address:
      return sized(cursorAddress_, part.first, part.second);
    case Step::Column:
      return sized(columnAddress_, part.first);
    case Step::Right:
      return sized(parmRight_, part.first);
    case Step::Left:
      return sized(parmLeft_, part.first);
    case Step::Row:
      return sized(rowAddress_, part.first);
    case Step::Down:
      return sized(parmDown_, part.first);
    case Step::Up:
      return sized(parmUp_, part.first);
    default:
      return Text(part).size();
  }
}

// The part with its size; Impossible when the terminal lacks it.
CursorMotion::Part CursorMotion::Sized(Part part) const {
  part.size = TextSize(part);
  return part.size == 0 ? Part{Step::Impossible} : part;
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
      path.size += part.size;
      return;
    }
  }
}

namespace {

// The shorter of two parts, the first where they are as long; one the terminal lacks does
// not count.
template <typename Part>
Part ShorterOf(const Part& best, const Part& candidate, Part impossible) {
  if (candidate.step == impossible.step) return best;
  if (best.step == impossible.step || candidate.size < best.size) return candidate;
  return best;
}

}  // namespace

// The shortest part moving `count` cells one way without an address: a counted move, else
// single steps (line feeds too, after a carriage return).
CursorMotion::Part CursorMotion::Shortest(Way way, int count) const {
  const Part none{Step::Impossible};
  switch (way) {
    case Way::Right:
      return ShorterOf(Sized(Part{Step::Right, count}), Sized(Part{Step::Rights, count}), none);
    case Way::Left:
      return ShorterOf(Sized(Part{Step::Left, count}), Sized(Part{Step::Lefts, count}), none);
    case Way::Down:
      return ShorterOf(Sized(Part{Step::Down, count}), Sized(Part{Step::Downs, count}), none);
    case Way::DownAfterReturn:
      return ShorterOf(Along(Way::Down, count), Sized(Part{Step::LineFeeds, count}), none);
    case Way::Up:
      return ShorterOf(Sized(Part{Step::Up, count}), Sized(Part{Step::Ups, count}), none);
  }
  return none;
}

CursorMotion::Part CursorMotion::Along(Way way, int count) const {
  if (count >= ParameterCache::kIndexed) return Shortest(way, count);
  std::vector<Part>& kept = along_[static_cast<size_t>(way)];
  if (kept.size() <= static_cast<size_t>(count)) kept.resize(static_cast<size_t>(count) + 1);
  Part& part = kept[static_cast<size_t>(count)];
  if (part.step == Step::None) part = Shortest(way, count);
  return part;
}

// The one part that moves along the row; a column address where it is as short.
CursorMotion::Part CursorMotion::Horizontal(int from, int to) const {
  if (from == to) return Part{};
  const Part none{Step::Impossible};
  const Part relative = to > from ? Along(Way::Right, to - from) : Along(Way::Left, from - to);
  return ShorterOf(Sized(Part{Step::Column, to}), relative, none);
}

// The one part that moves along the column; line feeds only where a carriage return went first.
CursorMotion::Part CursorMotion::Vertical(int from, int to, bool lineFeeds) const {
  if (from == to) return Part{};
  const Part none{Step::Impossible};
  const Part relative = to < from   ? Along(Way::Up, from - to)
                        : lineFeeds ? Along(Way::DownAfterReturn, to - from)
                                    : Along(Way::Down, to - from);
  return ShorterOf(Sized(Part{Step::Row, to}), relative, none);
}

CursorMotion::Path CursorMotion::Absolute(int x, int y) const {
  Path path;
  if (x == 0 && y == 0 && !home_.empty()) {
    Add(path, Sized(Part{Step::Home}));
  } else if (!cursorAddress_.empty()) {
    Add(path, Sized(Part{Step::Address, y, x}));
  } else if (!home_.empty()) {
    Add(path, Sized(Part{Step::Home}));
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
      Add(next, Sized(Part{Step::Return}));
      Add(next, Sized(Part{Step::LineFeeds, 1}));
      return next;
    }
  }
  if (!from.known) return Absolute(x, y);
  Path best;
  best.possible = false;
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
    Add(fromLineStart, Sized(Part{Step::Return}));
    Add(fromLineStart, Vertical(from.y, y, true));
    Add(fromLineStart, Horizontal(0, x));
    keep(fromLineStart);
  }
  // No address is shorter than the one of the top left corner: a move shorter than that is
  // kept without looking the address up. An address as short as a move is preferred.
  if (!best.possible || best.size >= shortestAddress_) {
    const Path address = Absolute(x, y);
    if (address.possible && (!best.possible || address.size <= best.size)) best = address;
  }
  return best;
}

void CursorMotion::Append(const CursorPlace& from, int x, int y, std::string& out) const {
  const Path path = Best(from, x, y);
  if (!path.possible) return;
  for (const Part& part : path.parts) out += Text(part);
}

}  // namespace tv
