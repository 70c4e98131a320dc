// Hot keys of control texts: the character marked with "~" in a label, button or cluster
// item, and the key presses that stand for it (Alt+character, or the plain character).
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/terminal/keys.h"

namespace tv {

// The character after the first "~" in upper case; 0 when the text marks none.
char HotKey(std::string_view text);

// The Alt code of a hot key: letters, digits, '-' and '='; kbNoKey for anything else.
KeyCode HotKeyAltCode(char hotKey);

// True when the key is Alt+hotKey.
bool IsAltHotKey(KeyCode keyCode, char hotKey);

// True when the typed character is the hot key itself, in either case.
bool IsPlainHotKey(uint8_t charCode, char hotKey);

}  // namespace tv
