/*
 * Fills the tables that the inline lookups read first. A lookup that finds no text calls Make,
 * which picks a slot, expands into it through the template or Expand, and returns a reference to
 * it; Size takes the same path, and KeepSize then records the length. The tables change under
 * const calls, so threads sharing a cache need a lock around it. RepeatCache builds its whole
 * table at construction.
 */
#include "tv/terminal/parameter_cache.h"

#include "tv/terminal/terminal_capabilities.h"

namespace tv {

namespace {

const std::string kNone;

// The slot for `p` in a table of sizes, grown to hold it.
uint8_t& SizeSlot(std::vector<uint8_t>& slots, int p) {
  if (slots.size() <= static_cast<size_t>(p)) slots.resize(static_cast<size_t>(p) + 1);
  return slots[static_cast<size_t>(p)];
}

// Sizes beyond a byte are not kept: their expansions are asked each time.
bool Keepable(size_t size) {
  return size > 0 && size <= UINT8_MAX;
}

// The slot for `p`, grown to hold it.
std::string& Slot(std::vector<std::string>& slots, int p) {
  // Growing moves the strings, which ends references handed out earlier; `p` must not be negative.
  if (slots.size() <= static_cast<size_t>(p)) slots.resize(static_cast<size_t>(p) + 1);
  return slots[static_cast<size_t>(p)];
}

}  // namespace

// The templates read the member, not the moved-from argument, which works because capability_ is
// declared before them.
ParameterCache::ParameterCache(std::string capability)
    : capability_(std::move(capability)),
      withOne_(ParameterTemplate::Of(capability_, 1)),
      withTwo_(ParameterTemplate::Of(capability_, 2)) {}

std::string ParameterCache::Expanded(int p1) const {
  if (!withOne_) return Expand(capability_, p1);
  std::string out;
  withOne_->AppendTo(out, p1);
  return out;
}

std::string ParameterCache::Expanded(int p1, int p2) const {
  if (!withTwo_) return Expand(capability_, p1, p2);
  std::string out;
  withTwo_->AppendTo(out, p1, p2);
  return out;
}

// An expansion is never empty, so an empty slot is one not made yet.
const std::string& ParameterCache::Make(int p1) const {
  if (capability_.empty()) return kNone;
  std::string& slot = Indexed(p1) ? Slot(byFirst_, p1) : beyond_[p1];
  if (slot.empty()) slot = Expanded(p1);
  return slot;
}

const std::string& ParameterCache::Make(int p1, int p2) const {
  if (capability_.empty()) return kNone;
  std::string* slot = nullptr;
  if (Indexed(p1) && Indexed(p2)) {
    if (byBoth_.size() <= static_cast<size_t>(p1)) byBoth_.resize(static_cast<size_t>(p1) + 1);
    slot = &Slot(byBoth_[static_cast<size_t>(p1)], p2);
  } else {
    // Going through unsigned keeps a negative p2 from spreading its sign over p1's half: (1, -1)
    // gives 8589934591.
    slot = &beyond_[static_cast<long long>(p1) << 32 | static_cast<unsigned>(p2)];
  }
  if (slot->empty()) *slot = Expanded(p1, p2);
  return *slot;
}

size_t ParameterCache::KeepSize(int p1, size_t size) const {
  if (Indexed(p1) && Keepable(size)) SizeSlot(sizesFirst_, p1) = static_cast<uint8_t>(size);
  return size;
}

size_t ParameterCache::KeepSize(int p1, int p2, size_t size) const {
  if (Indexed(p1) && Indexed(p2) && Keepable(size)) {
    if (sizesBoth_.size() <= static_cast<size_t>(p1)) {
      sizesBoth_.resize(static_cast<size_t>(p1) + 1);
    }
    SizeSlot(sizesBoth_[static_cast<size_t>(p1)], p2) = static_cast<uint8_t>(size);
  }
  return size;
}

// An empty step leaves the table empty, so most() is -1. Otherwise entry 0 is empty and each later
// one extends its predecessor: "ab" up to 2 gives "", "ab", "abab".
RepeatCache::RepeatCache(const std::string& step, int most) {
  if (step.empty()) return;
  repeats_.resize(static_cast<size_t>(most) + 1);
  for (int n = 1; n <= most; ++n) {
    repeats_[static_cast<size_t>(n)] = repeats_[static_cast<size_t>(n - 1)] + step;
  }
}

}  // namespace tv
