/*
 * Turns a stream of terminal output into changes to a grid of cells. Feed cuts the stream into
 * control bytes, escape sequences and UTF-8 characters, and passes them to Csi, the line feed
 * methods or Print. The cursor, margins, pen and pending wrap carry over from one piece to the
 * next, so the order of the input decides the result. Rows and cells that scrolling or erasing
 * frees are filled from Blank, which depends on the pen at that moment.
 */
#include "tv/terminal/tests/vt_screen.h"

#include <algorithm>
#include <cstdlib>

namespace tv::testing {

namespace {

// Empty fields become 0 and keep their place: "5;;7" gives 5, 0, 7, while empty text gives no
// numbers at all, which Sgr and Param treat as defaults.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  if (text.empty()) return numbers;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(';', start);
    const std::string part(text.substr(start, end == std::string_view::npos ? end : end - start));
    numbers.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return numbers;
}

// A zero counts as a missing parameter, so "0;5" as a cursor address still means row 1.
int Param(const std::vector<int>& numbers, size_t i, int fallback) {
  return i < numbers.size() && numbers[i] != 0 ? numbers[i] : fallback;
}

// The lead byte alone tells the length; a byte below 0xC0 counts as one, so Feed always moves
// forward.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Modes a full-screen program sets that change nothing on the screen: the cursor's blinking
// and style, the alternate screen (the tests start on it), the mouse, bracketed paste, insert
// mode off, keypad modes.
bool IgnoredMode(bool isPrivate, int mode) {
  if (!isPrivate) return mode == 4 || mode == 34;
  for (int ignored : {1, 12, 47, 1000, 1002, 1006, 1047, 1048, 1049, 2004}) {
    if (mode == ignored) return true;
  }
  return false;
}

}  // namespace

VtScreen::VtScreen(int width, int height, VtRules rules)
    : width_(width),
      height_(height),
      rules_(rules),
      cells_(static_cast<size_t>(width * height)),
      bottom_(height - 1) {}

void VtScreen::Resize(int width, int height) {
  std::vector<VtCell> cells(static_cast<size_t>(width * height));
  // At still indexes with the old width_, so the copy must finish before the grid and the sizes
  // are replaced.
  for (int y = 0; y < std::min(height, height_); ++y) {
    for (int x = 0; x < std::min(width, width_); ++x) {
      cells[static_cast<size_t>(y * width + x)] = At(x, y);
    }
  }
  cells_ = std::move(cells);
  width_ = width;
  height_ = height;
  top_ = 0;
  bottom_ = height - 1;
  wrapPending_ = false;
  Clamp();
}

// Glyphs may take several bytes, so an offset in the result is a column only while the glyphs
// before it are ASCII.
std::string VtScreen::Row(int y) const {
  std::string text;
  for (int x = 0; x < width_; ++x) text += At(x, y).glyph;
  return text;
}

// Rows are searched one at a time, so text that wraps onto the next row is not found.
bool VtScreen::Contains(std::string_view text) const {
  for (int y = 0; y < height_; ++y) {
    if (Row(y).find(text) != std::string::npos) return true;
  }
  return false;
}

// Only the pen's background can carry over to a blank cell; bold, reverse and underline do not.
VtCell VtScreen::Blank() const {
  VtCell blank;
  if (rules_.backColorErase) blank.background = pen_.background;
  return blank;
}

void VtScreen::Feed(std::string_view input) {
  // An unfinished piece is read again from its first byte: "\x1b[3" followed by "1m" in the next
  // call is parsed as "\x1b[31m".
  std::string bytes = partial_ + std::string(input);
  partial_.clear();
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x1b) {
      if (i + 1 >= bytes.size()) {
        partial_ = bytes.substr(i);
        return;
      }
      const char next = bytes[i + 1];
      if (next == '[') {
        // Parameter bytes come first, then intermediates, then one final byte. In "\x1b[2 q" these
        // are "2", a space and 'q'.
        size_t end = i + 2;
        while (end < bytes.size() && bytes[end] >= 0x30 && bytes[end] <= 0x3F) ++end;
        const size_t parametersEnd = end;
        while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F) ++end;
        if (end >= bytes.size()) {
          partial_ = bytes.substr(i);
          return;
        }
        Csi(std::string_view(bytes).substr(i + 2, parametersEnd - i - 2), bytes[end],
            std::string_view(bytes).substr(parametersEnd, end - parametersEnd));
        i = end + 1;
      } else if (next == '(' || next == ')') {
        if (i + 2 >= bytes.size()) {
          partial_ = bytes.substr(i);
          return;
        }
        i += 3;  // character set designation: the tests use none but the default
      } else {
        if (next == 'M') {
          ReverseLineFeed();
        } else if (next == 'D') {
          LineFeed();
        } else if (next != '=' && next != '>') {
          errors_.push_back(std::string("ESC ") + next);
        }
        i += 2;
      }
      continue;
    }
    if (c < 0x20) {
      if (c == '\r') {
        x_ = 0;
        wrapPending_ = false;
      } else if (c == '\n') {
        LineFeed();
      } else if (c == '\b') {
        x_ = std::max(0, x_ - 1);
        wrapPending_ = false;
      } else if (c == '\t') {
        // Tab stops are eight columns apart: from column 5 the cursor goes to 8, from 8 to 16, and
        // never past the last column.
        x_ = std::min((x_ / 8 + 1) * 8, width_ - 1);
      } else if (c != 0x07 && c != 0x0E && c != 0x0F) {
        // Bell and the two shift controls are accepted without effect; vt100's exitAttributeMode,
        // for one, ends with 0x0F.
        errors_.push_back("control " + std::to_string(c));
      }
      ++i;
      continue;
    }
    const size_t length = Utf8Length(c);
    if (i + length > bytes.size()) {
      partial_ = bytes.substr(i);
      return;
    }
    Print(bytes.substr(i, length));
    i += length;
  }
}

void VtScreen::Print(std::string glyph) {
  // The wrap put off at the last column happens here. On 80 columns the 80th character leaves the
  // cursor at column 79, and only the next one moves it to a new row, so filling the bottom right
  // cell does not scroll by itself.
  if (wrapPending_ && autoWrap_) {
    x_ = 0;
    LineFeed();
  }
  wrapPending_ = false;
  VtCell cell = pen_;
  cell.glyph = std::move(glyph);
  CellAt(x_, y_) = cell;
  if (x_ < width_ - 1) {
    ++x_;
  } else if (autoWrap_ && rules_.autoMargins) {
    if (rules_.pendingWrap) {
      wrapPending_ = true;
    } else {
      // Without the pending state the cursor wraps at once, and a character in the last column of
      // the bottom margin row scrolls.
      x_ = 0;
      LineFeed();
    }
  }
}

// The column stays as it is; going to the row's start takes a carriage return. Below the bottom
// margin the cursor stops at the last row without scrolling.
void VtScreen::LineFeed() {
  wrapPending_ = false;
  if (y_ == bottom_) {
    ScrollUp(top_, bottom_, 1);
  } else if (y_ < height_ - 1) {
    ++y_;
  }
}

void VtScreen::ReverseLineFeed() {
  wrapPending_ = false;
  if (y_ == top_) {
    ScrollDown(top_, bottom_, 1);
  } else if (y_ > 0) {
    --y_;
  }
}

void VtScreen::ScrollUp(int top, int bottom, int count) {
  // Both margins are inclusive. With rows 0 to 9 and a count of 3, rows 3 to 9 move to 0 to 6 and
  // rows 7 to 9 are erased; a larger count than the region just erases it.
  count = std::min(count, bottom - top + 1);
  for (int y = top; y <= bottom - count; ++y) {
    for (int x = 0; x < width_; ++x) CellAt(x, y) = CellAt(x, y + count);
  }
  for (int y = bottom - count + 1; y <= bottom; ++y) EraseCells(y, 0, width_);
}

void VtScreen::ScrollDown(int top, int bottom, int count) {
  count = std::min(count, bottom - top + 1);
  // Copying runs from the bottom up, the reverse of ScrollUp, so that each row is read before it
  // is overwritten.
  for (int y = bottom; y >= top + count; --y) {
    for (int x = 0; x < width_; ++x) CellAt(x, y) = CellAt(x, y - count);
  }
  for (int y = top; y < top + count; ++y) EraseCells(y, 0, width_);
}

// The end column is exclusive, and both ends are clipped to the row, so callers may pass a range
// that runs off it.
void VtScreen::EraseCells(int y, int from, int to) {
  for (int x = std::max(from, 0); x < std::min(to, width_); ++x) CellAt(x, y) = Blank();
}

void VtScreen::Clamp() {
  x_ = std::clamp(x_, 0, width_ - 1);
  y_ = std::clamp(y_, 0, height_ - 1);
}

void VtScreen::Csi(std::string_view parameters, char final, std::string_view intermediates) {
  const bool isPrivate = !parameters.empty() && (parameters[0] == '?' || parameters[0] == '>');
  const std::vector<int> p = Numbers(isPrivate ? parameters.substr(1) : parameters);
  const int n = Param(p, 0, 1);
  if (!intermediates.empty()) {
    // The cursor style (DECSCUSR) is all the tests meet here.
    if (intermediates != " " || final != 'q')
      errors_.push_back("CSI with " + std::string(intermediates));
    return;
  }
  // Colour and mode changes keep a pending wrap, so a program can switch colour between the last
  // column and the next character. Other sequences without intermediates cancel it.
  if (final != 'm' && final != 'h' && final != 'l') wrapPending_ = false;
  switch (final) {
    case 'H':
    case 'f':
      y_ = Param(p, 0, 1) - 1;
      x_ = Param(p, 1, 1) - 1;
      break;
    case 'G':
    case '`':
      x_ = n - 1;
      break;
    case 'd':
      y_ = n - 1;
      break;
    case 'A':
      // A cursor at or below the top margin stops there; one above it can go up to row 0.
      y_ = std::max(y_ - n, y_ >= top_ ? top_ : 0);
      break;
    case 'B':
      y_ = std::min(y_ + n, y_ <= bottom_ ? bottom_ : height_ - 1);
      break;
    case 'C':
      x_ += n;
      break;
    case 'D':
      x_ -= n;
      break;
    case 'J': {
      const int mode = Param(p, 0, 0);
      if (mode == 0) {
        EraseCells(y_, x_, width_);
        for (int y = y_ + 1; y < height_; ++y) EraseCells(y, 0, width_);
      } else if (mode == 1) {
        for (int y = 0; y < y_; ++y) EraseCells(y, 0, width_);
        // The cursor's own cell is erased too, hence the + 1 for an exclusive end.
        EraseCells(y_, 0, x_ + 1);
      } else {
        for (int y = 0; y < height_; ++y) EraseCells(y, 0, width_);
      }
      break;
    }
    case 'K': {
      const int mode = Param(p, 0, 0);
      // Mode 0 erases from the cursor to the end, 1 from the start through the cursor, and other
      // modes the whole row.
      EraseCells(y_, mode == 0 ? x_ : 0, mode == 1 ? x_ + 1 : width_);
      break;
    }
    case 'X':
      EraseCells(y_, x_, x_ + n);
      break;
    case 'r': {
      const int top = Param(p, 0, 1) - 1;
      const int bottom = Param(p, 1, height_) - 1;
      // A region needs at least two rows and must fit the screen, otherwise the old margins stay.
      // Without parameters it is the whole screen.
      if (top < bottom && bottom < height_) {
        top_ = top;
        bottom_ = bottom;
      }
      x_ = 0;
      y_ = 0;
      break;
    }
    case 'S':
      ScrollUp(top_, bottom_, n);
      break;
    case 'T':
      ScrollDown(top_, bottom_, n);
      break;
    case 'L':
      // The cursor's row serves as a temporary top margin, so the rows above it stay put; outside
      // the margins no row moves.
      if (y_ >= top_ && y_ <= bottom_) ScrollDown(y_, bottom_, n);
      x_ = 0;
      break;
    case 'M':
      if (y_ >= top_ && y_ <= bottom_) ScrollUp(y_, bottom_, n);
      x_ = 0;
      break;
    case 'm':
      Sgr(p);
      break;
    case 'h':
    case 'l':
      for (int mode : p) {
        if (isPrivate && mode == 25) {
          cursorVisible_ = final == 'h';
        } else if (isPrivate && mode == 7) {
          autoWrap_ = final == 'h';
        } else if (!IgnoredMode(isPrivate, mode)) {
          errors_.push_back("mode " + std::string(parameters) + final);
        }
      }
      break;
    case 'c':  // the Linux console's cursor size
    case 't':  // window title stack
      break;
    default:
      errors_.push_back("CSI " + std::string(parameters) + final);
  }
  // The cursor moves above may leave the screen, for instance by a large count, and are brought
  // back here before a cell is accessed.
  Clamp();
}

void VtScreen::Sgr(const std::vector<int>& codes) {
  // A bare "\x1b[m" resets the pen just as code 0 does.
  if (codes.empty()) {
    pen_ = VtCell{};
    return;
  }
  for (size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0) {
      pen_ = VtCell{};
    } else if (code == 1) {
      pen_.bold = true;
    } else if (code == 4) {
      pen_.underline = true;
    } else if (code == 7) {
      pen_.reverse = true;
    } else if (code == 22) {
      pen_.bold = false;
    } else if (code == 24) {
      pen_.underline = false;
    } else if (code == 27) {
      pen_.reverse = false;
    } else if (code >= 30 && code <= 37) {
      pen_.foreground = code - 30;
    } else if (code == 39) {
      pen_.foreground = -1;
    } else if (code >= 40 && code <= 47) {
      pen_.background = code - 40;
    } else if (code == 49) {
      pen_.background = -1;
    } else if (code >= 90 && code <= 97) {
      // Bright colours follow the eight plain ones: 90 becomes index 8, and 97 becomes 15.
      pen_.foreground = code - 90 + 8;
    } else if (code >= 100 && code <= 107) {
      pen_.background = code - 100 + 8;
    } else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (code == 38 ? pen_.foreground : pen_.background) = codes[i + 2];
      // An indexed colour takes three codes: for 38;5;200 this skips the 5 and the 200, which
      // would otherwise be read as codes of their own.
      i += 2;
    } else if (code != 10 && code != 23 && code != 29) {
      // 10: the Linux console's primary font; 23, 29: italic and crossed out off.
      errors_.push_back("SGR " + std::to_string(code));
    }
  }
}

}  // namespace tv::testing
