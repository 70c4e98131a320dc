/*
 * Converts between letters and Alt+letter key codes through one table in alphabetical order: a
 * letter's position finds its code, and a code's position gives the letter back.
 */
#include "tv/terminal/keys.h"

#include <array>
#include <cstddef>

namespace tv {

namespace {

// Alt+letter codes are the letters' scan codes in the high byte.
constexpr std::array<KeyCode, 26> kAltLetterCodes = {
    kbAltA, kbAltB, kbAltC, kbAltD, kbAltE, kbAltF, kbAltG, kbAltH, kbAltI,
    kbAltJ, kbAltK, kbAltL, kbAltM, kbAltN, kbAltO, kbAltP, kbAltQ, kbAltR,
    kbAltS, kbAltT, kbAltU, kbAltV, kbAltW, kbAltX, kbAltY, kbAltZ};

}  // namespace

KeyCode AltCodeOf(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return kbNoKey;
  return kAltLetterCodes[static_cast<size_t>(letter - 'A')];
}

char LetterOfAltCode(KeyCode code) {
  // Searched in turn, because the codes follow the keyboard's rows and not the alphabet.
  for (size_t i = 0; i < kAltLetterCodes.size(); ++i) {
    if (kAltLetterCodes[i] == code) return static_cast<char>('A' + i);
  }
  return 0;
}

}  // namespace tv
