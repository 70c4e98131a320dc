#include "tv/terminal/cursor_motion.h"

#include <optional>

namespace tv {

namespace {

// Single steps are worth repeating only a few times; beyond that a counted move is shorter.
constexpr int kMostSteps = 8;

void KeepShorter(std::optional<std::string>& best, std::optional<std::string> candidate) {
  if (candidate && (!best || candidate->size() < best->size())) best = std::move(candidate);
}

std::optional<std::string> Joined(const std::optional<std::string>& first,
                                  const std::optional<std::string>& second) {
  if (!first || !second) return std::nullopt;
  return *first + *second;
}

std::optional<std::string> IfAny(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

CursorMotion::CursorMotion(const TerminalCapabilities& caps)
    : cursorAddress_(caps.cursorAddress),
      columnAddress_(caps.columnAddress),
      rowAddress_(caps.rowAddress),
      home_(caps.cursorHome),
      carriageReturn_(caps.carriageReturn),
      lineFeed_(caps.cursorDown == "\n" ? caps.cursorDown : std::string()),
      down_(caps.cursorDown == "\n" ? std::string() : caps.cursorDown),
      up_(caps.cursorUp),
      right_(caps.cursorRight),
      left_(caps.cursorLeft),
      parmDown_(caps.parmDownCursor),
      parmUp_(caps.parmUpCursor),
      parmRight_(caps.parmRightCursor),
      parmLeft_(caps.parmLeftCursor) {}

std::string CursorMotion::Repeated(const std::string& step, int count) const {
  if (step.empty() || count > kMostSteps) return {};
  std::string out;
  for (int i = 0; i < count; ++i) out += step;
  return out;
}

std::string CursorMotion::Horizontal(int from, int to) const {
  if (from == to) return {};
  std::optional<std::string> best = IfAny(Expand(columnAddress_, to));
  if (to > from) {
    KeepShorter(best, IfAny(Expand(parmRight_, to - from)));
    KeepShorter(best, IfAny(Repeated(right_, to - from)));
  } else {
    KeepShorter(best, IfAny(Expand(parmLeft_, from - to)));
    KeepShorter(best, IfAny(Repeated(left_, from - to)));
  }
  return best.value_or(std::string());
}

std::string CursorMotion::Vertical(int from, int to) const {
  if (from == to) return {};
  std::optional<std::string> best = IfAny(Expand(rowAddress_, to));
  if (to > from) {
    KeepShorter(best, IfAny(Expand(parmDown_, to - from)));
    KeepShorter(best, IfAny(Repeated(down_, to - from)));
  } else {
    KeepShorter(best, IfAny(Expand(parmUp_, from - to)));
    KeepShorter(best, IfAny(Repeated(up_, from - to)));
  }
  return best.value_or(std::string());
}

std::string CursorMotion::Absolute(int x, int y) const {
  if (x == 0 && y == 0 && !home_.empty()) return home_;
  if (!cursorAddress_.empty()) return Expand(cursorAddress_, y, x);
  if (home_.empty()) return {};
  return home_ + Vertical(0, y) + Horizontal(0, x);
}

std::string CursorMotion::Best(const CursorPlace& from, int x, int y) const {
  if (from.known && !from.pendingWrap && from.x == x && from.y == y) return {};
  std::optional<std::string> best = IfAny(Absolute(x, y));
  if (!from.known) return best.value_or(std::string());

  // A part that is needed but cannot be made leaves its candidate out.
  const auto part = [](std::string text, bool needed) -> std::optional<std::string> {
    if (needed && text.empty()) return std::nullopt;
    return text;
  };
  if (!from.pendingWrap) {
    KeepShorter(best, Joined(part(Vertical(from.y, y), y != from.y),
                             part(Horizontal(from.x, x), x != from.x)));
  }
  if (!carriageReturn_.empty()) {
    std::optional<std::string> down = part(Vertical(from.y, y), y != from.y);
    if (y > from.y) KeepShorter(down, IfAny(Repeated(lineFeed_, y - from.y)));
    KeepShorter(best, Joined(Joined(carriageReturn_, down), part(Horizontal(0, x), x != 0)));
  }
  return best.value_or(std::string());
}

void CursorMotion::Append(const CursorPlace& from, int x, int y, std::string& out) const {
  out += Best(from, x, y);
}

size_t CursorMotion::Cost(const CursorPlace& from, int x, int y) const {
  return Best(from, x, y).size();
}

}  // namespace tv
