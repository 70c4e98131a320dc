// Turns screen images into the bytes that make a terminal show them, with the escape strings
// of its terminfo entry. It remembers what the terminal shows and sends only the difference:
// first the rows that moved, by scrolling a region, then the changed cells, in code page 437
// glyphs as UTF-8, with the shortest cursor moves the terminal offers and an attribute
// change only where the attribute changes. Short stretches of unchanged cells inside a change
// are written again when that is shorter than moving over them; runs of blanks are erased
// where the terminal erases in the current colours.
//
// The caller collects a frame and the cursor placed after it in one string and writes that
// with one write. A frame that changes nothing adds nothing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tv/terminal/cursor_motion.h"
#include "tv/terminal/parameter_cache.h"
#include "tv/terminal/rendition.h"
#include "tv/terminal/scroll_finder.h"
#include "tv/terminal/terminal.h"
#include "tv/terminal/terminal_capabilities.h"

namespace tv {

class FrameEncoder {
 public:
  FrameEncoder(const TerminalCapabilities& caps, ColourModel model);

  // The terminal's size, and that nothing it shows is known: the next frame clears it and
  // draws everything.
  void Reset(int width, int height);

  // Appends what changes the terminal from what it shows to `image`. Cells beyond the
  // terminal are left out; an image of another size than the last is drawn in full, the
  // terminal's own colours around it. An image whose cells fall short of its size shows only
  // its complete rows.
  void Frame(const ScreenImage& image, std::string& out);

  // Appends the move of the cursor to (x, y); nothing when it is there already.
  void MoveCursor(int x, int y, std::string& out);

  // Appends the change to the terminal's plain attributes and own colours, as before the
  // program drew (for giving the terminal back).
  void Plain(std::string& out);

 private:
  void BeginFullFrame(const ScreenImage& image, int rows, int columns, std::string& out);
  std::optional<uint8_t> ClearingAttribute(const ScreenImage& image, int rows, int columns) const;
  int MarkChangedRows(const ScreenImage& image, int top, int bottom);
  void KeepShown(const ScreenImage& image, bool full);
  void ScrollMovedRows(const ScreenImage& image, int rows, int columns, std::string& out);
  bool EmitScroll(const RowScroll& scroll, std::string& out);
  void WriteChangedCells(const ScreenImage& image, int rows, int columns, std::string& out);
  int RunEnd(const Cell* now, const Cell* was, bool known, int from, int columns) const;
  void WriteRun(const Cell* now, int y, int from, int to, int columns, std::string& out);
  int ErasableRun(const Cell* now, int from, int to) const;
  bool Erase(const Cell* now, int y, int from, int count, int to, int columns, std::string& out);
  void WriteGlyph(const Cell& cell, int x, int y, std::string& out);
  void SetAttribute(uint8_t attr, std::string& out);
  void SetRendition(const Rendition& rendition, std::string& out);
  void Move(int x, int y, std::string& out);

  TerminalCapabilities caps_;
  CursorMotion motion_;
  RenditionEncoder rendition_;
  std::array<std::string, 256> glyphs_;    // code page 437 -> UTF-8
  std::array<Rendition, 256> renditions_;  // PC attribute -> rendition
  ParameterCache eraseChars_;
  ScrollFinder scrolls_;
  int scrollOverhead_ = 0;  // bytes a scroll costs, in cells

  int width_ = 0;
  int height_ = 0;
  bool valid_ = false;
  ScreenImage shown_;             // what the terminal shows, where `known_`
  std::vector<bool> known_;       // by row
  std::vector<uint8_t> changed_;  // by row: 1 where the terminal does not show the next image
  CursorPlace cursor_;
  std::optional<Rendition> current_;  // the terminal's rendition; none when not known
  int currentAttr_ = -1;              // the attribute current_ was set for, -1 for none
};

}  // namespace tv
