#include "tv/editor/text_chars.h"

#include <array>

namespace tv {
namespace {

struct CharTables {
  std::array<bool, 256> word{};
  std::array<uint8_t, 256> fold{};
};

CharTables BuildTables() {
  CharTables t;
  for (int c = 0; c < 256; ++c) {
    t.fold[c] = static_cast<uint8_t>(c);
  }
  for (int c = '0'; c <= '9'; ++c) t.word[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) t.word[c] = true;
  for (int c = 'A'; c <= 'Z'; ++c) {
    t.word[c] = true;
    t.fold[c] = static_cast<uint8_t>(c - 'A' + 'a');
  }
  t.word['_'] = true;
  // The accented Latin letters: 0x80-0x9A (Ç ü é â ä à å ç ê ë è ï î ì Ä Å É æ Æ ô ö ò û ù
  // ÿ Ö Ü), 0xA0-0xA5 (á í ó ú ñ Ñ) and ß at 0xE1.
  for (int c = 0x80; c <= 0x9A; ++c) t.word[c] = true;
  for (int c = 0xA0; c <= 0xA5; ++c) t.word[c] = true;
  t.word[0xE1] = true;
  // Upper-case letter, its lower-case partner.
  constexpr uint8_t kPairs[][2] = {{0x80, 0x87}, {0x9A, 0x81}, {0x90, 0x82}, {0x8E, 0x84},
                                   {0x8F, 0x86}, {0x92, 0x91}, {0x99, 0x94}, {0xA5, 0xA4}};
  for (const auto& pair : kPairs) {
    t.fold[pair[0]] = pair[1];
  }
  return t;
}

const CharTables& Tables() {
  static const CharTables tables = BuildTables();
  return tables;
}

}  // namespace

bool IsWordChar(uint8_t ch) {
  return Tables().word[ch];
}

uint8_t FoldCase(uint8_t ch) {
  return Tables().fold[ch];
}

}  // namespace tv
