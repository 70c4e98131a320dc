// A view's palette: a string of colour indices (1-based) into its owner's palette. A view
// with an empty palette passes colour indices through to its owner unchanged; the
// application's palette at the end of the chain holds the PC text attributes themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tv {

class TPalette {
 public:
  TPalette() = default;
  // Entries as bytes; use a sized string_view ("\x01\x02"sv) when an entry is 0.
  explicit TPalette(std::string_view entries) : entries_(entries) {}
  TPalette(std::initializer_list<uint8_t> entries);

  size_t Size() const { return entries_.size(); }
  bool IsEmpty() const { return entries_.empty(); }
  // Entry `index`, 1-based; 0 when the index lies outside the palette.
  uint8_t operator[](size_t index) const;
  // Replaces entry `index` (1-based) when it exists.
  void Set(size_t index, uint8_t value);
  const std::string& Entries() const { return entries_; }
  bool operator==(const TPalette&) const = default;

 private:
  std::string entries_;
};

}  // namespace tv
