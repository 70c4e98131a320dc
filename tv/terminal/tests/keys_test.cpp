/*
 * Checks that Alt key codes and letters convert both ways, lower case coming back as a capital.
 */
#include "tv/terminal/keys.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(KeysTest, AltLetterCodesBothWays) {
  struct Case {
    char letter;
    KeyCode code;
  };
  for (const Case& c :
       {Case{'A', kbAltA}, Case{'x', kbAltX}, Case{'Z', kbAltZ}, Case{'m', kbAltM}}) {
    EXPECT_EQ(AltCodeOf(c.letter), c.code) << c.letter;
    EXPECT_EQ(LetterOfAltCode(c.code), c.letter >= 'a' ? c.letter - 'a' + 'A' : c.letter);
  }
  EXPECT_EQ(AltCodeOf('1'), kbNoKey);
  // '@' comes just before 'A' in ASCII, so it catches a lower bound off by one.
  EXPECT_EQ(AltCodeOf('@'), kbNoKey);
  EXPECT_EQ(LetterOfAltCode(kbAlt1), 0);
  EXPECT_EQ(LetterOfAltCode(0x1E61), 0);  // plain 'a'
}

}  // namespace
}  // namespace tv
