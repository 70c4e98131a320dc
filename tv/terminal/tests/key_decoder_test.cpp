/*
 * Feeds terminal byte sequences to a KeyDecoder and compares the reports it hands back with the
 * expected key codes, characters, shift states and mouse states. The key cases form one table that
 * runs twice, fed whole and then byte by byte, so a sequence split between reads must decode the
 * same. The mouse cases are ordered steps through one decoder, because held buttons carry over
 * from report to report. The other tests centre on Flush, which settles input that an ESC began
 * and no later byte completed.
 */
#include "tv/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

struct KeyReport {
  KeyCode code;
  uint8_t ch;
  uint16_t shift;
  bool operator==(const KeyReport&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. The
// character goes through int because a uint8_t would be streamed as a raw character, possibly a
// control byte.
void PrintTo(const KeyReport& k, std::ostream* os) {
  *os << std::hex << "{code 0x" << k.code << ", char 0x" << int{k.ch} << ", shift 0x" << k.shift
      << "}";
}

// Calls Next until it returns nothing, so the decoder has no report left afterwards. A report of
// another kind fails the test but does not stop the loop.
std::vector<KeyReport> TakeKeys(KeyDecoder& decoder) {
  std::vector<KeyReport> keys;
  while (std::optional<TerminalInput> report = decoder.Next()) {
    EXPECT_EQ(report->kind, TerminalInput::Kind::Key);
    keys.push_back({report->keyCode, report->charCode, report->shiftState});
  }
  return keys;
}

struct KeyCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // A plain literal converts only up to its first zero byte, so a case with a NUL inside needs an
  // explicit length.
  std::string bytes;
  std::vector<KeyReport> keys;
};

constexpr uint16_t kNone = 0;
constexpr uint16_t kShift = kbLeftShift;
constexpr uint16_t kCtrl = kbCtrlShift;
constexpr uint16_t kAlt = kbAltShift;

// Builds the report of a key that carries no character, which is why the character is 0 even where
// the key code's low byte is not.
KeyReport Plain(KeyCode code, uint16_t shift = kNone) {
  return {code, 0, shift};
}

// A printable key's code has the scan code in its high byte and the character in its low byte:
// 0x1E61 is 0x1E with 'a' (0x61). The number after the semicolon in a sequence is one more than a
// sum of Shift 1, Alt 2 and Ctrl 4, so 7 in ctrlAltF2 means 6, Ctrl and Alt. Literals are split
// before a, 1, 9 and 0 because a hex escape would swallow those digits. The x ending many cases
// shows that decoding resumes right after dropped input.
const KeyCase kKeyCases[] = {
    // Printable characters with their US-layout scan codes.
    {"a", "a", {{0x1E61, 'a', kNone}}},
    {"capitalA", "A", {{0x1E41, 'A', kShift}}},
    {"digit", "1", {{0x0231, '1', kNone}}},
    {"space", " ", {{kbSpace, ' ', kNone}}},
    {"bang", "!", {{0x0221, '!', kShift}}},
    {"slash", "/", {{0x352F, '/', kNone}}},
    {"tilde", "~", {{0x297E, '~', kShift}}},
    // Control bytes.
    {"enter", "\r", {{kbEnter, 0x0D, kNone}}},
    {"tab", "\t", {{kbTab, 0x09, kNone}}},
    {"delIsBackspace", "\x7F", {{kbBack, 0x08, kNone}}},
    {"ctrlHIsBackspace", "\x08", {{kbBack, 0x08, kNone}}},
    {"ctrlA", "\x01", {{0x0001, 0x01, kCtrl}}},
    {"ctrlJ", "\x0A", {{0x000A, 0x0A, kCtrl}}},
    {"ctrlZ", "\x1A", {{0x001A, 0x1A, kCtrl}}},
    // Alt by an ESC prefix.
    {"altX", "\x1Bx", {Plain(kbAltX, kAlt)}},
    {"altA",
     "\x1B"
     "a",
     {Plain(kbAltA, kAlt)}},
    {"ss3CutByEscape",
     "\x1BO"
     "\x1B"
     "a",
     {Plain(kbAltA, kAlt)}},
    {"alt1",
     "\x1B"
     "1",
     {Plain(kbAlt1, kAlt)}},
    {"alt9",
     "\x1B"
     "9",
     {Plain(0x8000, kAlt)}},
    {"alt0",
     "\x1B"
     "0",
     {Plain(kbAlt0, kAlt)}},
    {"altMinus", "\x1B-", {Plain(kbAltMinus, kAlt)}},
    {"altSpace", "\x1B ", {Plain(kbAltSpace, kAlt)}},
    {"altBackspace", "\x1B\x7F", {Plain(0x0E00, kAlt)}},
    {"escEsc", "\x1B\x1B[A", {{kbEsc, 0x1B, kNone}, Plain(kbUp)}},
    {"escThenCtrl", "\x1B\x01", {{kbEsc, 0x1B, kNone}, {0x0001, 0x01, kCtrl}}},
    // Function keys in both forms, with and without modifiers.
    {"f1Ss3", "\x1BOP", {Plain(kbF1)}},
    {"f4Ss3", "\x1BOS", {Plain(kbF4)}},
    {"f1Tilde", "\x1B[11~", {Plain(kbF1)}},
    {"f5", "\x1B[15~", {Plain(kbF5)}},
    {"f6", "\x1B[17~", {Plain(kbF6)}},
    {"f10", "\x1B[21~", {Plain(kbF10)}},
    {"f11", "\x1B[23~", {Plain(kbF11)}},
    {"f12", "\x1B[24~", {Plain(kbF12)}},
    {"linuxF1", "\x1B[[A", {Plain(kbF1)}},
    {"shiftF1", "\x1B[1;2P", {Plain(kbShiftF1, kShift)}},
    {"ctrlF1", "\x1B[1;5P", {Plain(kbCtrlF1, kCtrl)}},
    {"altF1", "\x1B[1;3P", {Plain(kbAltF1, kAlt)}},
    {"altF4", "\x1B[1;3S", {Plain(kbAltF4, kAlt)}},
    {"shiftF3OldForm", "\x1BO2R", {Plain(kbShiftF3, kShift)}},
    {"shiftF10", "\x1B[21;2~", {Plain(kbShiftF10, kShift)}},
    {"ctrlF5", "\x1B[15;5~", {Plain(kbCtrlF5, kCtrl)}},
    {"altF6", "\x1B[17;3~", {Plain(kbAltF6, kAlt)}},
    {"shiftF11", "\x1B[23;2~", {Plain(kbShiftF11, kShift)}},
    {"ctrlF12", "\x1B[24;5~", {Plain(kbCtrlF12, kCtrl)}},
    {"altF12", "\x1B[24;3~", {Plain(kbAltF12, kAlt)}},
    {"ctrlAltF2", "\x1B[1;7Q", {Plain(kbAltF2, kCtrl | kAlt)}},
    // Cursor and editing keys.
    {"up", "\x1B[A", {Plain(kbUp)}},
    {"downSs3", "\x1BOB", {Plain(kbDown)}},
    {"right", "\x1B[C", {Plain(kbRight)}},
    {"left", "\x1B[D", {Plain(kbLeft)}},
    {"home", "\x1B[H", {Plain(kbHome)}},
    {"end", "\x1B[F", {Plain(kbEnd)}},
    {"homeTilde", "\x1B[1~", {Plain(kbHome)}},
    {"insert", "\x1B[2~", {Plain(kbIns)}},
    {"delete", "\x1B[3~", {Plain(kbDel)}},
    {"endTilde", "\x1B[4~", {Plain(kbEnd)}},
    {"pgUp", "\x1B[5~", {Plain(kbPgUp)}},
    {"pgDn", "\x1B[6~", {Plain(kbPgDn)}},
    {"home7", "\x1B[7~", {Plain(kbHome)}},
    {"end8", "\x1B[8~", {Plain(kbEnd)}},
    {"shiftUp", "\x1B[1;2A", {Plain(kbUp, kShift)}},
    {"shiftLeft", "\x1B[1;2D", {Plain(kbLeft, kShift)}},
    {"shiftEnd", "\x1B[1;2F", {Plain(kbEnd, kShift)}},
    {"shiftPgDn", "\x1B[6;2~", {Plain(kbPgDn, kShift)}},
    {"ctrlLeft", "\x1B[1;5D", {Plain(kbCtrlLeft, kCtrl)}},
    {"ctrlRight", "\x1B[1;5C", {Plain(kbCtrlRight, kCtrl)}},
    {"ctrlHome", "\x1B[1;5H", {Plain(kbCtrlHome, kCtrl)}},
    {"ctrlEnd", "\x1B[1;5F", {Plain(kbCtrlEnd, kCtrl)}},
    {"ctrlPgUp", "\x1B[5;5~", {Plain(kbCtrlPgUp, kCtrl)}},
    {"ctrlPgDn", "\x1B[6;5~", {Plain(kbCtrlPgDn, kCtrl)}},
    {"ctrlShiftLeft", "\x1B[1;6D", {Plain(kbCtrlLeft, kCtrl | kShift)}},
    {"ctrlUp", "\x1B[1;5A", {Plain(kbUp, kCtrl)}},
    {"shiftIns", "\x1B[2;2~", {Plain(kbShiftIns, kShift)}},
    {"ctrlIns", "\x1B[2;5~", {Plain(kbCtrlIns, kCtrl)}},
    {"shiftDel", "\x1B[3;2~", {Plain(kbShiftDel, kShift)}},
    {"ctrlDel", "\x1B[3;5~", {Plain(kbCtrlDel, kCtrl)}},
    {"shiftTab", "\x1B[Z", {Plain(kbShiftTab, kShift)}},
    {"altUp", "\x1B[1;3A", {Plain(kbUp, kAlt)}},
    {"altDel", "\x1B[3;3~", {Plain(kbDel, kAlt)}},
    {"keypadEnter", "\x1BOM", {{kbEnter, 0x0D, kNone}}},
    {"keypad1", "\x1BOq", {{0x0231, '1', kNone}}},
    // Several keys in one read.
    {"mixed",
     "ab\x1B[Ac",
     {{0x1E61, 'a', kNone}, {0x3062, 'b', kNone}, Plain(kbUp), {0x2E63, 'c', kNone}}},
    // Unknown sequences vanish whole.
    {"unknownTilde", "\x1B[99~x", {{0x2D78, 'x', kNone}}},
    {"deviceReply", "\x1B[?1;2cx", {{0x2D78, 'x', kNone}}},
    {"intermediate", "\x1B[2$~x", {{0x2D78, 'x', kNone}}},
    {"focusIn", "\x1B[Ix", {{0x2D78, 'x', kNone}}},
    {"unknownSs3", "\x1BOzx", {{0x2D78, 'x', kNone}}},
    {"sgrMouseTooShort", "\x1B[<0;1Mx", {{0x2D78, 'x', kNone}}},
    {"overlong", "\x1B[" + std::string(200, '1') + "~x", {{0x2D78, 'x', kNone}}},
    {"cutByControl", "\x1B[1\r", {{kbEnter, 0x0D, kNone}}},
    // UTF-8 text in code page 437.
    {"eAcute", "\xC3\xA9", {{0x0082, 0x82, kNone}}},
    {"boxCorner", "\xE2\x95\x94", {{0x00C9, 0xC9, kNone}}},
    {"house", "\xE2\x8C\x82", {{0x007F, 0x7F, kNone}}},
    {"noCp437Form", "\xE4\xB8\xADx", {{0x2D78, 'x', kNone}}},
    {"controlGlyphIsNoText", "\xE2\x98\xBAx", {{0x2D78, 'x', kNone}}},
    {"emoji", "\xF0\x9F\x98\x80x", {{0x2D78, 'x', kNone}}},
    {"badLead", "\xFFx", {{0x2D78, 'x', kNone}}},
    {"strayContinuation", "\x95x", {{0x2D78, 'x', kNone}}},
    {"cutCharacter", "\xE2\x95x", {{0x2D78, 'x', kNone}}},
    {"altNonAscii", "\x1B\xC3\xA9x", {{0x2D78, 'x', kNone}}},
};

// Has no state of its own; it ties the two tests below to the table, so each of them runs once per
// row.
class KeyDecoderTableTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyDecoderTableTest, WholeSequence) {
  KeyDecoder decoder;
  decoder.Feed(GetParam().bytes);
  EXPECT_EQ(TakeKeys(decoder), GetParam().keys);
  // Every row must end settled: a leftover ESC would mean that the decoder still waits for bytes
  // the case does not have.
  EXPECT_FALSE(decoder.HasPendingEscape());
}

TEST_P(KeyDecoderTableTest, OneByteAtATime) {
  KeyDecoder decoder;
  std::vector<KeyReport> keys;
  for (char byte : GetParam().bytes) {
    decoder.Feed(static_cast<uint8_t>(byte));
    // Reports are taken after each byte and kept in order. If the decoder gave up too early, for
    // example reporting kbEsc after the first byte of an arrow key, the extra entry would break
    // the comparison below.
    for (const KeyReport& key : TakeKeys(decoder)) keys.push_back(key);
  }
  EXPECT_EQ(keys, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Sequences, KeyDecoderTableTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                           return std::string(info.param.name);
                         });

// An ESC alone may be the Esc key, an Alt prefix or the start of a sequence. The decoder therefore
// only marks it pending, and Flush is the caller's word that nothing more is coming.
TEST(KeyDecoderTest, LoneEscapeWaitsForFlush) {
  KeyDecoder decoder;
  decoder.Feed("\x1B");
  EXPECT_TRUE(decoder.HasPendingEscape());
  EXPECT_FALSE(decoder.HasReports());
  decoder.Flush();
  EXPECT_FALSE(decoder.HasPendingEscape());
  EXPECT_EQ(TakeKeys(decoder), (std::vector<KeyReport>{{kbEsc, 0x1B, kNone}}));
}

// Two bytes that can also be an Alt key become that key on Flush, with Shift added for the capital
// O. Longer beginnings have no such reading and yield nothing.
TEST(KeyDecoderTest, FlushSettlesWhatAnEscapeBegan) {
  struct Case {
    std::string bytes;
    std::vector<KeyReport> keys;
  };
  const Case cases[] = {
      {"\x1BO", {Plain(kbAltO, kAlt | kShift)}},  // Alt+Shift+O
      {"\x1B[", {Plain(0x1A00, kAlt)}},           // Alt+[
      {"\x1B[1;", {}},                            // a cut-off sequence is dropped
      {"\x1B[<0;3", {}},
      {"\x1B[M!", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    decoder.Feed(c.bytes);
    decoder.Flush();
    // Shows that Flush left no state behind. If the unfinished "1;" sequence were still open, this
    // x would be taken as part of it and no key would come out.
    decoder.Feed("x");
    std::vector<KeyReport> expected = c.keys;
    expected.push_back({0x2D78, 'x', kNone});
    EXPECT_EQ(TakeKeys(decoder), expected) << testing::PrintToString(c.bytes);
  }
}

// The three bytes are one UTF-8 character, the box corner 0xC9 in code page 437. No ESC began it,
// so Flush must leave the first two bytes in place for the third to complete.
TEST(KeyDecoderTest, FlushKeepsASplitCharacterWaiting) {
  KeyDecoder decoder;
  decoder.Feed("\xE2\x95");
  EXPECT_FALSE(decoder.HasPendingEscape());
  decoder.Flush();
  decoder.Feed("\x94");
  EXPECT_EQ(TakeKeys(decoder), (std::vector<KeyReport>{{0x00C9, 0xC9, kNone}}));
}

// The expected report after one sequence. Positions count from 0, and buttons is the whole set
// held afterwards, not just the button that changed.
struct MouseStep {
  std::string bytes;
  int x, y;
  uint8_t buttons;
  int wheel;
  uint16_t shift;
};

// Builds an X10 report, whose three values travel as single bytes offset by 32, with positions
// also counted from 1. X10(0, 9, 4) appends the bytes 32, 42 and 37.
std::string X10(int code, int x, int y) {
  return std::string("\x1B[M") + static_cast<char>(code + 32) + static_cast<char>(x + 33) +
         static_cast<char>(y + 33);
}

// One decoder serves the whole list, so a step's result depends on the steps before it and the
// order must be kept.
void ExpectMouseSteps(const std::vector<MouseStep>& steps, bool byteByByte) {
  KeyDecoder decoder;
  for (const MouseStep& step : steps) {
    if (byteByByte) {
      for (char byte : step.bytes) decoder.Feed(static_cast<uint8_t>(byte));
    } else {
      decoder.Feed(step.bytes);
    }
    const std::optional<TerminalInput> report = decoder.Next();
    // Stops this function before an empty report is dereferenced; the caller goes on to its next
    // call.
    ASSERT_TRUE(report.has_value()) << testing::PrintToString(step.bytes);
    EXPECT_EQ(report->kind, TerminalInput::Kind::Mouse);
    EXPECT_EQ(report->x, step.x);
    EXPECT_EQ(report->y, step.y);
    EXPECT_EQ(report->buttons, step.buttons) << testing::PrintToString(step.bytes);
    EXPECT_EQ(report->wheel, step.wheel);
    EXPECT_EQ(report->shiftState, step.shift);
    // Each step must yield exactly one report; a second one would otherwise be mistaken for the
    // next step's.
    EXPECT_FALSE(decoder.HasReports());
  }
}

// Positions in the bytes count from 1, so 10;5 is expected as 9, 4. A final M presses and a final
// m releases just the named button: right, then middle, gives both, and releasing right leaves
// middle. Added to the button number, 4 is Shift, 8 Alt, 16 Ctrl and 32 motion. The last step, 35,
// is motion naming no button, so the left button pressed in the step before stays held.
const std::vector<MouseStep> kSgrSteps = {
    {"\x1B[<0;10;5M", 9, 4, mbLeftButton, 0, kNone},    // press
    {"\x1B[<32;12;6M", 11, 5, mbLeftButton, 0, kNone},  // drag
    {"\x1B[<0;12;6m", 11, 5, 0, 0, kNone},              // release
    {"\x1B[<2;1;1M", 0, 0, mbRightButton, 0, kNone},
    {"\x1B[<1;1;1M", 0, 0, mbRightButton | mbMiddleButton, 0, kNone},
    {"\x1B[<2;1;1m", 0, 0, mbMiddleButton, 0, kNone},
    {"\x1B[<1;1;1m", 0, 0, 0, 0, kNone},
    {"\x1B[<64;3;4M", 2, 3, 0, -1, kNone},  // wheel up
    {"\x1B[<65;3;4M", 2, 3, 0, 1, kNone},   // wheel down
    {"\x1B[<16;1;2M", 0, 1, mbLeftButton, 0, kCtrl},
    {"\x1B[<4;300;100m", 299, 99, 0, 0, kShift},
    {"\x1B[<8;2;2M", 1, 1, mbLeftButton, 0, kAlt},
    {"\x1B[<35;7;7M", 6, 6, mbLeftButton, 0, kNone},  // motion, no button named
};

// Code 3 releases whatever is held. In the raw case the space is code 0, the left button, and each
// ESC is 27, giving 27 - 33 = -6, which must come out as 0. The last step sends position bytes 233
// and 133, which must be taken as numbers and not as UTF-8 text.
const std::vector<MouseStep> kX10Steps = {
    {X10(0, 9, 4), 9, 4, mbLeftButton, 0, kNone},
    {X10(32, 10, 4), 10, 4, mbLeftButton, 0, kNone},
    {X10(3, 10, 4), 10, 4, 0, 0, kNone},  // release: which button is not said
    {X10(2, 0, 0), 0, 0, mbRightButton, 0, kNone},
    {X10(3, 0, 0), 0, 0, 0, 0, kNone},
    {X10(65, 5, 5), 5, 5, 0, 1, kNone},
    {"\x1B[M \x1B\x1B", 0, 0, mbLeftButton, 0, kNone},  // raw bytes, even ESC
    {X10(3, 200, 100), 200, 100, 0, 0, kNone},
};

TEST(KeyDecoderTest, SgrMousePressDragReleaseAndWheel) {
  ExpectMouseSteps(kSgrSteps, false);
  // A fresh decoder starts with no buttons held, so the second pass expects the same steps.
  ExpectMouseSteps(kSgrSteps, true);
}

TEST(KeyDecoderTest, X10MouseReports) {
  ExpectMouseSteps(kX10Steps, false);
  ExpectMouseSteps(kX10Steps, true);
}

}  // namespace
}  // namespace tv
