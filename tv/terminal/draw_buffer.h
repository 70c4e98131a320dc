// A line of character cells that a view fills before writing it with WriteLine/WriteBuf.
// Text is code page 437; "~" in MoveCStr text switches between the normal and the hot-key
// attribute and is not shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tv/terminal/terminal.h"

namespace tv {

// Length of a text without its "~" markers.
size_t CStrLen(std::string_view text);

class TDrawBuffer {
 public:
  // A buffer wide enough for any screen line; it grows when written past its end.
  static constexpr size_t kDefaultWidth = 256;

  TDrawBuffer();

  // `count` copies of `c` from `indent`; a 0 character or attribute leaves that part as it is.
  void MoveChar(size_t indent, uint8_t c, uint8_t attr, size_t count);
  // The text from `indent` in `attr` (0 keeps the attributes); returns the cells written.
  size_t MoveStr(size_t indent, std::string_view text, uint8_t attr);
  // The text with "~" markup: low byte of `attrs` for normal text, high byte for text between
  // markers. Returns the cells written.
  size_t MoveCStr(size_t indent, std::string_view text, uint16_t attrs);
  // `count` characters of `source` (blanks past its end) in `attr` (0 keeps the attributes).
  void MoveBuf(size_t indent, std::string_view source, uint8_t attr, size_t count);
  // Copies cells as they are.
  void MoveCells(size_t indent, std::span<const Cell> cells);
  void PutAttribute(size_t indent, uint8_t attr);
  void PutChar(size_t indent, uint8_t c);

  // `count` cells from `indent` to fill in place (the buffer grows to hold them).
  std::span<Cell> Cells(size_t indent, size_t count);
  Cell& operator[](size_t index);
  const Cell& operator[](size_t index) const;
  size_t Size() const { return cells_.size(); }
  std::span<const Cell> Cells() const { return cells_; }

 private:
  void EnsureSize(size_t size);

  std::vector<Cell> cells_;
};

}  // namespace tv
