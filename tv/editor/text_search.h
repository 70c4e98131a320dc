// Finding text in a TEditBuffer and replacing it: the search behind the editor's Find,
// Replace and Search again. The search reads the buffer's two parts in place (only the few
// bytes around the gap are copied), with a Horspool skip table over case-folded bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tv/editor/edit_buffer.h"

namespace tv {

// Search options, the bits of the Find and Replace options word.
inline constexpr uint16_t kSearchCaseSensitive = 0x0001;
// A match must not have a word character (see IsWordChar) just before or just after it.
inline constexpr uint16_t kSearchWholeWords = 0x0002;

struct TTextMatch {
  size_t start = 0;
  size_t end = 0;
  bool operator==(const TTextMatch&) const = default;
};

// A pattern prepared for searching. Without kSearchCaseSensitive, letters match either case:
// A-Z and the code page 437 letters that have a case pair (see FoldCase).
class TTextSearcher {
 public:
  TTextSearcher(std::string_view pattern, uint16_t options);

  // The first match that starts at or after `from`; none when there is no match or the
  // pattern is empty.
  std::optional<TTextMatch> FindNext(const TEditBuffer& buffer, size_t from) const;

 private:
  static constexpr size_t npos = static_cast<size_t>(-1);

  // The first match in text[0..length) starting at or after `from`, ignoring word bounds.
  size_t FindIn(const uint8_t* text, size_t length, size_t from) const;
  bool HasWordBounds(const TEditBuffer& buffer, size_t start) const;

  std::string pattern_;  // case-folded unless the search is case sensitive
  bool wholeWords_;
  std::array<uint8_t, 256> fold_{};
  std::array<size_t, 256> shift_{};
};

std::optional<TTextMatch> FindText(const TEditBuffer& buffer, std::string_view pattern,
                                   uint16_t options, size_t from);

// Puts `replacement` in the place of the match (one undoable change) and leaves the cursor
// after it with nothing selected. On outOfMemory nothing changes.
TEditResult ReplaceMatch(TEditBuffer& buffer, TTextMatch match, std::string_view replacement);

struct TReplaceAllResult {
  size_t count = 0;  // replacements made
  TEditResult result = TEditResult::ok;
};

// Replaces every match from `from` to the end of the text. The search goes on after each
// replacement, so the new text is never searched again (replacing "a" by "aa" ends). Stops
// at the first replacement the pool cannot hold, keeping those already made.
TReplaceAllResult ReplaceAll(TEditBuffer& buffer, std::string_view pattern,
                             std::string_view replacement, uint16_t options, size_t from);

}  // namespace tv
