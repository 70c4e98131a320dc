/*
 * Keeps command numbers as single bits in a fixed bitset. The compound operators for adding and
 * removing go through EnableCmd and DisableCmd and return the set itself, so they can be chained.
 */
#include "tv/views/command_set.h"

namespace tv {

TCommandSet::TCommandSet(std::initializer_list<uint16_t> commands) {
  for (uint16_t command : commands) EnableCmd(command);
}

TCommandSet TCommandSet::All() {
  TCommandSet all;
  all.bits_.set();
  return all;
}

bool TCommandSet::Has(uint16_t command) const {
  // The range check must come first, because bitset::test throws for a position outside the set;
  // 256 simply gives false.
  return command < kSize && bits_.test(command);
}

void TCommandSet::EnableCmd(uint16_t command) {
  if (command < kSize) bits_.set(command);
}

void TCommandSet::DisableCmd(uint16_t command) {
  if (command < kSize) bits_.reset(command);
}

void TCommandSet::EnableCmd(const TCommandSet& commands) {
  bits_ |= commands.bits_;
}

void TCommandSet::DisableCmd(const TCommandSet& commands) {
  // Numbers that are not in this set do no harm: {1, 2, 3} less {2, 9} leaves {1, 3}.
  bits_ &= ~commands.bits_;
}

TCommandSet& TCommandSet::operator+=(uint16_t command) {
  EnableCmd(command);
  return *this;
}

TCommandSet& TCommandSet::operator-=(uint16_t command) {
  DisableCmd(command);
  return *this;
}

TCommandSet& TCommandSet::operator+=(const TCommandSet& commands) {
  EnableCmd(commands);
  return *this;
}

TCommandSet& TCommandSet::operator-=(const TCommandSet& commands) {
  DisableCmd(commands);
  return *this;
}

TCommandSet& TCommandSet::operator&=(const TCommandSet& commands) {
  bits_ &= commands.bits_;
  return *this;
}

}  // namespace tv
