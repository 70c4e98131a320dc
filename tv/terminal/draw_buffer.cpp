/*
 * Fills a row of cells by column, each writer growing the row through EnsureSize before it stores
 * anything, so a write past the end extends the line instead of being cut off. Cells skipped over
 * by such a write are blanks in attribute 0x07. Nothing here shrinks or clears the row, so earlier
 * content stays until it is overwritten.
 */
#include "tv/terminal/draw_buffer.h"

#include <algorithm>

namespace tv {

size_t CStrLen(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return c != '~'; }));
}

TDrawBuffer::TDrawBuffer() : cells_(kDefaultWidth, Cell{' ', 0x07}) {}

void TDrawBuffer::EnsureSize(size_t size) {
  if (size > cells_.size()) cells_.resize(size, Cell{' ', 0x07});
}

void TDrawBuffer::MoveChar(size_t indent, uint8_t c, uint8_t attr, size_t count) {
  EnsureSize(indent + count);
  for (size_t i = indent; i < indent + count; ++i) {
    if (c != 0) cells_[i].ch = c;
    if (attr != 0) cells_[i].attr = attr;
  }
}

size_t TDrawBuffer::MoveStr(size_t indent, std::string_view text, uint8_t attr) {
  EnsureSize(indent + text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    cells_[indent + i].ch = static_cast<uint8_t>(text[i]);
    if (attr != 0) cells_[indent + i].attr = attr;
  }
  return text.size();
}

// An unpaired marker leaves the rest of the text hot. With `attrs` 0x1E70, "~F~ile" gives F 0x1E
// and "ile" 0x70, and returns 4.
size_t TDrawBuffer::MoveCStr(size_t indent, std::string_view text, uint16_t attrs) {
  const uint8_t normal = static_cast<uint8_t>(attrs & 0xFF);
  const uint8_t hot = static_cast<uint8_t>(attrs >> 8);
  bool inHot = false;
  size_t pos = indent;
  // CStrLen skips the same markers as the loop below, so `pos` cannot run past the size ensured
  // here.
  EnsureSize(indent + CStrLen(text));
  for (char c : text) {
    if (c == '~') {
      inHot = !inHot;
      continue;
    }
    cells_[pos].ch = static_cast<uint8_t>(c);
    const uint8_t attr = inHot ? hot : normal;
    if (attr != 0) cells_[pos].attr = attr;
    ++pos;
  }
  return pos - indent;
}

void TDrawBuffer::MoveBuf(size_t indent, std::string_view source, uint8_t attr, size_t count) {
  EnsureSize(indent + count);
  for (size_t i = 0; i < count; ++i) {
    cells_[indent + i].ch = i < source.size() ? static_cast<uint8_t>(source[i]) : ' ';
    if (attr != 0) cells_[indent + i].attr = attr;
  }
}

void TDrawBuffer::MoveCells(size_t indent, std::span<const Cell> cells) {
  EnsureSize(indent + cells.size());
  std::copy(cells.begin(), cells.end(), cells_.begin() + static_cast<std::ptrdiff_t>(indent));
}

void TDrawBuffer::PutAttribute(size_t indent, uint8_t attr) {
  EnsureSize(indent + 1);
  cells_[indent].attr = attr;
}

void TDrawBuffer::PutChar(size_t indent, uint8_t c) {
  EnsureSize(indent + 1);
  cells_[indent].ch = c;
}

// The span points into the vector's storage: a later call that grows the buffer can reallocate it
// and leave the span dangling.
std::span<Cell> TDrawBuffer::Cells(size_t indent, size_t count) {
  EnsureSize(indent + count);
  return std::span<Cell>(cells_).subspan(indent, count);
}

Cell& TDrawBuffer::operator[](size_t index) {
  EnsureSize(index + 1);
  return cells_[index];
}

// A const buffer cannot grow, so an index past the end yields one shared default cell.
const Cell& TDrawBuffer::operator[](size_t index) const {
  static const Cell blank{};
  return index < cells_.size() ? cells_[index] : blank;
}

}  // namespace tv
