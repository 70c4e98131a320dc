// DOS wildcard matching: a table of patterns and names with the expected answer.
#include "tv/dialogs/dos_wildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

void PrintTo(const WildcardCase& c, std::ostream* out) {
  *out << '"' << c.pattern << "\" vs \"" << c.name << '"';
}

class DosWildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(DosWildcardTest, MatchesLikeDos) {
  EXPECT_EQ(MatchesDosWildcard(GetParam().pattern, GetParam().name), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DosWildcardTest,
    ::testing::Values(
        // "*.*" takes every name, with or without an extension.
        WildcardCase{"*.*", "README.DOC", true}, WildcardCase{"*.*", "README", true},
        WildcardCase{"*.*", "A.B", true},
        // "*" and "*." only names without an extension.
        WildcardCase{"*", "README", true}, WildcardCase{"*", "README.DOC", false},
        WildcardCase{"*.", "CONFIG", true}, WildcardCase{"*.", "CONFIG.SYS", false},
        // Letter case does not matter, on either side.
        WildcardCase{"*.doc", "README.DOC", true}, WildcardCase{"*.DOC", "readme.doc", true},
        WildcardCase{"*.DOC", "README.TXT", false},
        // '?' is one character, or none at the end of a part.
        WildcardCase{"A?.TXT", "AB.TXT", true}, WildcardCase{"A?.TXT", "A.TXT", true},
        WildcardCase{"A?.TXT", "ABC.TXT", false}, WildcardCase{"?.*", "X.A", true},
        WildcardCase{"DEFAULT.?", "DEFAULT.A", true},
        WildcardCase{"DEFAULT.?", "DEFAULT.AB", false}, WildcardCase{"DEFAULT.?", "DEFAULT", true},
        // '*' ends its part: what follows it there is ignored, the other part still counts.
        WildcardCase{"*X.TXT", "ABC.TXT", true}, WildcardCase{"A*.B*", "ALPHA.BETA", true},
        WildcardCase{"A*.*", "BETA.TXT", false},
        // Names without wildcards match only themselves.
        WildcardCase{"CONFIG.SYS", "CONFIG.SYS", true},
        WildcardCase{"CONFIG.SYS", "CONFIG.SY", false},
        WildcardCase{"CONFIG.SY", "CONFIG.SYS", false},
        WildcardCase{"AUTOEXEC", "AUTOEXEC.BAT", false},
        // The extension is what follows the last dot.
        WildcardCase{"*.GZ", "DATA.TAR.GZ", true}, WildcardCase{"*.TAR", "DATA.TAR.GZ", false}));

TEST(HasWildcardsTest, FindsStarsAndQuestionMarks) {
  EXPECT_TRUE(HasWildcards("*.*"));
  EXPECT_TRUE(HasWildcards("C:\\DOS\\A?.EXE"));
  EXPECT_FALSE(HasWildcards("C:\\DOS\\EDIT.COM"));
  EXPECT_FALSE(HasWildcards(""));
}

}  // namespace
}  // namespace tv
