// Key codes (scan code in the high byte, character in the low byte) and shift-state bits of
// the PC keyboard, as the framework's events carry them.
#pragma once

#include <cstdint>

namespace tv {

using KeyCode = uint16_t;

// Also serves as the "no such code" answer of AltCodeOf and as the mark for a missing variant in
// the decoder's tables.
inline constexpr KeyCode kbNoKey = 0x0000;

inline constexpr KeyCode kbEsc = 0x011B;
inline constexpr KeyCode kbEnter = 0x1C0D;
// Shares Enter's scan code but carries a line feed. KeyDecoder reports a line feed byte as
// CtrlKey('J') instead of this code.
inline constexpr KeyCode kbCtrlEnter = 0x1C0A;
inline constexpr KeyCode kbTab = 0x0F09;
// The same key as Tab with an empty character byte, so the two must be compared as whole codes.
inline constexpr KeyCode kbShiftTab = 0x0F00;
inline constexpr KeyCode kbBack = 0x0E08;
inline constexpr KeyCode kbCtrlBack = 0x0E7F;
inline constexpr KeyCode kbSpace = 0x3920;

// Cursor and editing keys type no character, so their low byte is 0.
inline constexpr KeyCode kbUp = 0x4800;
inline constexpr KeyCode kbDown = 0x5000;
inline constexpr KeyCode kbLeft = 0x4B00;
inline constexpr KeyCode kbRight = 0x4D00;
inline constexpr KeyCode kbHome = 0x4700;
inline constexpr KeyCode kbEnd = 0x4F00;
inline constexpr KeyCode kbPgUp = 0x4900;
inline constexpr KeyCode kbPgDn = 0x5100;
inline constexpr KeyCode kbIns = 0x5200;
inline constexpr KeyCode kbDel = 0x5300;

inline constexpr KeyCode kbCtrlLeft = 0x7300;
inline constexpr KeyCode kbCtrlRight = 0x7400;
inline constexpr KeyCode kbCtrlEnd = 0x7500;
inline constexpr KeyCode kbCtrlPgDn = 0x7600;
inline constexpr KeyCode kbCtrlHome = 0x7700;
// Stands apart from the other Ctrl codes because 0x7800 to 0x8300 belong to Alt with the digit
// row.
inline constexpr KeyCode kbCtrlPgUp = 0x8400;
// These four use the scan codes of the digits 3 to 6. They stay distinct because a typed digit has
// its character in the low byte, 0x0433 for '3'.
inline constexpr KeyCode kbCtrlIns = 0x0400;
inline constexpr KeyCode kbShiftIns = 0x0500;
inline constexpr KeyCode kbCtrlDel = 0x0600;
inline constexpr KeyCode kbShiftDel = 0x0700;

inline constexpr KeyCode kbF1 = 0x3B00;
inline constexpr KeyCode kbF2 = 0x3C00;
inline constexpr KeyCode kbF3 = 0x3D00;
inline constexpr KeyCode kbF4 = 0x3E00;
inline constexpr KeyCode kbF5 = 0x3F00;
inline constexpr KeyCode kbF6 = 0x4000;
inline constexpr KeyCode kbF7 = 0x4100;
inline constexpr KeyCode kbF8 = 0x4200;
inline constexpr KeyCode kbF9 = 0x4300;
inline constexpr KeyCode kbF10 = 0x4400;
// F11 and F12 do not continue from F10, so stepping by 0x0100 from kbF1 works only up to kbF10.
// The Shift, Ctrl and Alt blocks break at the same place.
inline constexpr KeyCode kbF11 = 0x8500;
inline constexpr KeyCode kbF12 = 0x8600;

inline constexpr KeyCode kbShiftF1 = 0x5400;
inline constexpr KeyCode kbShiftF2 = 0x5500;
inline constexpr KeyCode kbShiftF3 = 0x5600;
inline constexpr KeyCode kbShiftF4 = 0x5700;
inline constexpr KeyCode kbShiftF5 = 0x5800;
inline constexpr KeyCode kbShiftF6 = 0x5900;
inline constexpr KeyCode kbShiftF7 = 0x5A00;
inline constexpr KeyCode kbShiftF8 = 0x5B00;
inline constexpr KeyCode kbShiftF9 = 0x5C00;
inline constexpr KeyCode kbShiftF10 = 0x5D00;
inline constexpr KeyCode kbShiftF11 = 0x8700;
inline constexpr KeyCode kbShiftF12 = 0x8800;

inline constexpr KeyCode kbCtrlF1 = 0x5E00;
inline constexpr KeyCode kbCtrlF2 = 0x5F00;
inline constexpr KeyCode kbCtrlF3 = 0x6000;
inline constexpr KeyCode kbCtrlF4 = 0x6100;
inline constexpr KeyCode kbCtrlF5 = 0x6200;
inline constexpr KeyCode kbCtrlF6 = 0x6300;
inline constexpr KeyCode kbCtrlF7 = 0x6400;
inline constexpr KeyCode kbCtrlF8 = 0x6500;
inline constexpr KeyCode kbCtrlF9 = 0x6600;
inline constexpr KeyCode kbCtrlF10 = 0x6700;
inline constexpr KeyCode kbCtrlF11 = 0x8900;
inline constexpr KeyCode kbCtrlF12 = 0x8A00;

inline constexpr KeyCode kbAltF1 = 0x6800;
inline constexpr KeyCode kbAltF2 = 0x6900;
inline constexpr KeyCode kbAltF3 = 0x6A00;
inline constexpr KeyCode kbAltF4 = 0x6B00;
inline constexpr KeyCode kbAltF5 = 0x6C00;
inline constexpr KeyCode kbAltF6 = 0x6D00;
inline constexpr KeyCode kbAltF7 = 0x6E00;
inline constexpr KeyCode kbAltF8 = 0x6F00;
inline constexpr KeyCode kbAltF9 = 0x7000;
inline constexpr KeyCode kbAltF10 = 0x7100;
inline constexpr KeyCode kbAltF11 = 0x8B00;
inline constexpr KeyCode kbAltF12 = 0x8C00;

// Numbered along the keyboard's rows, from Q at 0x10, A at 0x1E and Z at 0x2C, so a letter's code
// cannot be computed from its place in the alphabet.
inline constexpr KeyCode kbAltA = 0x1E00;
inline constexpr KeyCode kbAltB = 0x3000;
inline constexpr KeyCode kbAltC = 0x2E00;
inline constexpr KeyCode kbAltD = 0x2000;
inline constexpr KeyCode kbAltE = 0x1200;
inline constexpr KeyCode kbAltF = 0x2100;
inline constexpr KeyCode kbAltG = 0x2200;
inline constexpr KeyCode kbAltH = 0x2300;
inline constexpr KeyCode kbAltI = 0x1700;
inline constexpr KeyCode kbAltJ = 0x2400;
inline constexpr KeyCode kbAltK = 0x2500;
inline constexpr KeyCode kbAltL = 0x2600;
inline constexpr KeyCode kbAltM = 0x3200;
inline constexpr KeyCode kbAltN = 0x3100;
inline constexpr KeyCode kbAltO = 0x1800;
inline constexpr KeyCode kbAltP = 0x1900;
inline constexpr KeyCode kbAltQ = 0x1000;
inline constexpr KeyCode kbAltR = 0x1300;
inline constexpr KeyCode kbAltS = 0x1F00;
inline constexpr KeyCode kbAltT = 0x1400;
inline constexpr KeyCode kbAltU = 0x1600;
inline constexpr KeyCode kbAltV = 0x2F00;
inline constexpr KeyCode kbAltW = 0x1100;
inline constexpr KeyCode kbAltX = 0x2D00;
inline constexpr KeyCode kbAltY = 0x1500;
inline constexpr KeyCode kbAltZ = 0x2C00;
inline constexpr KeyCode kbAlt1 = 0x7800;  // Alt+2 .. Alt+9 follow: 0x7900 .. 0x8000
// Follows Alt+9 because the block runs in the order of the keys, where 0 comes after 9.
inline constexpr KeyCode kbAlt0 = 0x8100;
inline constexpr KeyCode kbAltMinus = 0x8200;
inline constexpr KeyCode kbAltEqual = 0x8300;
// Not built from the space bar's scan code 0x39, so it needs a case of its own wherever Alt codes
// are derived from scan codes.
inline constexpr KeyCode kbAltSpace = 0x0200;

// Ctrl+A .. Ctrl+Z are 0x0001 .. 0x001A.
inline constexpr KeyCode CtrlKey(char letter) {
  return static_cast<KeyCode>(letter - 'A' + 1);
}

// Shift-state bits carried with every key and mouse event.
inline constexpr uint16_t kbRightShift = 0x0001;
// KeyDecoder uses this bit for every Shift, since a terminal does not tell which of the two keys
// is down.
inline constexpr uint16_t kbLeftShift = 0x0002;
// A mask for either Shift key: test it with &, as comparing for equality would demand both.
inline constexpr uint16_t kbShift = kbLeftShift | kbRightShift;
inline constexpr uint16_t kbCtrlShift = 0x0004;
inline constexpr uint16_t kbAltShift = 0x0008;
// KeyDecoder sets none of the four state bits from here on; its reports carry only left Shift,
// Ctrl and Alt.
inline constexpr uint16_t kbScrollState = 0x0010;
inline constexpr uint16_t kbNumState = 0x0020;
inline constexpr uint16_t kbCapsState = 0x0040;
inline constexpr uint16_t kbInsState = 0x0080;

// The Alt+letter code for a letter ('A'..'Z', either case), 0 for anything else.
KeyCode AltCodeOf(char letter);
// The letter ('A'..'Z') an Alt+letter code stands for, 0 for anything else.
char LetterOfAltCode(KeyCode code);

}  // namespace tv
