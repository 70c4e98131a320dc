// A small terminal for tests: it reads what a program sends to an xterm-like terminal (the
// ANSI/VT sequences terminfo entries of xterm, the Linux console, vt100, screen and tmux use)
// and keeps the screen it would show, so that a test can compare that screen with the image
// the program meant. It follows the terminal's margin, wrap and erase rules as its terminfo
// flags describe them, and fails loudly on a sequence it does not know.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv::testing {

struct VtCell {
  std::string glyph = " ";  // UTF-8
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  int foreground = -1;  // ANSI colour index, -1 for the terminal's default
  int background = -1;
};

struct VtRules {
  bool autoMargins = true;     // am
  bool pendingWrap = true;     // xenl: after the last column the cursor waits there
  bool backColorErase = true;  // bce
};

class VtScreen {
 public:
  VtScreen(int width, int height, VtRules rules);

  // Reads output; unknown sequences are collected in errors().
  void Feed(std::string_view bytes);
  // The terminal's new size: what fits stays, the rest is blank, the margins are reset.
  void Resize(int width, int height);

  // The glyphs of a row, and whether any row holds `text`.
  std::string Row(int y) const;
  bool Contains(std::string_view text) const;

  const VtCell& At(int x, int y) const { return cells_[static_cast<size_t>(y * width_ + x)]; }
  int width() const { return width_; }
  int height() const { return height_; }
  int cursorX() const { return x_; }
  int cursorY() const { return y_; }
  bool cursorVisible() const { return cursorVisible_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  void Print(std::string glyph);
  void LineFeed();
  void ReverseLineFeed();
  void ScrollUp(int top, int bottom, int count);
  void ScrollDown(int top, int bottom, int count);
  void EraseCells(int y, int from, int to);
  VtCell Blank() const;
  void Csi(std::string_view parameters, char final, std::string_view intermediates);
  void Sgr(const std::vector<int>& codes);
  void Clamp();
  VtCell& CellAt(int x, int y) { return cells_[static_cast<size_t>(y * width_ + x)]; }

  int width_;
  int height_;
  VtRules rules_;
  std::vector<VtCell> cells_;
  int x_ = 0;
  int y_ = 0;
  bool wrapPending_ = false;
  bool autoWrap_ = true;
  int top_ = 0;
  int bottom_;
  VtCell pen_;  // the rendition new characters take; its glyph is unused
  bool cursorVisible_ = true;
  std::string partial_;  // an unfinished sequence or UTF-8 character, kept for the next Feed
  std::vector<std::string> errors_;
};

}  // namespace tv::testing
