#include "tv/terminal/scroll_finder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tv {

namespace {

// Shifts worth trying: those that most matched rows agree on.
constexpr size_t kMostShiftsTried = 4;

const Cell* Row(const ScreenImage& image, int y) {
  return image.cells.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width);
}

static_assert(sizeof(Cell) == 2, "a cell is its character and attribute bytes");

uint16_t Bits(const Cell& cell) {
  return std::bit_cast<uint16_t>(cell);
}

// Four cells at a time, mixed by multiplication.
uint64_t RowHash(const Cell* cells, int columns) {
  uint64_t hash = static_cast<uint64_t>(columns);
  int x = 0;
  for (; x + 4 <= columns; x += 4) {
    uint64_t chunk = 0;
    std::memcpy(&chunk, cells + x, sizeof chunk);
    hash = (hash ^ chunk) * 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 29;
  }
  for (; x < columns; ++x) hash = (hash ^ Bits(cells[x])) * 0x9E3779B97F4A7C15ull;
  return hash;
}

bool SameRow(const Cell* a, const Cell* b, int columns) {
  return std::memcmp(a, b, static_cast<size_t>(columns) * sizeof(Cell)) == 0;
}

// The cells that differ, four at a time: each 16-bit lane of the exclusive or that is not zero
// is a cell that differs.
int Difference(const Cell* a, const Cell* b, int columns) {
  constexpr uint64_t kLaneLowBits = 0x0001000100010001ull;
  int differing = 0;
  int x = 0;
  for (; x + 4 <= columns; x += 4) {
    uint64_t left = 0;
    uint64_t right = 0;
    std::memcpy(&left, a + x, sizeof left);
    std::memcpy(&right, b + x, sizeof right);
    uint64_t lanes = left ^ right;
    lanes |= lanes >> 8;
    lanes |= lanes >> 4;
    lanes |= lanes >> 2;
    lanes |= lanes >> 1;
    // The four lane bits summed into the top lane by one multiplication.
    differing += static_cast<int>(((lanes & kLaneLowBits) * kLaneLowBits) >> 48);
  }
  for (; x < columns; ++x) differing += Bits(a[x]) != Bits(b[x]) ? 1 : 0;
  return differing;
}

// The one row with `hash`, or -1.
int RowWith(const std::vector<std::pair<uint64_t, int>>& unique, uint64_t hash) {
  const auto it = std::lower_bound(unique.begin(), unique.end(), std::make_pair(hash, -1));
  return it != unique.end() && it->first == hash ? it->second : -1;
}

}  // namespace

// The rows whose hash no other row of theirs has, sorted by hash.
void ScrollFinder::UniqueRows(const std::vector<uint64_t>& hashes, const std::vector<bool>* known,
                              std::vector<HashedRow>& unique) {
  sorted_.clear();
  for (int y = 0; y < static_cast<int>(hashes.size()); ++y) {
    if (known == nullptr || (*known)[static_cast<size_t>(y)]) {
      sorted_.emplace_back(hashes[static_cast<size_t>(y)], y);
    }
  }
  std::sort(sorted_.begin(), sorted_.end());
  unique.clear();
  for (size_t i = 0; i < sorted_.size(); ++i) {
    const bool sameAsBefore = i > 0 && sorted_[i - 1].first == sorted_[i].first;
    const bool sameAsNext = i + 1 < sorted_.size() && sorted_[i + 1].first == sorted_[i].first;
    if (!sameAsBefore && !sameAsNext) unique.push_back(sorted_[i]);
  }
}

std::optional<RowScroll> ScrollFinder::Find(const ScreenImage& shown,
                                            const std::vector<bool>& known, const ScreenImage& next,
                                            int rows, int columns, int overheadCells) {
  if (rows < 2 || columns <= 0) return std::nullopt;
  // The cells each row would need written if nothing moved.
  std::vector<int>& stay = stay_;
  stay.resize(static_cast<size_t>(rows));
  int changedRows = 0;
  int changedCells = 0;
  for (int y = 0; y < rows; ++y) {
    const auto i = static_cast<size_t>(y);
    if (!known[i]) {
      stay[i] = columns;
    } else if (SameRow(Row(next, y), Row(shown, y), columns)) {
      stay[i] = 0;
    } else {
      stay[i] = Difference(Row(next, y), Row(shown, y), columns);
    }
    changedRows += stay[i] > 0 ? 1 : 0;
    changedCells += stay[i];
  }
  // A scroll empties at least one row, so it pays only where two rows changed or more; and it
  // saves at most the cells that changed, so none pays where they are no more than its price.
  if (changedRows < 2 || changedCells <= overheadCells) return std::nullopt;

  // Rows that appear again elsewhere, told apart by a hash only one row has on either side,
  // vote for the shift that brings them there. A row that did not change hashes the same.
  oldHashes_.resize(static_cast<size_t>(rows));
  newHashes_.resize(static_cast<size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    const auto i = static_cast<size_t>(y);
    oldHashes_[i] = RowHash(Row(shown, y), columns);
    newHashes_[i] = stay[i] == 0 ? oldHashes_[i] : RowHash(Row(next, y), columns);
  }
  UniqueRows(oldHashes_, &known, oldUnique_);
  UniqueRows(newHashes_, nullptr, newUnique_);
  votes_.clear();
  for (int y = 0; y < rows; ++y) {
    const uint64_t hash = newHashes_[static_cast<size_t>(y)];
    if (stay[static_cast<size_t>(y)] == 0 || RowWith(newUnique_, hash) != y) continue;
    const int source = RowWith(oldUnique_, hash);
    if (source < 0 || source == y) continue;
    if (Difference(Row(next, y), Row(shown, source), columns) != 0) continue;
    const auto vote = std::find_if(votes_.begin(), votes_.end(),
                                   [&](const auto& entry) { return entry.first == source - y; });
    if (vote == votes_.end()) {
      votes_.emplace_back(source - y, 1);
    } else {
      ++vote->second;
    }
  }
  std::sort(votes_.begin(), votes_.end(),
            [](const auto& a, const auto& b) { return a.second > b.second; });
  if (votes_.size() > kMostShiftsTried) votes_.resize(kMostShiftsTried);

  std::optional<RowScroll> best;
  int bestSaving = overheadCells;
  for (const auto& entry : votes_) {
    const int shift = entry.first;
    // The run of rows that gains most from taking the row `shift` away (largest sum).
    int sum = 0;
    int start = 0;
    int bestSum = 0;
    int top = 0;
    int bottom = -1;
    for (int y = 0; y < rows; ++y) {
      const int source = y + shift;
      if (source < 0 || source >= rows || !known[static_cast<size_t>(source)]) {
        sum = 0;
        start = y + 1;
        continue;
      }
      sum += stay[static_cast<size_t>(y)] - Difference(Row(next, y), Row(shown, source), columns);
      if (sum <= 0) {
        sum = 0;
        start = y + 1;
      } else if (sum > bestSum) {
        bestSum = sum;
        top = start;
        bottom = y;
      }
    }
    if (bottom < top) continue;
    // The rows the scroll empties must be written whole.
    const int vacatedFrom = shift > 0 ? bottom + 1 : top + shift;
    const int vacatedTo = shift > 0 ? bottom + shift : top - 1;
    int saving = bestSum;
    for (int v = vacatedFrom; v <= vacatedTo; ++v) saving -= columns - stay[static_cast<size_t>(v)];
    if (saving > bestSaving) {
      bestSaving = saving;
      best =
          shift > 0 ? RowScroll{top, bottom + shift, shift} : RowScroll{top + shift, bottom, shift};
    }
  }
  return best;
}

void ApplyScroll(const RowScroll& scroll, ScreenImage& image, std::vector<bool>& known) {
  const auto width = static_cast<size_t>(image.width);
  auto copyRow = [&](int to, int from) {
    std::copy_n(
        image.cells.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(from) * width), width,
        image.cells.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(to) * width));
    known[static_cast<size_t>(to)] = known[static_cast<size_t>(from)];
  };
  if (scroll.shift > 0) {
    for (int y = scroll.top; y <= scroll.bottom - scroll.shift; ++y) copyRow(y, y + scroll.shift);
    for (int y = scroll.bottom - scroll.shift + 1; y <= scroll.bottom; ++y) {
      known[static_cast<size_t>(y)] = false;
    }
  } else {
    const int by = -scroll.shift;
    for (int y = scroll.bottom; y >= scroll.top + by; --y) copyRow(y, y - by);
    for (int y = scroll.top; y < scroll.top + by; ++y) known[static_cast<size_t>(y)] = false;
  }
}

}  // namespace tv
