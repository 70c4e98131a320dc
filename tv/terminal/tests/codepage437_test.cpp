/*
 * Checks the conversions between code page 437 bytes, Unicode characters and UTF-8 text in both
 * directions. The single-character mappings are tested by round trip and against known glyphs, and
 * the UTF-8 encoder, decoder and whole-text functions follow. Refusals are tested along with
 * successes: a character with no byte, a malformed sequence, a value that is no character.
 */
#include "tv/terminal/codepage437.h"

#include <gtest/gtest.h>

#include <set>

namespace tv {
namespace {

TEST(Codepage437Test, EveryByteButNulRoundTrips) {
  // insert's second is false for a glyph already seen, so no two bytes from 1 to 255 may share
  // one. Byte 0 is left out because it gives the same blank as 0x20 and could not come back as
  // itself.
  std::set<char32_t> seen;
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(byte));
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph shared by byte " << byte;
    EXPECT_EQ(UnicodeToCp437(glyph), std::optional<uint8_t>(static_cast<uint8_t>(byte)))
        << "byte " << byte;
  }
  // NUL shows as a blank; a typed blank is the space.
  EXPECT_EQ(Cp437ToUnicode(0x00), U' ');
  EXPECT_EQ(UnicodeToCp437(U' '), std::optional<uint8_t>(0x20));
}

// The round trip would still pass if two glyphs were swapped in both directions; these fixed pairs
// pin the actual assignment.
TEST(Codepage437Test, NamedGlyphs) {
  struct Case {
    uint8_t byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0x01, U'\u263A'}, {0x10, U'\u25BA'}, {0x11, U'\u25C4'}, {0x12, U'\u2195'}, {0x18, U'\u2191'},
      {0x19, U'\u2193'}, {0x1A, U'\u2192'}, {0x1B, U'\u2190'}, {0x1E, U'\u25B2'}, {0x1F, U'\u25BC'},
      {0x7F, U'\u2302'}, {0x41, U'A'},      {0x7E, U'~'},      {0x80, U'\u00C7'}, {0x82, U'\u00E9'},
      {0x9E, U'\u20A7'}, {0xB0, U'\u2591'}, {0xB1, U'\u2592'}, {0xB2, U'\u2593'}, {0xB3, U'\u2502'},
      {0xBA, U'\u2551'}, {0xBB, U'\u2557'}, {0xC4, U'\u2500'}, {0xC5, U'\u253C'}, {0xC9, U'\u2554'},
      {0xCD, U'\u2550'}, {0xD9, U'\u2518'}, {0xDA, U'\u250C'}, {0xDB, U'\u2588'}, {0xDC, U'\u2584'},
      {0xDD, U'\u258C'}, {0xDE, U'\u2590'}, {0xDF, U'\u2580'}, {0xE1, U'\u00DF'}, {0xF9, U'\u2219'},
      {0xFA, U'\u00B7'}, {0xFB, U'\u221A'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << "byte " << int{c.byte};
  }
}

// Zero is refused although byte 0 has a glyph: that glyph is the space, which maps back to 0x20.
TEST(Codepage437Test, CharactersWithoutAFormAreRefused) {
  for (char32_t cp : {U'\u4E2D', U'\u20AC', U'\u00C0', char32_t{0}, char32_t{0x1F600}}) {
    EXPECT_EQ(UnicodeToCp437(cp), std::nullopt) << std::hex << uint32_t{cp};
  }
}

TEST(Codepage437Test, Utf8EncodingOfEveryLength) {
  struct Case {
    char32_t cp;
    std::string utf8;
  };
  const Case cases[] = {
      {U'A', "A"},
      {U'\u00E9', "\xC3\xA9"},
      {U'\u2554', "\xE2\x95\x94"},
      {char32_t{0x1F600}, "\xF0\x9F\x98\x80"},
      {char32_t{0xD800}, "\xEF\xBF\xBD"},    // a surrogate is no character
      {char32_t{0x110000}, "\xEF\xBF\xBD"},  // past the last code point
  };
  for (const Case& c : cases) {
    std::string out;
    AppendUtf8(out, c.cp);
    EXPECT_EQ(out, c.utf8) << std::hex << uint32_t{c.cp};
  }
}

TEST(Codepage437Test, Cp437TextToUtf8) {
  EXPECT_EQ(ToUtf8(std::string_view("\xC9\xCD\xBB A\x01")), "╔═╗ A☺");
  EXPECT_EQ(ToUtf8(uint8_t{0xB0}), "░");
  // The explicit length keeps the NUL in the view; from the bare literal the view would be empty.
  EXPECT_EQ(ToUtf8(std::string_view("\0", 1)), " ");
}

TEST(Codepage437Test, DecodesOnlyWellFormedSequences) {
  struct Case {
    std::string bytes;
    std::optional<char32_t> cp;
  };
  const Case cases[] = {
      {"a", U'a'},
      {"\xC3\xA9", U'\u00E9'},
      {"\xE2\x95\x94", U'\u2554'},
      {"\xF0\x9F\x98\x80", char32_t{0x1F600}},
      {"\xC0\x80", std::nullopt},          // impossible lead
      {"\xE0\x80\xAF", std::nullopt},      // over-long
      {"\xED\xA0\x80", std::nullopt},      // surrogate
      {"\xF4\x90\x80\x80", std::nullopt},  // past U+10FFFF
      {"\xE2\x41\x94", std::nullopt},      // not a continuation byte
      {"\xE2\x95", std::nullopt},          // cut short
      {"\x95", std::nullopt},              // continuation alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUtf8Sequence(c.bytes), c.cp) << testing::PrintToString(c.bytes);
  }
}

TEST(Codepage437Test, Utf8TextToCp437ReplacesWhatItCannotShow) {
  EXPECT_EQ(FromUtf8("A╔é░"), "A\xC9\x82\xB0");
  EXPECT_EQ(FromUtf8("x中y"), "x?y");
  // The literal is split because "\xFFb" would be read as one longer hex escape.
  EXPECT_EQ(FromUtf8("a\xFF"
                     "b",
                     '#'),
            "a#b");
  EXPECT_EQ(FromUtf8("\xE2\x95"), "??");  // a cut-off character at the end
}

}  // namespace
}  // namespace tv
