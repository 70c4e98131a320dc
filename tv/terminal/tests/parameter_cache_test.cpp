#include "tv/terminal/parameter_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tv {
namespace {

// The sizes kept apart from the expansions always agree with them: on first asking and again,
// for parameters looked up by index and by hash, and for one and two parameters.
TEST(ParameterCacheTest, SizesAgreeWithTheExpansions) {
  const ParameterCache cup("\x1b[%i%p1%d;%p2%dH");
  const ParameterCache column("\x1b[%i%p1%dG");
  for (int again = 0; again < 2; ++again) {
    for (const auto& [row, col] : {std::pair{0, 0}, {9, 99}, {24, 79}, {1023, 5}, {5000, 70000}}) {
      EXPECT_EQ(cup.Size(row, col), cup(row, col).size()) << row << "," << col;
      EXPECT_EQ(cup.Size(row, col),
                std::to_string(row + 1).size() + std::to_string(col + 1).size() + 4);
      EXPECT_EQ(column.Size(col), std::to_string(col + 1).size() + 3);
    }
  }
  const ParameterCache none;
  EXPECT_EQ(none.Size(3), 0u);
  EXPECT_EQ(none.Size(3, 4), 0u);
}

// Capabilities beyond the plain form are expanded by tparm, and kept the same way.
TEST(ParameterCacheTest, OtherFormsAreExpandedByTparm) {
  const ParameterCache column("\x1b[%p1%{1}%+%dG");
  const ParameterCache cup("\x1b[%i%p1%d;%p2%{2}%*%dH");
  for (int again = 0; again < 2; ++again) {
    EXPECT_EQ(column(41), "\x1b[42G");
    EXPECT_EQ(cup(3, 40), "\x1b[4;82H");
  }
}

}  // namespace
}  // namespace tv
