#include "tv/terminal/frame_encoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tv/terminal/codepage437.h"

namespace tv {

namespace {

// Unchanged cells inside a change are written again when they are this few and cheaper to
// write than the move over them.
constexpr int kLongestRewrite = 8;
// Blanks are erased rather than written from this many on, when the erase is shorter.
constexpr int kShortestErase = 5;
// Scrolls one frame may use, for regions that moved by different amounts.
constexpr int kMostScrolls = 3;

const Cell* RowOf(const ScreenImage& image, int y) {
  return image.cells.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width);
}

static_assert(sizeof(Cell) == 2, "a cell is its character and attribute bytes");

bool SameCells(const Cell* a, const Cell* b, int count) {
  return std::memcmp(a, b, static_cast<size_t>(count) * sizeof(Cell)) == 0;
}

// The first cell from `from` on where the rows differ, else `to`; four cells at a time.
int FirstDifference(const Cell* a, const Cell* b, int from, int to) {
  int x = from;
  for (; x + 4 <= to; x += 4) {
    uint64_t left = 0;
    uint64_t right = 0;
    std::memcpy(&left, a + x, sizeof left);
    std::memcpy(&right, b + x, sizeof right);
    if (left != right) {
      // The first cell in memory is the word's low end on a little-endian machine.
      const uint64_t differing = left ^ right;
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(differing)
                                                                 : std::countl_zero(differing);
      return x + bit / 16;
    }
  }
  while (x < to && a[x] == b[x]) ++x;
  return x;
}

// The first cell from `from` on where the rows are the same, else `to`.
int FirstSame(const Cell* a, const Cell* b, int from, int to) {
  int x = from;
  while (x < to && !(a[x] == b[x])) ++x;
  return x;
}

// Whether the image holds all the cells of its size.
bool Whole(const ScreenImage& image) {
  return image.cells.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
}

bool HasModes(const Rendition& rendition) {
  return rendition.bold || rendition.reverse || rendition.underline;
}

std::string Repeated(const std::string& step, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += step;
  return out;
}

}  // namespace

FrameEncoder::FrameEncoder(const TerminalCapabilities& caps, ColourModel model)
    : caps_(caps), motion_(caps), rendition_(caps, model), eraseChars_(caps.eraseChars) {
  for (int ch = 0; ch < 256; ++ch) {
    AppendUtf8(glyphs_[static_cast<size_t>(ch)], Cp437ToUnicode(static_cast<uint8_t>(ch)));
    renditions_[static_cast<size_t>(ch)] = RenditionOf(static_cast<uint8_t>(ch), model);
  }
  // Setting the region, addressing its edge, the scroll and setting the region back.
  scrollOverhead_ = static_cast<int>(2 * Expand(caps_.changeScrollRegion, 0, 24).size() +
                                     Expand(caps_.cursorAddress, 24, 79).size() + 4);
}

void FrameEncoder::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  valid_ = false;
  cursor_ = CursorPlace{};
  current_.reset();
  currentAttr_ = -1;
}

void FrameEncoder::Frame(const ScreenImage& image, std::string& out) {
  if (width_ <= 0 || height_ <= 0 || image.width <= 0 || image.height <= 0) return;
  const int rowsHeld = static_cast<int>(image.cells.size() / static_cast<size_t>(image.width));
  const int rows = std::min({image.height, height_, rowsHeld});
  const int columns = std::min(image.width, width_);
  const bool full = !valid_ || shown_.width != image.width || shown_.height != image.height ||
                    shown_.cells.size() != image.cells.size();
  if (full) {
    BeginFullFrame(image, rows, columns, out);
    changed_.assign(static_cast<size_t>(image.height), 1);
  } else if (SameCells(image.cells.data(), shown_.cells.data(),
                       static_cast<int>(image.cells.size())) &&
             std::find(known_.begin(), known_.end(), false) == known_.end()) {
    return;  // the terminal shows it already
  } else {
    const int changedRows = MarkChangedRows(image, 0, image.height);
    // A scroll empties a row, so it can pay only where two rows changed or more.
    if (changedRows >= 2) ScrollMovedRows(image, rows, columns, out);
  }
  WriteChangedCells(image, rows, columns, out);
  KeepShown(image, full);
  known_.assign(static_cast<size_t>(image.height), true);
  valid_ = true;
}

// Marks the rows from `top` to before `bottom` that the terminal does not show as in `image`,
// and returns how many they are; all of an image whose cells fall short of its size.
int FrameEncoder::MarkChangedRows(const ScreenImage& image, int top, int bottom) {
  changed_.resize(static_cast<size_t>(image.height));
  if (!Whole(image)) {
    std::fill(changed_.begin(), changed_.end(), 1);
    return image.height;
  }
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    const auto i = static_cast<size_t>(y);
    changed_[i] = !known_[i] || !SameCells(RowOf(image, y), RowOf(shown_, y), image.width);
    count += changed_[i];
  }
  return count;
}

// Takes `image` as what the terminal shows, copying only the rows that changed.
void FrameEncoder::KeepShown(const ScreenImage& image, bool full) {
  if (full || !Whole(image)) {
    shown_ = image;
    return;
  }
  const auto width = static_cast<size_t>(image.width);
  for (int y = 0; y < image.height; ++y) {
    if (changed_[static_cast<size_t>(y)] == 0) continue;
    const auto from = static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * width);
    std::copy_n(image.cells.begin() + from, width, shown_.cells.begin() + from);
  }
}

void FrameEncoder::MoveCursor(int x, int y, std::string& out) {
  Move(x, y, out);
}

void FrameEncoder::Plain(std::string& out) {
  out += rendition_.Reset();
  out += caps_.origPair;
  current_ = Rendition{};
  currentAttr_ = -1;
}

// The screen is cleared first. Where the terminal erases in the current background and the
// image covers it, the clear uses the most common blank's colours, and those blanks need no
// writing; elsewhere it clears to the terminal's own colours and every cell is written.
void FrameEncoder::BeginFullFrame(const ScreenImage& image, int rows, int columns,
                                  std::string& out) {
  if (!caps_.changeScrollRegion.empty()) {
    out += Expand(caps_.changeScrollRegion, 0, height_ - 1);
    cursor_.known = false;
  }
  const std::optional<uint8_t> blank = ClearingAttribute(image, rows, columns);
  if (blank) {
    SetAttribute(*blank, out);
  } else {
    out += rendition_.Reset();
    current_ = Rendition{};
    currentAttr_ = -1;
  }
  out += caps_.clearScreen;
  // A terminal without a clear (none of ours) is overwritten cell by cell.
  cursor_ = CursorPlace{0, 0, !caps_.clearScreen.empty(), false};
  shown_ = image;
  if (blank) {
    std::fill(shown_.cells.begin(), shown_.cells.end(), Cell{' ', *blank});
    known_.assign(static_cast<size_t>(image.height), true);
  } else {
    known_.assign(static_cast<size_t>(image.height), false);
  }
}

// The attribute of the most common blank that a clear leaves looking the same: no reverse or
// underline, and a background the clear gives (on a colour terminal only with bce).
std::optional<uint8_t> FrameEncoder::ClearingAttribute(const ScreenImage& image, int rows,
                                                       int columns) const {
  if (columns != width_ || rows != height_ || caps_.clearScreen.empty()) return std::nullopt;
  const bool colours = rendition_.model() != ColourModel::Monochrome;
  if (colours && !caps_.backColorErase) return std::nullopt;
  std::array<int, 256> counts{};
  for (int y = 0; y < rows; ++y) {
    const Cell* row = RowOf(image, y);
    for (int x = 0; x < columns; ++x) {
      if (row[x].ch == ' ') ++counts[row[x].attr];
    }
  }
  std::optional<uint8_t> best;
  int most = 0;
  for (int attr = 0; attr < 256; ++attr) {
    const Rendition& rendition = renditions_[static_cast<size_t>(attr)];
    if (rendition.reverse || rendition.underline) continue;
    if (counts[static_cast<size_t>(attr)] > most) {
      most = counts[static_cast<size_t>(attr)];
      best = static_cast<uint8_t>(attr);
    }
  }
  return best;
}

void FrameEncoder::ScrollMovedRows(const ScreenImage& image, int rows, int columns,
                                   std::string& out) {
  // A scroll moves whole terminal rows, so only an image as wide as the terminal is scrolled.
  if (columns != width_) return;
  for (int i = 0; i < kMostScrolls; ++i) {
    const std::optional<RowScroll> scroll =
        scrolls_.Find(shown_, known_, image, rows, columns, scrollOverhead_);
    if (!scroll || !EmitScroll(*scroll, out)) return;
    ApplyScroll(*scroll, shown_, known_);
    MarkChangedRows(image, scroll->top, scroll->bottom + 1);
  }
}

// Within a scroll region where the terminal has one (the region's edge scrolled, or lines
// deleted and inserted at its top), else by deleting lines at the top and inserting them at
// the bottom of the rows that move, which leaves the rows below in place.
bool FrameEncoder::EmitScroll(const RowScroll& scroll, std::string& out) {
  const int count = std::abs(scroll.shift);
  const bool up = scroll.shift > 0;
  const TerminalCapabilities& c = caps_;
  std::string step;
  int stepRow = up ? scroll.bottom : scroll.top;
  const std::string& parmScroll = up ? c.parmIndex : c.parmRindex;
  const std::string& oneScroll = up ? c.scrollForward : c.scrollReverse;
  const std::string& parmLines = up ? c.parmDeleteLine : c.parmInsertLine;
  const std::string& oneLine = up ? c.deleteLine : c.insertLine;
  if (!parmScroll.empty() && (count > 1 || oneScroll.empty())) {
    step = Expand(parmScroll, count);
  } else if (!oneScroll.empty()) {
    step = Repeated(oneScroll, count);
  } else if (!parmLines.empty() || !oneLine.empty()) {
    step = !parmLines.empty() ? Expand(parmLines, count) : Repeated(oneLine, count);
    stepRow = scroll.top;
  }
  if (current_ && HasModes(*current_) && !c.moveStandoutMode) {
    out += rendition_.Reset();
    current_ = Rendition{};
    currentAttr_ = -1;
  }
  if (!c.changeScrollRegion.empty() && !step.empty()) {
    out += Expand(c.changeScrollRegion, scroll.top, scroll.bottom);
    cursor_.known = false;
    Move(0, stepRow, out);
    out += step;
    out += Expand(c.changeScrollRegion, 0, height_ - 1);
    cursor_.known = false;
    return true;
  }
  const auto lines = [&](const std::string& parm, const std::string& one) {
    return !parm.empty() ? Expand(parm, count) : Repeated(one, count);
  };
  const std::string remove = lines(c.parmDeleteLine, c.deleteLine);
  const std::string insert = lines(c.parmInsertLine, c.insertLine);
  if (remove.empty() || insert.empty()) return false;
  const int edge = scroll.bottom - count + 1;
  Move(0, up ? scroll.top : edge, out);
  out += remove;
  cursor_.known = false;
  Move(0, up ? edge : scroll.top, out);
  out += insert;
  cursor_.known = false;
  return true;
}

void FrameEncoder::WriteChangedCells(const ScreenImage& image, int rows, int columns,
                                     std::string& out) {
  for (int y = 0; y < rows; ++y) {
    const Cell* now = RowOf(image, y);
    const Cell* was = RowOf(shown_, y);
    if (changed_[static_cast<size_t>(y)] == 0) continue;
    const bool known = known_[static_cast<size_t>(y)];
    for (int x = 0; x < columns;) {
      if (known) {
        x = FirstDifference(now, was, x, columns);
        if (x == columns) break;
      }
      const int end = RunEnd(now, was, known, x, columns);
      WriteRun(now, y, x, end, columns, out);
      x = end;
    }
  }
}

// Where a run of cells to write that starts at `from` ends: at the last changed cell before a
// stretch of unchanged cells that is cheaper to move over than to write again.
int FrameEncoder::RunEnd(const Cell* now, const Cell* was, bool known, int from,
                         int columns) const {
  if (!known) return columns;
  int end = from + 1;
  while (end < columns) {
    end = FirstSame(now, was, end, columns);
    if (end == columns) break;
    const int gapEnd = FirstDifference(now, was, end, columns);
    if (gapEnd == columns || gapEnd - end > kLongestRewrite) break;
    const Rendition& before = renditions_[now[end - 1].attr];
    size_t bytes = 0;
    bool sameRendition = true;
    for (int x = end; x < gapEnd && sameRendition; ++x) {
      sameRendition = renditions_[now[x].attr] == before;
      bytes += glyphs_[now[x].ch].size();
    }
    if (!sameRendition || bytes > motion_.SkipCost(gapEnd - end)) break;
    end = gapEnd;
  }
  return end;
}

void FrameEncoder::WriteRun(const Cell* now, int y, int from, int to, int columns,
                            std::string& out) {
  Move(from, y, out);
  for (int x = from; x < to;) {
    const int blanks = ErasableRun(now, x, to);
    if (blanks > 0 && Erase(now, y, x, blanks, to, columns, out)) {
      x += blanks;
      continue;
    }
    WriteGlyph(now[x], x, y, out);
    ++x;
  }
}

// The number of equal blanks from `from` that an erase would show the same, 0 when too few.
int FrameEncoder::ErasableRun(const Cell* now, int from, int to) const {
  if (now[from].ch != ' ') return 0;
  const Rendition& rendition = renditions_[now[from].attr];
  if (rendition.reverse || rendition.underline) return 0;
  if (rendition_.model() != ColourModel::Monochrome && !caps_.backColorErase) return 0;
  int count = 1;
  while (from + count < to && now[from + count] == now[from]) ++count;
  return count >= kShortestErase ? count : 0;
}

// Erases `count` blanks at the cursor with the line end erase when they reach the terminal's
// edge, else by counted erase and a move past them; false when writing them is shorter.
bool FrameEncoder::Erase(const Cell* now, int y, int from, int count, int to, int columns,
                         std::string& out) {
  const auto blanks = static_cast<size_t>(count);
  if (from + count == width_ && columns == width_ && !caps_.clrEol.empty() &&
      caps_.clrEol.size() < blanks) {
    SetRendition(renditions_[now[from].attr], out);
    out += caps_.clrEol;
    return true;
  }
  const std::string& erase = eraseChars_(count);
  if (erase.empty()) return false;
  const bool moveOn = from + count < to;
  const size_t moveCost = moveOn ? motion_.SkipCost(count) : 0;
  if (erase.size() + moveCost >= blanks) return false;
  SetRendition(renditions_[now[from].attr], out);
  out += erase;
  if (moveOn) Move(from + count, y, out);
  return true;
}

// Writes a cell at the cursor. The last cell of the screen, on a terminal that would scroll
// when it is written, is written with the automatic margin turned off, or left out when that
// cannot be done.
void FrameEncoder::WriteGlyph(const Cell& cell, int x, int y, std::string& out) {
  const bool lastCell = x == width_ - 1 && y == height_ - 1;
  if (lastCell && caps_.autoRightMargin && !caps_.eatNewlineGlitch) {
    if (caps_.exitAmMode.empty() || caps_.enterAmMode.empty()) return;
    out += caps_.exitAmMode;
    SetAttribute(cell.attr, out);
    out += glyphs_[cell.ch];
    out += caps_.enterAmMode;
    cursor_.known = false;
    return;
  }
  SetAttribute(cell.attr, out);
  out += glyphs_[cell.ch];
  if (x + 1 < width_) {
    cursor_.x = x + 1;
  } else if (!caps_.autoRightMargin) {
    cursor_.x = x;
  } else if (caps_.eatNewlineGlitch) {
    cursor_.x = x;
    cursor_.pendingWrap = true;
  } else {
    cursor_ = CursorPlace{0, y + 1, true, false};
  }
}

// The attribute's rendition; nothing to compare when the cell before had the same attribute.
void FrameEncoder::SetAttribute(uint8_t attr, std::string& out) {
  if (attr == currentAttr_) return;
  SetRendition(renditions_[attr], out);
  currentAttr_ = attr;
}

void FrameEncoder::SetRendition(const Rendition& rendition, std::string& out) {
  currentAttr_ = -1;
  if (current_ && *current_ == rendition) return;
  if (current_) {
    rendition_.Change(*current_, rendition, out);
  } else {
    rendition_.Set(rendition, out);
  }
  current_ = rendition;
}

void FrameEncoder::Move(int x, int y, std::string& out) {
  if (cursor_.known && !cursor_.pendingWrap && cursor_.x == x && cursor_.y == y) return;
  if (current_ && HasModes(*current_) && !caps_.moveStandoutMode) {
    out += rendition_.Reset();
    current_ = Rendition{};
    currentAttr_ = -1;
  }
  motion_.Append(cursor_, x, y, out);
  cursor_ = CursorPlace{x, y, true, false};
}

}  // namespace tv
