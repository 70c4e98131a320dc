#include "tv/terminal/parameter_cache.h"

#include "tv/terminal/terminal_capabilities.h"

namespace tv {

namespace {

const std::string kNone;

}  // namespace

const std::string& ParameterCache::operator()(int p1) const {
  if (capability_.empty()) return kNone;
  const auto [it, added] = expansions_.try_emplace(p1);
  if (added) it->second = Expand(capability_, p1);
  return it->second;
}

const std::string& ParameterCache::operator()(int p1, int p2) const {
  if (capability_.empty()) return kNone;
  const long long key = static_cast<long long>(p1) << 32 | static_cast<unsigned>(p2);
  const auto [it, added] = expansions_.try_emplace(key);
  if (added) it->second = Expand(capability_, p1, p2);
  return it->second;
}

RepeatCache::RepeatCache(const std::string& step, int most) {
  if (step.empty()) return;
  repeats_.resize(static_cast<size_t>(most) + 1);
  for (int n = 1; n <= most; ++n)
    repeats_[static_cast<size_t>(n)] = repeats_[static_cast<size_t>(n - 1)] + step;
}

}  // namespace tv
