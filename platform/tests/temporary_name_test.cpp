// The names of temporary files: made from a number, and told from every other name.
#include "platform/temporary_name.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TemporaryName, IsQvWithSixHexDigitsAndTmp) {
  EXPECT_EQ(TemporaryFileName(0xA3F1), "QV00A3F1.TMP");
  EXPECT_EQ(TemporaryFileName(0x1234567), "QV234567.TMP");  // the low 24 bits
  EXPECT_TRUE(IsTemporaryFileName(TemporaryFileName(0)));
}

TEST(TemporaryName, OnlyThatFormIsTakenForOne) {
  const struct {
    const char* name;
    bool temporary;
  } cases[] = {
      {"QV00A3F1.TMP", true},
      {"qv00a3f1.tmp", true},
      {"QVFFFFFF.TMP", true},
      {"QV00A3F.TMP", false},
      {"QV00A3FG.TMP", false},
      {"XV00A3F1.TMP", false},
      {"QV00A3F1.TM", false},
      {"QV00A3F1.BAK", false},
      {"QV00A3F1TMP", false},
      {"QVLMGR.TMP", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTemporaryFileName(c.name), c.temporary) << c.name;
}

}  // namespace
}  // namespace platform
