// A set of command numbers 0..255, the ones that can be disabled. The program keeps one
// global set of enabled commands (see TView::EnableCommand); numbers above 255 are never in
// a set and always count as enabled.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace tv {

class TCommandSet {
 public:
  static constexpr int kSize = 256;

  TCommandSet() = default;
  TCommandSet(std::initializer_list<uint16_t> commands);
  // Every command 0..255.
  static TCommandSet All();

  bool Has(uint16_t command) const;
  void EnableCmd(uint16_t command);
  void DisableCmd(uint16_t command);
  void EnableCmd(const TCommandSet& commands);
  void DisableCmd(const TCommandSet& commands);
  bool IsEmpty() const { return bits_.none(); }

  TCommandSet& operator+=(uint16_t command);
  TCommandSet& operator-=(uint16_t command);
  TCommandSet& operator+=(const TCommandSet& commands);
  TCommandSet& operator-=(const TCommandSet& commands);
  TCommandSet& operator&=(const TCommandSet& commands);
  friend TCommandSet operator&(TCommandSet left, const TCommandSet& right) { return left &= right; }
  friend TCommandSet operator|(TCommandSet left, const TCommandSet& right) { return left += right; }
  bool operator==(const TCommandSet&) const = default;

 private:
  std::bitset<kSize> bits_;
};

}  // namespace tv
