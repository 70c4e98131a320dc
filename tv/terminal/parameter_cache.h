// A terminfo capability of one or two numeric parameters whose expansions are kept once made:
// a frame asks for the same few cursor moves and erases over and over. Expansions not kept
// yet are made from the capability's plain template where it has one, else by tparm, which
// parses the capability again on every call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tv/terminal/parameter_template.h"

namespace tv {

class ParameterCache {
 public:
  ParameterCache() = default;
  explicit ParameterCache(std::string capability);

  bool empty() const { return capability_.empty(); }
  // The capability with its parameters filled in; empty when the terminal has none. The
  // reference stays valid until the next call.
  const std::string& operator()(int p1) const {
    if (p1 >= 0 && static_cast<size_t>(p1) < byFirst_.size() &&
        !byFirst_[static_cast<size_t>(p1)].empty()) {
      return byFirst_[static_cast<size_t>(p1)];
    }
    return Make(p1);
  }
  const std::string& operator()(int p1, int p2) const {
    if (p1 >= 0 && p2 >= 0 && static_cast<size_t>(p1) < byBoth_.size()) {
      const std::vector<std::string>& row = byBoth_[static_cast<size_t>(p1)];
      if (static_cast<size_t>(p2) < row.size() && !row[static_cast<size_t>(p2)].empty()) {
        return row[static_cast<size_t>(p2)];
      }
    }
    return Make(p1, p2);
  }

  // The bytes of the expansion, from a table of sizes a small fraction of the expansions'
  // (choosing a cursor move weighs many expansions and sends one).
  size_t Size(int p1) const {
    if (Indexed(p1) && static_cast<size_t>(p1) < sizesFirst_.size()) {
      if (const uint8_t size = sizesFirst_[static_cast<size_t>(p1)]; size != 0) return size;
    }
    return KeepSize(p1, (*this)(p1).size());
  }
  size_t Size(int p1, int p2) const {
    if (Indexed(p1) && Indexed(p2) && static_cast<size_t>(p1) < sizesBoth_.size()) {
      const std::vector<uint8_t>& row = sizesBoth_[static_cast<size_t>(p1)];
      if (static_cast<size_t>(p2) < row.size() && row[static_cast<size_t>(p2)] != 0) {
        return row[static_cast<size_t>(p2)];
      }
    }
    return KeepSize(p1, p2, (*this)(p1, p2).size());
  }

  // Parameters below this are looked up by index, others by hash.
  static constexpr int kIndexed = 1024;

 private:
  static bool Indexed(int p) { return p >= 0 && p < kIndexed; }
  const std::string& Make(int p1) const;
  const std::string& Make(int p1, int p2) const;
  size_t KeepSize(int p1, size_t size) const;
  size_t KeepSize(int p1, int p2, size_t size) const;

  std::string Expanded(int p1) const;
  std::string Expanded(int p1, int p2) const;

  std::string capability_;
  std::optional<ParameterTemplate> withOne_;              // for one parameter
  std::optional<ParameterTemplate> withTwo_;              // for two
  mutable std::vector<std::string> byFirst_;              // one parameter
  mutable std::vector<std::vector<std::string>> byBoth_;  // two: [p1][p2]
  mutable std::unordered_map<long long, std::string> beyond_;
  // Sizes of 1 to 255 bytes; 0 where not known yet (an expansion is never empty).
  mutable std::vector<uint8_t> sizesFirst_;
  mutable std::vector<std::vector<uint8_t>> sizesBoth_;
};

// A capability repeated n times, for the steps a move repeats; kept for n up to `most`.
class RepeatCache {
 public:
  RepeatCache() = default;
  RepeatCache(const std::string& step, int most);

  bool empty() const { return repeats_.empty(); }
  int most() const { return static_cast<int>(repeats_.size()) - 1; }
  // `step` n times, 0 <= n <= most().
  const std::string& operator()(int n) const { return repeats_[static_cast<size_t>(n)]; }

 private:
  std::vector<std::string> repeats_;
};

}  // namespace tv
