// UTF-8 lines in code page 437: the characters it has, and the first one it lacks, a control
// character or ill-formed UTF-8 named by its column.
#include "tools/helpc/cp437_line.h"

#include <gtest/gtest.h>

namespace helpc {
namespace {

// Columns count characters from 1, which leaves 0 free to mean a line without a problem.
struct EncodeCase {
  const char* name;
  std::string utf8;
  std::string allowed;
  std::string text;  // what is turned before a problem
  int column;        // 0: no problem
  std::string message;
};

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, TextOrTheFirstProblem) {
  const EncodeCase& c = GetParam();
  const Cp437Line line = EncodeCp437Line(c.utf8, c.allowed);
  // Checked in both cases: the text turned before a problem is kept.
  EXPECT_EQ(line.text, c.text);
  if (c.column == 0) {
    // The message is read only when the check fails, and then there is a problem to take it from.
    EXPECT_FALSE(line.problem.has_value()) << line.problem->message;
  } else {
    // Ends the test on failure, since the next lines read through the optional.
    ASSERT_TRUE(line.problem.has_value());
    EXPECT_EQ(line.problem->column, c.column);
    EXPECT_EQ(line.problem->message, c.message);
  }
}

// U+2302 is accepted because 0x7F is a graphic character in code page 437, while U+263A is refused
// although its glyph sits at 0x01, among the control codes. Allowing the tab lets no other control
// character through, as Escape shows. A sequence cut short is reported at its first byte: column 2
// for 0xC3 after "a".
INSTANTIATE_TEST_SUITE_P(
    Lines, EncodeTest,
    ::testing::Values(EncodeCase{"Ascii", "Alt-X ~", "", "Alt-X ~", 0, ""},
                      EncodeCase{"Accents", "caf\u00E9 \u00FC", "", "caf\x82 \x81", 0, ""},
                      EncodeCase{"BoxDrawing", "\u2500\u2502\u2591", "", "\xC4\xB3\xB0", 0, ""},
                      EncodeCase{"HouseAbove7F", "\u2302", "", "\x7F", 0, ""},
                      EncodeCase{"NoForm", "ab\u2603c", "", "ab", 3,
                                 "U+2603 has no form in code page 437"},
                      EncodeCase{"FormInTheControlRange", "\u263A", "", "", 1,
                                 "U+263A has no form in code page 437"},
                      EncodeCase{"Tab", "a\tb", "", "a", 2, "tab character (use spaces)"},
                      EncodeCase{"TabAllowed", "a\tb", "\t", "a\tb", 0, ""},
                      EncodeCase{"Escape", "\x1B", "\t", "", 1, "control character not allowed"},
                      EncodeCase{"IllFormed", "ab\xFF", "", "ab", 3, "not UTF-8 text"},
                      EncodeCase{"CutShort", "a\xC3", "", "a", 2, "not UTF-8 text"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace helpc
