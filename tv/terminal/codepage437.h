// Code page 437, the PC's character set: its 256 glyphs as Unicode, the reverse lookup for
// typed text, and the UTF-8 encoding the real terminal speaks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// The glyph a code page 437 byte shows on a PC screen. The control range shows its graphic
// forms (0x01 is U+263A); 0x00 shows as a blank.
char32_t Cp437ToUnicode(uint8_t ch);

// The code page 437 byte that shows `codePoint`, none when the character has no form there.
std::optional<uint8_t> UnicodeToCp437(char32_t codePoint);

// Appends the UTF-8 form of `codePoint`; anything that is not a Unicode scalar value is
// written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// The UTF-8 form of a code page 437 character or text, glyph by glyph.
std::string ToUtf8(uint8_t cp437Char);
std::string ToUtf8(std::string_view cp437Text);

// The number of bytes a UTF-8 sequence starting with `lead` has (1 to 4), 0 when `lead`
// cannot start one (a continuation byte, or one of 0xC0, 0xC1, 0xF5..0xFF).
int Utf8SequenceLength(uint8_t lead);

// Decodes one complete UTF-8 sequence of Utf8SequenceLength(bytes[0]) bytes. None for an
// ill-formed sequence: wrong continuation bytes, an over-long form, a surrogate or a value
// past U+10FFFF.
std::optional<char32_t> DecodeUtf8Sequence(std::string_view bytes);

// UTF-8 text to code page 437; ill-formed bytes and characters without a code page 437 form
// become `replacement`.
std::string FromUtf8(std::string_view utf8Text, char replacement = '?');

}  // namespace tv
