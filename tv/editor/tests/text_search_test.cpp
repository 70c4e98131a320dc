/*
 * Checks searching and replacing in an edit buffer, whose text lies in two parts with a gap
 * between them. A match may run across that gap, so the searches are repeated with the gap in
 * different places and must give the same offsets each time. A table covers the options and edge
 * cases, and random texts are compared with a simple scan written here. The replace tests check
 * the text, the cursor, undo and the line count, and what remains when the memory pool runs out.
 */
#include "tv/editor/text_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "tv/editor/text_chars.h"

namespace tv {
namespace {

// The largest size_t can't be an offset in these texts, so kNone is free to mean that no match is
// expected.
constexpr uint16_t kCase = kSearchCaseSensitive;
constexpr uint16_t kWord = kSearchWholeWords;
constexpr size_t kNone = static_cast<size_t>(-1);

// Moves the buffer's gap to `pos` by an edit there that leaves the text as it was.
void PlaceGapAt(TEditBuffer& buffer, size_t pos) {
  // Inserting moves the gap to just after the "#", and deleting that byte leaves it at `pos` with
  // the text as before. `pos` may be the text's length, and the pool needs room for one more byte.
  ASSERT_EQ(buffer.Insert(pos, "#"), TEditResult::ok);
  buffer.Delete(pos, pos + 1);
  ASSERT_EQ(buffer.FirstPart().size(), pos);
}

// Only the start of the match is given; its end follows from the pattern's length.
struct SearchCase {
  const char* name;
  const char* text;
  const char* pattern;
  uint16_t options;
  size_t from;
  size_t expected;  // kNone: not found
};

void PrintTo(const SearchCase& c, std::ostream* out) {
  *out << c.name;
}

// The buffer takes its memory from the pool, so the pool is declared first: it is then built
// before the buffer and destroyed after it.
class SearchCaseTest : public ::testing::TestWithParam<SearchCase> {
 protected:
  TEditBufferPool pool_{1 << 16};
  TEditBuffer buffer_{pool_};
};

// Every case is searched with the gap at every place in the text, so that matches lie
// before it, after it and across it.
TEST_P(SearchCaseTest, FindsTheFirstMatchFromThePosition) {
  const SearchCase& c = GetParam();
  const std::string pattern = c.pattern;
  ASSERT_EQ(buffer_.Load(c.text), TEditResult::ok);
  // Runs up to and including the length, so the last round has the gap behind the whole text.
  for (size_t gap = 0; gap <= buffer_.Length(); ++gap) {
    PlaceGapAt(buffer_, gap);
    const auto match = FindText(buffer_, pattern, c.options, c.from);
    if (c.expected == kNone) {
      // The message reads the match, which is fine because GoogleTest evaluates it only when the
      // check fails, and then there is a match.
      EXPECT_FALSE(match.has_value()) << "gap at " << gap << ", found at " << match->start;
    } else {
      ASSERT_TRUE(match.has_value()) << "gap at " << gap;
      EXPECT_EQ(*match, (TTextMatch{c.expected, c.expected + pattern.size()})) << "gap " << gap;
    }
  }
}

// Some literals are split because a hex escape takes in every hex digit after it: the "c" of "cat"
// would become part of "\x82". Whole words need a non-word byte or the text's edge on both sides,
// and digits, "_" and accented letters are word bytes. So in "concat cats cat" the matches at 3
// and 7 fail and 12 is left. "aab" in "aaaab" checks that a failed try at 0 does not skip the
// match at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchCaseTest,
    ::testing::Values(
        SearchCase{"IgnoresCaseByDefault", "say HeLLo", "hello", 0, 0, 4},
        SearchCase{"CaseSensitiveSkipsOtherCase", "Hello hello", "hello", kCase, 0, 6},
        SearchCase{"CaseSensitiveNotFound", "HELLO", "hello", kCase, 0, kNone},
        SearchCase{"Cp437CasePairs",
                   "gro\x8E"
                   "e",
                   "gro\x84", 0, 0, 0},
        SearchCase{"Cp437CasePairsCaseSensitive", "gro\x8E", "gro\x84", kCase, 0, kNone},
        SearchCase{"AccentIsNotTheBareLetter", "\x85", "a", 0, 0, kNone},
        SearchCase{"FromSkipsEarlierMatches", "ab ab ab", "ab", 0, 1, 3},
        SearchCase{"MatchAtTheVeryEnd", "xxxxab", "ab", 0, 0, 4},
        SearchCase{"FromAtTheMatchFindsIt", "xxxxab", "ab", 0, 4, 4},
        SearchCase{"FromPastTheEnd", "ab", "ab", 0, 5, kNone},
        SearchCase{"OneByteIgnoringCase", "xyzQ", "q", 0, 0, 3},
        SearchCase{"CrLfInThePattern", "one\r\ntwo", "e\r\nt", 0, 0, 2},
        SearchCase{"NotFound", "nothing here", "missing", 0, 0, kNone},
        SearchCase{"EmptyPattern", "text", "", 0, 0, kNone},
        SearchCase{"PatternLongerThanText", "ab", "abc", 0, 0, kNone},
        SearchCase{"RepeatedPrefix", "aaaab", "aab", kCase, 0, 2},
        SearchCase{"WholeWordAtTextStart", "cat dog", "cat", kWord, 0, 0},
        SearchCase{"WholeWordAtTextEnd", "dog cat", "cat", kWord, 0, 4},
        SearchCase{"WholeWordSkipsPartsOfWords", "concat cats cat", "cat", kWord, 0, 12},
        SearchCase{"WholeWordNextToPunctuation", "(cat),", "cat", kWord, 0, 1},
        SearchCase{"WholeWordUnderscoreIsWordChar", "cat_x _cat cat", "cat", kWord, 0, 11},
        SearchCase{"WholeWordDigitIsWordChar", "cat2 cat", "cat", kWord, 0, 5},
        SearchCase{"WholeWordCp437LetterIsWordChar",
                   "\x82"
                   "cat cat",
                   "cat", kWord, 0, 5},
        SearchCase{"WholeWordLineEnds", "x\r\nCAT\r\n", "cat", kWord, 0, 3},
        SearchCase{"WholeWordNotFound", "cats", "cat", kWord | kCase, 0, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// The buffer's search against a plain scan of the text, over random texts, gaps and options.
TEST(TextSearchTest, AgreesWithAPlainScan) {
  // The fixed seed gives the same rounds on each run, so a failing round number can be looked at
  // again.
  std::mt19937 random(7);
  // Both ends are included: pick(3) gives 0 to 3. An index therefore needs size - 1, while a
  // position in the text may be the size itself.
  auto pick = [&random](size_t limit) {
    return std::uniform_int_distribution<size_t>(0, limit)(random);
  };
  // Few different bytes, so that short patterns often match. They include letters in both cases,
  // the accented pair, a word byte that is no letter, and line ends.
  const std::string alphabet = "aAb_ \x8E\x84\r\n";
  TEditBufferPool pool(1 << 16);
  TEditBuffer buffer(pool);
  for (int round = 0; round < 3000; ++round) {
    std::string text(pick(40), ' ');
    for (char& ch : text) ch = alphabet[pick(alphabet.size() - 1)];
    // One to four bytes and never empty, as an empty pattern finds nothing by rule and the scan
    // below has no case for it. The text may be empty.
    std::string pattern(1 + pick(3), ' ');
    for (char& ch : pattern) ch = alphabet[pick(alphabet.size() - 1)];
    const auto options = static_cast<uint16_t>(pick(3));
    const size_t from = pick(text.size());
    ASSERT_EQ(buffer.Load(text), TEditResult::ok);
    PlaceGapAt(buffer, pick(text.size()));

    std::optional<size_t> expected;
    auto same = [&](char a, char b) {
      return (options & kCase)
                 ? a == b
                 : FoldCase(static_cast<uint8_t>(a)) == FoldCase(static_cast<uint8_t>(b));
    };
    auto word = [&](size_t i) { return IsWordChar(static_cast<uint8_t>(text[i])); };
    // Adding on the left keeps the bound right when the pattern is longer than the text, where
    // text.size() - pattern.size() would wrap round to a huge number. The loop ends at the first
    // match.
    for (size_t i = from; !expected && i + pattern.size() <= text.size(); ++i) {
      bool matches = true;
      for (size_t j = 0; j < pattern.size(); ++j)
        matches = matches && same(text[i + j], pattern[j]);
      const size_t end = i + pattern.size();
      if (matches && (options & kWord)) {
        // The tests for the text's edges come first, so that neither text[i - 1] at 0 nor
        // text[end] past the last byte is read.
        matches = (i == 0 || !word(i - 1)) && (end == text.size() || !word(end));
      }
      if (matches) expected = i;
    }
    const auto found = FindText(buffer, pattern, options, from);
    ASSERT_EQ(found.has_value(), expected.has_value()) << "round " << round;
    if (found) {
      ASSERT_EQ(found->start, *expected) << "round " << round;
    }
  }
}

class ReplaceTest : public ::testing::Test {
 protected:
  TEditBufferPool pool_{1 << 16};
  TEditBuffer buffer_{pool_};
};

// "PATH" lies at 4 to 8 and is selected, as the editor does after a search. The cursor must end at
// 4 + 4 = 8, ready for the next search, and one undo must bring back the old word whole, not just
// take out the new one.
TEST_F(ReplaceTest, ReplaceMatchLeavesTheCursorAfterTheNewText) {
  ASSERT_EQ(buffer_.Load("set PATH=c:\\dos"), TEditResult::ok);
  const auto match = FindText(buffer_, "path", 0, 0);
  ASSERT_TRUE(match.has_value());
  buffer_.SetSelection(match->start, match->end);
  ASSERT_EQ(ReplaceMatch(buffer_, *match, "TEMP"), TEditResult::ok);
  EXPECT_EQ(buffer_.Text(), "set TEMP=c:\\dos");
  EXPECT_EQ(buffer_.Cursor(), 8u);
  EXPECT_FALSE(buffer_.HasSelection());
  ASSERT_EQ(buffer_.Undo(), TEditResult::ok);
  EXPECT_EQ(buffer_.Text(), "set PATH=c:\\dos");
}

// `from` is where replacing starts, and `count` the number of replacements to be reported.
struct ReplaceAllCase {
  const char* text;
  const char* pattern;
  const char* replacement;
  uint16_t options;
  size_t from;
  size_t count;
  const char* expected;
};

// From 4, "one one one" loses its second and third word and keeps both spaces. Replacing "a" by
// "aa" ends after three because the search goes on behind each new text.
TEST_F(ReplaceTest, ReplaceAllCountsAndReplacesEveryMatch) {
  const ReplaceAllCase cases[] = {
      {"a cat, a Cat, a CAT", "cat", "dog", 0, 0, 3, "a dog, a dog, a dog"},
      {"a cat, a Cat, a CAT", "Cat", "dog", kCase, 0, 1, "a cat, a dog, a CAT"},
      {"cat concat cats cat", "cat", "X", kWord, 0, 2, "X concat cats X"},
      {"aaa", "a", "aa", 0, 0, 3, "aaaaaa"},  // the new text is not searched again
      {"x\r\ny\r\nz", "\r\n", "\n", 0, 0, 2, "x\ny\nz"},
      {"one one one", "one", "", 0, 4, 2, "one  "},
      {"nothing", "zzz", "y", 0, 0, 0, "nothing"},
  };
  for (const ReplaceAllCase& c : cases) {
    ASSERT_EQ(buffer_.Load(c.text), TEditResult::ok);
    // Starts with the gap inside the text, so that the first matches don't all lie on one side of
    // it.
    PlaceGapAt(buffer_, buffer_.Length() / 2);
    const TReplaceAllResult outcome =
        ReplaceAll(buffer_, c.pattern, c.replacement, c.options, c.from);
    EXPECT_EQ(outcome.result, TEditResult::ok) << c.text;
    EXPECT_EQ(outcome.count, c.count) << c.text << " / " << c.pattern;
    EXPECT_EQ(buffer_.Text(), c.expected) << c.text << " / " << c.pattern;
    const std::string expected = c.expected;
    // The buffer's line count must keep up when replacements take out or put in line ends;
    // "x\ny\nz" has 1 + 2 = 3.
    EXPECT_EQ(buffer_.LineCount(), 1u + std::count(expected.begin(), expected.end(), '\n'));
  }
}

TEST_F(ReplaceTest, ReplaceAllStopsWhenThePoolIsFullAndKeepsWhatItDid) {
  TEditBufferPool pool(64);
  TEditBuffer buffer(pool);
  // With undo on, its records could take room as well, and the pool would fill up for another
  // reason than the growing text.
  buffer.SetUndoEnabled(false);
  ASSERT_EQ(buffer.Load(std::string(30, 'a')), TEditResult::ok);  // 30 bytes, no gap
  // No spare room in the buffer, so the very first replacement already has to get more from the
  // pool.
  ASSERT_EQ(buffer.Capacity(), 30u);
  const TReplaceAllResult outcome = ReplaceAll(buffer, "a", "bbb", kCase, 0);
  EXPECT_EQ(outcome.result, TEditResult::outOfMemory);
  EXPECT_GT(outcome.count, 0u);
  // Each replacement turns one byte into three, so all 30 would need 90 bytes of a pool of 64. The
  // ones made stand at the front, since the work goes from left to right: after 5 there would be
  // 15 "b" and 25 "a". No match may be left half replaced.
  EXPECT_EQ(buffer.Text(),
            std::string(outcome.count * 3, 'b') + std::string(30 - outcome.count, 'a'));
  EXPECT_LE(pool.UsedBytes(), pool.TotalBytes());
}

}  // namespace
}  // namespace tv
