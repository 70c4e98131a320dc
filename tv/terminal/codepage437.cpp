/*
 * Converts text between code page 437 bytes and Unicode, with UTF-8 as the outside form. kGlyphs
 * maps a byte to its code point by index, and kReverse is the same table sorted by code point for
 * the way back. ToUtf8 looks up each byte and encodes it with AppendUtf8; FromUtf8 cuts out one
 * sequence at a time, decodes it and looks up its byte. Bytes below 0x20 stand for pictures, not
 * control codes, so line feeds and tabs do not survive as such in either direction.
 */
#include "tv/terminal/codepage437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tv {

namespace {

// clang-format off
constexpr std::array<char32_t, 256> kGlyphs = {
    // 0x00: control range in its graphic forms
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    // 0x10
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    // 0x20: ASCII
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~',
    U'\u2302',
    // 0x80: accented letters and currency
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 0x90
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // 0xA0
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 0xB0: shades and box drawing
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // 0xC0
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // 0xD0: box drawing and blocks
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 0xE0: Greek and mathematics
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // 0xF0
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

using ReverseEntry = std::pair<char32_t, uint8_t>;

// Every byte but 0x00 (its blank is the space's glyph), sorted by code point.
constexpr std::array<ReverseEntry, 255> kReverse = [] {
  std::array<ReverseEntry, 255> entries{};
  // Starting at 1 leaves the space's code point with a single entry, so a space converts back to
  // 0x20 and never to 0x00.
  for (size_t i = 1; i < kGlyphs.size(); ++i) {
    entries[i - 1] = {kGlyphs[i], static_cast<uint8_t>(i)};
  }
  // Pairs compare by code point first, which is the order the binary search in UnicodeToCp437
  // needs.
  std::sort(entries.begin(), entries.end());
  return entries;
}();

constexpr bool IsScalarValue(char32_t cp) {
  // The range 0xD800 to 0xDFFF holds the UTF-16 surrogates, which are not characters and have no
  // valid UTF-8 form.
  return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

constexpr bool IsContinuation(uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t ch) {
  return kGlyphs[ch];
}

std::optional<uint8_t> UnicodeToCp437(char32_t codePoint) {
  auto it = std::lower_bound(kReverse.begin(), kReverse.end(), codePoint,
                             [](const ReverseEntry& e, char32_t cp) { return e.first < cp; });
  // lower_bound gives the first entry not below the code point, so equality must still be checked.
  // U+00E9 finds 0x82, while U+000A has no entry and gives no value.
  if (it == kReverse.end() || it->first != codePoint) return std::nullopt;
  return it->second;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  // A surrogate or a value above 0x10FFFF is written as the replacement character U+FFFD, so the
  // output stays valid UTF-8.
  if (!IsScalarValue(codePoint)) codePoint = 0xFFFD;
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    // The lead byte takes the top 4 bits and the two others take 6 bits each: U+20A7 becomes E2 82
    // A7.
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

std::string ToUtf8(uint8_t cp437Char) {
  std::string out;
  AppendUtf8(out, Cp437ToUnicode(cp437Char));
  return out;
}

std::string ToUtf8(std::string_view cp437Text) {
  std::string out;
  // One byte per character is the least needed; characters outside ASCII take two or three, and
  // the string then grows by itself.
  out.reserve(cp437Text.size());
  for (char ch : cp437Text) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(ch)));
  return out;
}

int Utf8SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start an overlong form of an ASCII
  // character. Leads above 0xF4 would pass 0x10FFFF, and 0x80 to 0xBF are continuation bytes; all
  // of these give 0.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

std::optional<char32_t> DecodeUtf8Sequence(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto lead = static_cast<uint8_t>(bytes[0]);
  const int length = Utf8SequenceLength(lead);
  // The view must hold exactly one sequence, so trailing bytes are refused as well as missing
  // ones.
  if (length == 0 || bytes.size() != static_cast<size_t>(length)) return std::nullopt;
  if (length == 1) return lead;

  // Both tables are indexed by sequence length; entries 0 and 1 are fillers, as those lengths have
  // returned already.
  static constexpr uint8_t kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t cp = lead & kLeadMask[length];
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
    if (!IsContinuation(byte)) return std::nullopt;
    // Each byte adds 6 bits: E2 82 A7 goes from 0x2 to 0x82 to 0x20A7.
    cp = (cp << 6) | (byte & 0x3F);
  }
  // The lead byte alone cannot rule out every bad value. E0 80 80 decodes to 0, below the 0x800 a
  // three-byte form must reach; ED A0 80 gives a surrogate and F4 90 80 80 gives 0x110000.
  if (cp < kSmallest[length] || !IsScalarValue(cp)) return std::nullopt;
  return cp;
}

std::string FromUtf8(std::string_view utf8Text, char replacement) {
  std::string out;
  size_t pos = 0;
  while (pos < utf8Text.size()) {
    const int length = Utf8SequenceLength(static_cast<uint8_t>(utf8Text[pos]));
    std::optional<char32_t> cp;
    // A sequence cut off by the end of the text is not decoded, so a final E2 82 costs two
    // replacements, one for each byte.
    if (length > 0 && pos + static_cast<size_t>(length) <= utf8Text.size()) {
      cp = DecodeUtf8Sequence(utf8Text.substr(pos, static_cast<size_t>(length)));
    }
    if (!cp) {
      // Resynchronise at the next byte so one bad byte costs one replacement.
      out.push_back(replacement);
      ++pos;
      continue;
    }
    pos += static_cast<size_t>(length);
    const std::optional<uint8_t> ch = UnicodeToCp437(*cp);
    // A valid character without a code page byte costs one replacement for its whole sequence, as
    // pos has already moved past it.
    out.push_back(ch ? static_cast<char>(*ch) : replacement);
  }
  return out;
}

}  // namespace tv
