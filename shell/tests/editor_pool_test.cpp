#include "shell/editor_pool.h"

#include <gtest/gtest.h>

namespace qvl {
namespace {

TEST(EditorPoolParagraphs, IsHalfTheFreeMemoryLessThirtyTwoKilobytes) {
  struct Case {
    uint64_t freeBytes;
    uint64_t paragraphs;
  };
  const Case cases[] = {
      {100 * 1024, 1152},  // F = 6400, H = 3200
      {60 * 1024, 0},      // H = 1920 is below the reserve
      {64 * 1024, 0},      // H = 2048 equals it
      {64 * 1024 + 32, 1}, {0, 0}, {640 * 1024, 18432},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EditorPoolParagraphs(c.freeBytes / kParagraphBytes), c.paragraphs) << c.freeBytes;
  }
}

}  // namespace
}  // namespace qvl
