/*
 * Builds a Horspool matcher from a pattern and runs it over a gap buffer in up to three passes,
 * taken in rising order of position, so the first accepted hit is the earliest match. The
 * constructor folds the pattern once; text bytes are folded as they are compared, and skip
 * distances are indexed by folded bytes. FindNext turns hits within a part into logical positions
 * and drops those that fail the word test. ReplaceAll alternates one searcher with ReplaceMatch.
 */
#include "tv/editor/text_search.h"

#include <algorithm>
#include <cstring>

#include "tv/editor/text_chars.h"

namespace tv {

TTextSearcher::TTextSearcher(std::string_view pattern, uint16_t options)
    : pattern_(pattern), wholeWords_((options & kSearchWholeWords) != 0) {
  const bool caseSensitive = (options & kSearchCaseSensitive) != 0;
  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<uint8_t>(c);
    fold_[c] = caseSensitive ? ch : FoldCase(ch);
  }
  for (char& ch : pattern_) {
    ch = static_cast<char>(fold_[static_cast<uint8_t>(ch)]);
  }
  const size_t length = pattern_.size();
  // A byte that does not occur before the pattern's last place skips the whole length. The last
  // byte is left out of the loop below, so for a non-empty pattern no distance is 0 and FindIn
  // moves on after each mismatch. For "abcab" the distances are a 1, b 3, c 2, and 5 for the rest.
  shift_.fill(length);
  for (size_t j = 0; j + 1 < length; ++j) {
    shift_[static_cast<uint8_t>(pattern_[j])] = length - 1 - j;
  }
}

size_t TTextSearcher::FindIn(const uint8_t* text, size_t length, size_t from) const {
  const size_t m = pattern_.size();
  const auto* pattern = reinterpret_cast<const uint8_t*>(pattern_.data());
  // An empty pattern would wrap here; FindNext returns before it gets this far with one.
  const size_t last = m - 1;
  const uint8_t lastByte = pattern[last];
  size_t i = from;
  while (i + m <= length) {
    const uint8_t ch = fold_[text[i + last]];
    if (ch == lastByte) {
      size_t j = 0;
      while (j < last && fold_[text[i + j]] == pattern[j]) {
        ++j;
      }
      if (j == last) {
        return i;
      }
    }
    i += shift_[ch];
  }
  return npos;
}

bool TTextSearcher::HasWordBounds(const TEditBuffer& buffer, size_t start) const {
  if (!wholeWords_) {
    return true;
  }
  const size_t end = start + pattern_.size();
  const bool freeBefore = start == 0 || !IsWordChar(buffer.At(start - 1));
  const bool freeAfter = end >= buffer.Length() || !IsWordChar(buffer.At(end));
  return freeBefore && freeAfter;
}

std::optional<TTextMatch> TTextSearcher::FindNext(const TEditBuffer& buffer, size_t from) const {
  const size_t m = pattern_.size();
  const size_t length = buffer.Length();
  // The comparison with length comes first so that the subtraction cannot wrap.
  if (m == 0 || from > length || length - from < m) {
    return std::nullopt;
  }
  const auto first = buffer.FirstPart();
  const auto second = buffer.SecondPart();
  const size_t gap = first.size();  // the logical position of the gap

  // Matches lying wholly before the gap.
  for (size_t pos = from; pos < gap;) {
    const size_t hit = FindIn(first.data(), gap, pos);
    if (hit == npos) {
      break;
    }
    if (HasWordBounds(buffer, hit)) {
      return TTextMatch{hit, hit + m};
    }
    // One byte on, not a pattern length, since a rejected hit can overlap an acceptable one.
    pos = hit + 1;
  }

  // Matches that cross the gap, found in a copy of the bytes around it.
  if (m > 1 && gap > 0 && !second.empty()) {
    // A crossing match starts at most m - 1 bytes before the gap: with m 3 and the gap at 10 it
    // starts at 8 or 9, so bytes 8 to 11 are enough.
    const size_t begin = std::max(from, gap > m - 1 ? gap - (m - 1) : 0);
    const std::string around = buffer.Copy(begin, gap + m - 1);
    const auto* bytes = reinterpret_cast<const uint8_t*>(around.data());
    for (size_t pos = 0; begin + pos < gap;) {
      const size_t hit = FindIn(bytes, around.size(), pos);
      if (hit == npos || begin + hit >= gap) {
        break;
      }
      if (HasWordBounds(buffer, begin + hit)) {
        return TTextMatch{begin + hit, begin + hit + m};
      }
      pos = hit + 1;
    }
  }

  // Matches lying wholly after the gap.
  for (size_t pos = std::max(from, gap) - gap; pos < second.size();) {
    const size_t hit = FindIn(second.data(), second.size(), pos);
    if (hit == npos) {
      break;
    }
    if (HasWordBounds(buffer, gap + hit)) {
      return TTextMatch{gap + hit, gap + hit + m};
    }
    pos = hit + 1;
  }
  return std::nullopt;
}

std::optional<TTextMatch> FindText(const TEditBuffer& buffer, std::string_view pattern,
                                   uint16_t options, size_t from) {
  return TTextSearcher(pattern, options).FindNext(buffer, from);
}

TEditResult ReplaceMatch(TEditBuffer& buffer, TTextMatch match, std::string_view replacement) {
  const TEditResult result = buffer.Replace(match.start, match.end, replacement);
  if (result == TEditResult::ok) {
    const size_t after = std::min(match.start, match.end) + replacement.size();
    buffer.SetCursor(after);
    buffer.SetSelection(after, after);
  }
  return result;
}

TReplaceAllResult ReplaceAll(TEditBuffer& buffer, std::string_view pattern,
                             std::string_view replacement, uint16_t options, size_t from) {
  const TTextSearcher searcher(pattern, options);
  TReplaceAllResult outcome;
  size_t pos = from;
  while (auto match = searcher.FindNext(buffer, pos)) {
    outcome.result = ReplaceMatch(buffer, *match, replacement);
    if (outcome.result != TEditResult::ok) {
      break;
    }
    ++outcome.count;
    // The position is in the changed text: a match from 4 to 7 replaced by five bytes resumes at
    // 9.
    pos = match->start + replacement.size();
  }
  return outcome;
}

}  // namespace tv
