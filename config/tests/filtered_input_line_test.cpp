// Filtered input lines: the name and path sets, capitals, refused characters, leading
// blanks dropped without the focus, and the masked password line.
#include "config/filtered_input_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tv/controls/button.h"
#include "tv/testing/control_fixture.h"
#include "tv/views/desktop.h"

namespace qvl {
namespace {

using tv::TRect;

// Inclusive ranges of the codes in a set, as the sets are defined.
using Ranges = std::vector<std::pair<int, int>>;

// Bit sets are first compared with ranges written out by hand, then used in input lines that are
// driven by queued keys. In most of the typing tests AddLine creates and focuses a line, the
// terminal queues the text and RunScript feeds it in. Painting is a separate step because it
// changes the text as well: a line drawn without the focus loses its leading blanks. A check on
// the text therefore depends on whether Paint came before it and on which line had the focus.
const Ranges kNameRanges = {{1, 96}, {123, 126}};
// The gaps are the blank, the double quote, * + , / ; < = > ? [ ] and |, besides 0 and everything
// from 127 up.
const Ranges kPathRanges = {{1, 31},  {33, 33}, {35, 41},  {45, 46},  {48, 58},
                            {64, 90}, {92, 92}, {94, 123}, {125, 126}};

bool InRanges(const Ranges& ranges, int code) {
  for (auto [first, last] : ranges) {
    if (code >= first && code <= last) return true;
  }
  return false;
}

TEST(CharSetTest, NameAndPathSetsHoldExactlyTheirCodes) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<uint8_t>(code);
    EXPECT_EQ(InCharSet(NameSet(), c), InRanges(kNameRanges, code)) << "name set, code " << code;
    EXPECT_EQ(InCharSet(PathSet(), c), InRanges(kPathRanges, code)) << "path set, code " << code;
  }
}

TEST(CharSetTest, CodeNIsBitNMod8OfByteNDiv8) {
  // 'A' is 65: byte 8, bit 1; '`' (96) is byte 12, bit 0, and 'a' (97) bit 1 of it.
  EXPECT_EQ(NameSet()[8] & 0x02, 0x02);
  // Byte 12 covers codes 96 to 103, so comparing the whole byte also shows that a to g are left
  // out.
  EXPECT_EQ(NameSet()[12], 0x01);
  EXPECT_EQ(PathSet()[4], 0xFA);  // 33 and 35 to 39: not the blank (32) nor '"' (34)
}

TEST(FilteredInputLineFlagsTest, CapitalsOnlyForTheNameAndPathSets) {
  TCharSet nearlyNames = NameSet();
  // Byte 15, bit 7 is 15 * 8 + 7 = 127. One extra code is enough to lose the 0x0004 flag, so the
  // set must match exactly.
  nearlyNames[15] |= 0x80;  // adds code 127
  const std::vector<std::pair<TCharSet, uint16_t>> cases = {
      {NameSet(), 0x0005}, {PathSet(), 0x0005}, {nearlyNames, 0x0001}, {TCharSet{}, 0x0001}};
  for (const auto& [set, flags] : cases) {
    TFilteredInputLine line(TRect(0, 0, 10, 1), 8, set);
    EXPECT_EQ(line.flags, flags);
    EXPECT_EQ(line.charSet, set);
    EXPECT_EQ(line.maxLen, 8);
  }
}

class FilteredInputLineTest : public tv::testing::ControlTest {
 protected:
  // The line added last has the focus, so a test with two lines must select the first again before
  // typing into it. Each line is one row high and needs its own y.
  template <class Line = TFilteredInputLine>
  Line* AddLine(const TCharSet& set, int y = 2, int maxLen = 20) {
    auto* line = Add(new Line(TRect(2, y, 24, y + 1), maxLen, set));
    line->Select();
    return line;
  }
};

struct TypingCase {
  const char* name;
  int set;  // 0 name set, 1 path set, 2 the lower-case letters only
  std::string typed;
  std::string text;
};

class FilteredTypingTest : public FilteredInputLineTest,
                           public ::testing::WithParamInterface<TypingCase> {};

TEST_P(FilteredTypingTest, TypedCharactersAreFilteredAndCapitalised) {
  const TypingCase& c = GetParam();
  TCharSet lowerOnly{};
  for (int code = 'a'; code <= 'z'; ++code) lowerOnly[code / 8] |= 1 << (code % 8);
  // The order must follow the numbers in TypingCase::set, which is used as the index.
  const TCharSet sets[] = {NameSet(), PathSet(), lowerOnly};
  TFilteredInputLine* line = AddLine(sets[c.set]);
  terminal->PushText(c.typed);
  RunScript();
  EXPECT_EQ(line->text(), c.text);
}

// The name set has no lower-case letters, so "abc" gets through only because it is capitalised
// before the set is asked. With the lower-case set nothing is capitalised, and the B of "aBc" is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Typing, FilteredTypingTest,
    ::testing::Values(TypingCase{"NameSetCapitalisesLetters", 0, "abc xyz", "ABC XYZ"},
                      TypingCase{"NameSetKeepsPunctuationAndDigits", 0, "a1!`{~}", "A1!`{~}"},
                      TypingCase{"NameSetRefusesDeleteAndCodePage", 0, "a\x7F\x87\xE1z", "AZ"},
                      TypingCase{"PathSetRefusesBlankStarQuestion", 1, "c: *?x", "C:X"},
                      TypingCase{"PathSetRefusesItsOtherGaps", 1, "a\"|+,/;<=>[]b", "AB"},
                      TypingCase{"PathSetKeepsPathCharacters", 1, "c:\\dos\\smart-1.exe",
                                 "C:\\DOS\\SMART-1.EXE"},
                      TypingCase{"OtherSetsAreNotCapitalised", 2, "aBc", "ac"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilteredInputLineTest, KeysWithoutACharacterPass) {
  TFilteredInputLine* line = AddLine(NameSet());
  terminal->PushText("bc");
  terminal->PushKey(tv::kbHome);
  terminal->PushText("a");
  terminal->PushKey(tv::kbEnd);
  // The text goes from BC to ABC after Home, then End and Backspace leave AB, and d makes ABD.
  // Backspace is code 8, which is in the name set, but it must still delete and not be inserted.
  terminal->PushText("\bd");
  RunScript();
  EXPECT_EQ(line->text(), "ABD");
}

TEST_F(FilteredInputLineTest, LeadingBlanksGoWhenDrawnWithoutTheFocus) {
  TFilteredInputLine* name = AddLine(NameSet(), 2);
  TFilteredInputLine* other = AddLine(NameSet(), 4);
  name->Select();
  terminal->PushText("  NAME");
  RunScript();
  Paint();
  EXPECT_EQ(name->text(), "  NAME") << "kept while focused";

  other->Select();
  Paint();
  EXPECT_EQ(name->text(), "NAME");
  // The line draws a one-column margin before its text, hence the blank in front of NAME.
  EXPECT_EQ(RowText(2, 2, 8), " NAME   ");
}

TEST_F(FilteredInputLineTest, AllBlanksBecomeEmptyWithoutTheFocus) {
  TFilteredInputLine* name = AddLine(NameSet(), 2);
  // This line is here only to take the focus away from the first.
  AddLine(PathSet(), 4);
  name->SetText("   ");
  Paint();
  EXPECT_EQ(name->text(), "");
}

TEST_F(FilteredInputLineTest, EnterWhileFocusedConfirmsWithTheBlanks) {
  auto* modal = new tv::TDialog(TRect(10, 4, 50, 12), "Modal");
  auto* line = new TFilteredInputLine(TRect(2, 2, 22, 3), 8, NameSet());
  modal->Insert(line);
  modal->Insert(new tv::TButton(TRect(2, 4, 12, 6), "~O~k", tv::cmOK, tv::bfDefault));
  line->Select();
  terminal->PushText("  abc\r");
  EXPECT_EQ(tv::TProgram::deskTop->ExecView(modal), tv::cmOK);
  EXPECT_EQ(line->text(), "  ABC");
  // The dialog owns the line once it is inserted, so the text has to be read before this.
  tv::Destroy(modal);
}

TEST_F(FilteredInputLineTest, PasswordLineShowsStarsAndKeepsTheText) {
  auto* line = AddLine<TPasswordInputLine>(NameSet());
  terminal->PushText("secret");
  RunScript();
  Paint();
  EXPECT_EQ(line->text(), "SECRET");
  EXPECT_EQ(RowText(2, 2, 10), " ******   ");
  // The record starts with a length byte, here 6, followed by the characters. The stars exist only
  // on the screen, and the data keeps the real text.
  std::vector<uint8_t> record(line->DataSize());
  line->GetData(record);
  EXPECT_EQ(std::string(record.begin() + 1, record.begin() + 1 + record[0]), "SECRET");
}

}  // namespace
}  // namespace qvl
