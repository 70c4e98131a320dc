#include "tv/terminal/cursor_motion.h"

namespace tv {

namespace {

// Single steps are worth repeating only a few times; beyond that a counted move is shorter.
constexpr int kMostSteps = 8;

const std::string kNothing;

// The shorter of two parts; a missing or empty part does not count.
const std::string* Shorter(const std::string* best, const std::string* candidate) {
  if (candidate == nullptr || candidate->empty()) return best;
  if (best == nullptr || best->empty() || candidate->size() < best->size()) return candidate;
  return best;
}

const std::string* Steps(const RepeatCache& steps, int count) {
  return steps.empty() || count > steps.most() ? nullptr : &steps(count);
}

}  // namespace

void CursorMotion::Path::Add(const std::string* part) {
  if (part == nullptr) {
    possible = false;
    return;
  }
  for (const std::string*& slot : parts) {
    if (slot == nullptr) {
      slot = part;
      size += part->size();
      return;
    }
  }
}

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
      lefts_(caps.cursorLeft, kMostSteps) {}

// The one part that moves along the row; &kNothing when there is nothing to move, nullptr
// when the terminal cannot.
const std::string* CursorMotion::Horizontal(int from, int to) const {
  if (from == to) return &kNothing;
  const std::string* best = Shorter(nullptr, &columnAddress_(to));
  if (to > from) {
    best = Shorter(best, &parmRight_(to - from));
    best = Shorter(best, Steps(rights_, to - from));
  } else {
    best = Shorter(best, &parmLeft_(from - to));
    best = Shorter(best, Steps(lefts_, from - to));
  }
  return best;
}

// The one part that moves along the column; line feeds only where a carriage return went first.
const std::string* CursorMotion::Vertical(int from, int to, bool lineFeeds) const {
  if (from == to) return &kNothing;
  const std::string* best = Shorter(nullptr, &rowAddress_(to));
  if (to > from) {
    best = Shorter(best, &parmDown_(to - from));
    best = Shorter(best, Steps(downs_, to - from));
    if (lineFeeds) best = Shorter(best, Steps(lineFeeds_, to - from));
  } else {
    best = Shorter(best, &parmUp_(from - to));
    best = Shorter(best, Steps(ups_, from - to));
  }
  return best;
}

CursorMotion::Path CursorMotion::Absolute(int x, int y) const {
  Path path;
  if (x == 0 && y == 0 && !home_.empty()) {
    path.Add(&home_);
  } else if (!cursorAddress_.empty()) {
    path.Add(&cursorAddress_(y, x));
  } else if (!home_.empty()) {
    path.Add(&home_);
    path.Add(Vertical(0, y, false));
    path.Add(Horizontal(0, x));
  } else {
    path.possible = false;
  }
  return path;
}

CursorMotion::Path CursorMotion::Best(const CursorPlace& from, int x, int y) const {
  if (from.known && !from.pendingWrap && from.x == x && from.y == y) return Path{};
  Path best = Absolute(x, y);
  if (!from.known) return best;
  const auto keep = [&best](const Path& candidate) {
    if (candidate.possible && (!best.possible || candidate.size < best.size)) best = candidate;
  };
  if (!from.pendingWrap) {
    Path relative;
    relative.Add(Vertical(from.y, y, false));
    relative.Add(Horizontal(from.x, x));
    keep(relative);
  }
  if (!carriageReturn_.empty()) {
    Path fromLineStart;
    fromLineStart.Add(&carriageReturn_);
    fromLineStart.Add(Vertical(from.y, y, true));
    fromLineStart.Add(Horizontal(0, x));
    keep(fromLineStart);
  }
  return best;
}

void CursorMotion::Append(const CursorPlace& from, int x, int y, std::string& out) const {
  const Path path = Best(from, x, y);
  if (!path.possible) return;
  for (const std::string* part : path.parts) {
    if (part != nullptr) out += *part;
  }
}

size_t CursorMotion::Cost(const CursorPlace& from, int x, int y) const {
  const Path path = Best(from, x, y);
  return path.possible ? path.size : 0;
}

}  // namespace tv
