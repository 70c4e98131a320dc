// Finds rows that moved up or down together between what the terminal shows and the next
// image, as lines of text do when a window scrolls, so that the terminal can shift them with
// one scroll of a region instead of having every cell written again. A scroll is proposed
// only when it saves more cells than `overheadCells`, the price of the scroll sequences.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tv/terminal/terminal.h"

namespace tv {

struct RowScroll {
  int top = 0;  // the scroll region, first and last row
  int bottom = 0;
  int shift = 0;  // rows the region's content moves up; negative: down
  bool operator==(const RowScroll&) const = default;
};

class ScrollFinder {
 public:
  // Compares the first `rows` rows and `columns` columns. Rows of `shown` whose `known` entry
  // is false hold nothing certain and are never moved. Both images have the same size.
  std::optional<RowScroll> Find(const ScreenImage& shown, const std::vector<bool>& known,
                                const ScreenImage& next, int rows, int columns, int overheadCells);

 private:
  using HashedRow = std::pair<uint64_t, int>;  // (hash, row)
  void UniqueRows(const std::vector<uint64_t>& hashes, const std::vector<bool>* known,
                  std::vector<HashedRow>& unique);

  // Kept from frame to frame, so that a frame allocates nothing.
  std::vector<int> stay_;
  std::vector<uint64_t> oldHashes_;
  std::vector<uint64_t> newHashes_;
  std::vector<HashedRow> sorted_;
  std::vector<HashedRow> oldUnique_;
  std::vector<HashedRow> newUnique_;
  std::vector<std::pair<int, int>> votes_;  // (shift, rows that agree)
};

// Applies a scroll to an image as the terminal applies it: the region's rows move, the rows
// it leaves behind become unknown.
void ApplyScroll(const RowScroll& scroll, ScreenImage& image, std::vector<bool>& known);

}  // namespace tv
