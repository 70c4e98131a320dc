/*
 * Finds the letter marked by "~" in a text and matches key events against it, in upper case, so
 * "O~k~" answers to both k and K.
 */
#include "tv/controls/hot_key.h"

namespace tv {

namespace {

char ToUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

char HotKey(std::string_view text) {
  const size_t marker = text.find('~');
  // No marker, or one at the very end, means no hot key; 0 stands for that.
  if (marker == std::string_view::npos || marker + 1 >= text.size()) return 0;
  const char c = text[marker + 1];
  return c == '~' ? 0 : ToUpper(c);
}

KeyCode HotKeyAltCode(char hotKey) {
  if (hotKey >= '1' && hotKey <= '9') return static_cast<KeyCode>(kbAlt1 + (hotKey - '1') * 0x100);
  switch (hotKey) {
    case '0':
      return kbAlt0;
    case '-':
      return kbAltMinus;
    case '=':
      return kbAltEqual;
    default:
      return AltCodeOf(hotKey);
  }
}

bool IsAltHotKey(KeyCode keyCode, char hotKey) {
  // The zero checks keep a text without a hot key from matching an event without a key code.
  return hotKey != 0 && keyCode != kbNoKey && keyCode == HotKeyAltCode(hotKey);
}

bool IsPlainHotKey(uint8_t charCode, char hotKey) {
  return hotKey != 0 && charCode != 0 && ToUpper(static_cast<char>(charCode)) == hotKey;
}

}  // namespace tv
