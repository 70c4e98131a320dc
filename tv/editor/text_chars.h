// Character classes of code page 437 text for the editor: which bytes make up words, and
// the case pairs that case-insensitive searching treats as equal.
#pragma once

#include <cstdint>

namespace tv {

// Letters (ASCII and the accented Latin letters of code page 437, ß included), digits and
// '_': what word movement and whole-word searching count as part of a word.
bool IsWordChar(uint8_t ch);

// The lower-case form of a letter that has a case pair in code page 437 (A-Z, and the pairs
// such as Ä/ä, Ç/ç, É/é, Ñ/ñ); every other byte unchanged.
uint8_t FoldCase(uint8_t ch);

}  // namespace tv
