/*
 * Works as a state machine that takes one byte at a time: plain bytes become reports at once,
 * while an ESC or a UTF-8 lead byte switches to a state that gathers the rest. A finished sequence
 * is parsed and dispatched to helpers that pick the PC code and end in Key or MouseReport, which
 * append to the queue that Next drains. The sequence buffer is shared by escape sequences, X10
 * mouse bytes and UTF-8 characters, so it must be empty whenever one of them begins. Only Flush
 * can settle an ESC that nothing follows.
 */
#include "tv/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "tv/terminal/codepage437.h"

namespace tv {

namespace {

// Where each ASCII character sits on the US keyboard: its scan code and whether it needs Shift.
struct AsciiKey {
  uint8_t scan = 0;
  bool shifted = false;
};

// Neighbouring keys have consecutive scan codes, so the position in a row gives the code: 'e' is
// at index 2 of the second row, 0x10 + 2 = 0x12. The plain and shifted strings must stay equally
// long and aligned. Characters not listed keep scan code 0.
constexpr std::array<AsciiKey, 128> kAsciiKeys = [] {
  struct Row {
    std::string_view plain;
    std::string_view shifted;
    uint8_t firstScan;
  };
  constexpr Row rows[] = {
      {"1234567890-=", "!@#$%^&*()_+", 0x02},
      {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
      {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
      {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
  };
  std::array<AsciiKey, 128> keys{};
  for (const Row& row : rows) {
    for (size_t i = 0; i < row.plain.size(); ++i) {
      const auto scan = static_cast<uint8_t>(row.firstScan + i);
      keys[static_cast<size_t>(row.plain[i])] = {scan, false};
      keys[static_cast<size_t>(row.shifted[i])] = {scan, true};
    }
  }
  keys[' '] = {0x39, false};
  return keys;
}();

// Scan codes of F1..F12 alone and with Shift, Ctrl and Alt.
struct FunctionKeyScans {
  uint8_t plain, shift, ctrl, alt;
};

// F1 to F10 are consecutive in each block, so Shift+F5 is 0x54 + 4 = 0x58. F11 and F12 have codes
// outside those blocks and are set by hand.
constexpr std::array<FunctionKeyScans, 12> kFunctionKeys = [] {
  std::array<FunctionKeyScans, 12> keys{};
  for (uint8_t i = 0; i < 10; ++i) {
    keys[i] = {static_cast<uint8_t>(0x3B + i), static_cast<uint8_t>(0x54 + i),
               static_cast<uint8_t>(0x5E + i), static_cast<uint8_t>(0x68 + i)};
  }
  keys[10] = {0x85, 0x87, 0x89, 0x8B};
  keys[11] = {0x86, 0x88, 0x8A, 0x8C};
  return keys;
}();

// The cursor and editing keys. A key without its own Ctrl or Shift code keeps its plain code
// and reports the modifier in the shift state only.
enum EditKey { kUp, kDown, kRight, kLeft, kHome, kEnd, kPgUp, kPgDn, kIns, kDel };

struct EditKeyCodes {
  KeyCode plain, ctrl, shift;
};

// Indexed by EditKey, so the rows must keep the order of that enum. kbNoKey marks a missing Ctrl
// or Shift code.
constexpr EditKeyCodes kEditKeys[] = {
    {kbUp, kbNoKey, kbNoKey},       {kbDown, kbNoKey, kbNoKey},    {kbRight, kbCtrlRight, kbNoKey},
    {kbLeft, kbCtrlLeft, kbNoKey},  {kbHome, kbCtrlHome, kbNoKey}, {kbEnd, kbCtrlEnd, kbNoKey},
    {kbPgUp, kbCtrlPgUp, kbNoKey},  {kbPgDn, kbCtrlPgDn, kbNoKey}, {kbIns, kbCtrlIns, kbShiftIns},
    {kbDel, kbCtrlDel, kbShiftDel},
};

// Control bytes that are keys of their own rather than Ctrl+letter.
constexpr KeyCode kCtrlSpace = 0x0300;
constexpr KeyCode kAltBack = 0x0E00;
constexpr KeyCode kAltEnter = 0x1C00;
constexpr KeyCode kAltTab = 0xA500;

constexpr uint8_t kEsc = 0x1B;
// Bounds what an endless run of parameter bytes can store. A longer sequence is still consumed up
// to its final byte, then dropped without a report.
constexpr size_t kMaxSequence = 32;
// Clamping after each digit also keeps the next multiplication by ten well inside an int.
constexpr int kMaxParameter = 0xFFFF;

// The xterm modifier parameter: 1 + Shift(1) + Alt(2) + Ctrl(4) (+ Meta(8), taken as Alt).
uint16_t ShiftStateOf(int modifier) {
  // An omitted, 0 or 1 parameter means no modifier. For 6 the bits are 5, which gives Shift and
  // Ctrl.
  if (modifier < 2) return 0;
  const int bits = modifier - 1;
  uint16_t state = 0;
  if (bits & 1) state |= kbLeftShift;
  if (bits & (2 | 8)) state |= kbAltShift;
  if (bits & 4) state |= kbCtrlShift;
  return state;
}

// The numeric parameters of a sequence; -1 stands for an omitted one.
struct Parameters {
  char marker = 0;  // a private marker such as '<' or '?'
  bool intermediate = false;
  std::vector<int> values;

  // A value that was left empty and one past the end both give the fallback.
  int At(size_t i, int fallback) const {
    return i < values.size() && values[i] >= 0 ? values[i] : fallback;
  }
};

// "1;5" gives the values 1 and 5, ";5" gives -1 and 5, and empty text gives no values at all.
// DispatchSs3 relies on that last case to tell that no modifier was sent.
Parameters ParseParameters(std::string_view text) {
  Parameters p;
  if (!text.empty() && text.front() >= '<' && text.front() <= '?') {
    p.marker = text.front();
    text.remove_prefix(1);
  }
  if (text.empty()) return p;
  p.values.push_back(-1);
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      int& v = p.values.back();
      v = std::min(kMaxParameter, (v < 0 ? 0 : v * 10) + (c - '0'));
    } else if (c == ';' || c == ':') {
      // A colon separates like a semicolon, so "1;5:1" reads as 1, 5, 1 and the modifier is still
      // the second value.
      p.values.push_back(-1);
    } else if (c >= 0x20 && c <= 0x2F) {
      p.intermediate = true;
    } else {
      p.marker = c;  // a marker after the start: nothing we know
    }
  }
  return p;
}

std::optional<int> EditKeyOfFinal(uint8_t final) {
  switch (final) {
    case 'A':
      return kUp;
    case 'B':
      return kDown;
    case 'C':
      return kRight;
    case 'D':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    default:
      return std::nullopt;
  }
}

// ESC [ n ~ : the editing keys and F1..F12 by number.
struct TildeKey {
  int number;
  bool function;
  // An index into kFunctionKeys when `function` is set, otherwise an EditKey.
  int index;
};

// The numbers have gaps, such as 16 and 22. A number not listed here produces no report.
constexpr TildeKey kTildeKeys[] = {
    {1, false, kHome}, {2, false, kIns},  {3, false, kDel}, {4, false, kEnd}, {5, false, kPgUp},
    {6, false, kPgDn}, {7, false, kHome}, {8, false, kEnd}, {11, true, 0},    {12, true, 1},
    {13, true, 2},     {14, true, 3},     {15, true, 4},    {17, true, 5},    {18, true, 6},
    {19, true, 7},     {20, true, 8},     {21, true, 9},    {23, true, 10},   {24, true, 11},
};

// The keypad in application mode, ESC O followed by a letter.
constexpr std::string_view kKeypadFinals = "jklmnopqrstuvwxyX";
// Pairs with kKeypadFinals by position: 'p' is at index 6 and stands for '0'.
constexpr std::string_view kKeypadChars = "*+,-./0123456789=";

bool IsContinuation(uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
  for (char c : bytes) Feed(static_cast<uint8_t>(c));
}

void KeyDecoder::Feed(uint8_t byte) {
  switch (state_) {
    case State::Ground:
      Ground(byte);
      break;
    case State::Escape:
      Escape(byte);
      break;
    case State::Csi:
    case State::Ss3:
      SequenceByte(byte);
      break;
    case State::LinuxFunction:
      // One byte ends this state whatever it is: ESC [ [ A to E are F1 to F5, other printable
      // bytes are swallowed, and the rest are read again as new input.
      state_ = State::Ground;
      if (byte >= 'A' && byte <= 'E') {
        Key(static_cast<KeyCode>(kFunctionKeys[byte - 'A'].plain << 8), 0, 0);
      } else if (byte < 0x20 || byte >= 0x7F) {
        Restart(byte);
      }
      break;
    case State::X10Mouse:
      X10Byte(byte);
      break;
    case State::Utf8:
      Utf8Byte(byte);
      break;
  }
}

void KeyDecoder::Flush() {
  // A character split across reads is not a timed-out escape: it keeps waiting.
  if (!HasPendingEscape()) return;
  const State was = state_;
  // Taken before the buffer is cleared, because only an introducer with nothing after it can have
  // been typed as Alt+O or Alt+[. After ESC [ 1 the user did not type a key, so nothing is
  // reported.
  const bool bare = sequence_.empty() && !sequenceTooLong_;
  state_ = State::Ground;
  sequence_.clear();
  sequenceTooLong_ = false;
  if (was == State::Escape) {
    Key(kbEsc, kEsc, 0);
  } else if (was == State::Ss3 && bare) {
    AltCharacter('O');
  } else if (was == State::Csi && bare) {
    AltCharacter('[');
  }
}

std::optional<TerminalInput> KeyDecoder::Next() {
  if (reports_.empty()) return std::nullopt;
  TerminalInput report = reports_.front();
  reports_.pop_front();
  return report;
}

void KeyDecoder::Ground(uint8_t byte) {
  switch (byte) {
    case kEsc:
      state_ = State::Escape;
      return;
    case 0x0D:
      Key(kbEnter, 0x0D, 0);
      return;
    case 0x09:
      Key(kbTab, 0x09, 0);
      return;
    case 0x08:
    // Terminals differ in which of the two bytes Backspace sends, so both give the same key and
    // Ctrl+H cannot be told from it.
    case 0x7F:
      Key(kbBack, 0x08, 0);
      return;
    case 0x00:
      Key(kCtrlSpace, 0, kbCtrlShift);
      return;
    case 0x1C:
      // For these four control bytes the high byte is the scan code of the key that makes them
      // with Ctrl, here 0x2B for the backslash; the low byte is the control character itself.
      Key(0x2B1C, byte, kbCtrlShift);
      return;
    case 0x1D:
      Key(0x1B1D, byte, kbCtrlShift);
      return;
    case 0x1E:
      Key(0x071E, byte, kbCtrlShift);
      return;
    case 0x1F:
      Key(0x0C1F, byte, kbCtrlShift);
      return;
    default:
      break;
  }
  if (byte < 0x20) {
    // Ctrl+letter has no scan code: byte 0x03 becomes 0x0003, equal to CtrlKey('C'). A line feed
    // arrives here too and is Ctrl+J, not Enter.
    Key(byte, byte, kbCtrlShift);
  } else if (byte < 0x7F) {
    // Text bytes carry no modifiers, so Shift is inferred from the character: 'A' reports it, 'a'
    // does not.
    Printable(byte, kAsciiKeys[byte].shifted ? kbLeftShift : 0);
  } else if (Utf8SequenceLength(byte) > 1) {
    // The lead byte is kept because Utf8Byte reads the sequence's length from it.
    sequence_.assign(1, static_cast<char>(byte));
    state_ = State::Utf8;
  } else {
    altPrefix_ = false;  // a stray continuation byte or an impossible lead: nothing typed
  }
}

void KeyDecoder::Escape(uint8_t byte) {
  // Branches that do not name another state finish the sequence with this byte, so Ground is set
  // first.
  state_ = State::Ground;
  sequence_.clear();
  sequenceTooLong_ = false;
  if (byte == '[') {
    state_ = State::Csi;
  } else if (byte == 'O') {
    state_ = State::Ss3;
  } else if (byte == kEsc) {
    // The first ESC was the Esc key and the second may begin a sequence: ESC ESC [ A gives Esc,
    // then Up.
    Key(kbEsc, kEsc, 0);
    state_ = State::Escape;
  } else if (byte >= 0x20 && byte < 0x7F) {
    AltCharacter(byte);
  } else if (byte == 0x7F || byte == 0x08) {
    Key(kAltBack, 0, kbAltShift);
  } else if (byte == 0x0D) {
    Key(kAltEnter, 0, kbAltShift);
  } else if (byte == 0x09) {
    Key(kAltTab, 0, kbAltShift);
  } else if (byte >= 0x80) {
    // Must be set before Ground, which either starts a UTF-8 character that carries the mark or
    // clears it for a stray byte.
    altPrefix_ = true;
    Ground(byte);
  } else {
    // ESC followed by another control byte is two keys, such as Esc and then Ctrl+C.
    Key(kbEsc, kEsc, 0);
    Ground(byte);
  }
}

void KeyDecoder::SequenceByte(uint8_t byte) {
  if (byte < 0x20 || byte >= 0x7F) {
    // Not part of any sequence: the sequence was cut off and this byte is new input.
    Restart(byte);
    return;
  }
  // '[' and 'M' are special only directly after ESC [. Once parameters have come, 'M' is an
  // ordinary final byte, as in an SGR mouse press.
  if (state_ == State::Csi && sequence_.empty() && !sequenceTooLong_) {
    if (byte == '[') {
      state_ = State::LinuxFunction;
      return;
    }
    if (byte == 'M') {
      state_ = State::X10Mouse;
      return;
    }
  }
  // Bytes below 0x40 are parameters and intermediates; 0x40 to 0x7E end the sequence.
  if (byte < 0x40) {
    if (sequence_.size() < kMaxSequence) {
      sequence_.push_back(static_cast<char>(byte));
    } else {
      sequenceTooLong_ = true;
    }
    return;
  }
  const State kind = state_;
  const bool tooLong = sequenceTooLong_;
  state_ = State::Ground;
  if (!tooLong) {
    if (kind == State::Csi) {
      DispatchCsi(byte);
    } else {
      DispatchSs3(byte);
    }
  }
  // Cleared only after the dispatch, since the dispatchers parse this buffer.
  sequence_.clear();
  sequenceTooLong_ = false;
}

void KeyDecoder::Utf8Byte(uint8_t byte) {
  if (!IsContinuation(byte)) {
    altPrefix_ = false;
    Restart(byte);
    return;
  }
  // For C3 A9 the lead byte announces two bytes, so the second completes the character.
  sequence_.push_back(static_cast<char>(byte));
  const auto length = static_cast<size_t>(Utf8SequenceLength(static_cast<uint8_t>(sequence_[0])));
  if (sequence_.size() < length) return;

  const std::optional<char32_t> codePoint = DecodeUtf8Sequence(sequence_);
  const bool withAlt = altPrefix_;
  state_ = State::Ground;
  sequence_.clear();
  altPrefix_ = false;
  // Malformed characters give nothing, and neither do those typed with Alt.
  if (!codePoint || withAlt) return;
  const std::optional<uint8_t> ch = UnicodeToCp437(*codePoint);
  // The control-range glyphs are refused as typed text: their codes are the Ctrl keys'.
  if (!ch || *ch < 0x20) return;
  // Such a character has no scan code on the US keyboard, so the high byte stays 0.
  Key(*ch, *ch, 0);
}

void KeyDecoder::X10Byte(uint8_t byte) {
  // Every byte value is accepted as data, even ESC, because the three bytes are button, column and
  // row in raw form.
  sequence_.push_back(static_cast<char>(byte));
  if (sequence_.size() < 3) return;
  state_ = State::Ground;
  DispatchX10Mouse();
  sequence_.clear();
}

void KeyDecoder::DispatchCsi(uint8_t final) {
  const Parameters p = ParseParameters(sequence_);
  if (p.marker == '<' && !p.intermediate && (final == 'M' || final == 'm')) {
    if (p.values.size() >= 3) {
      // Positions count from 1 on the wire and from 0 in the report: ESC [ < 0 ; 10 ; 5 M is a
      // left press at (9, 4).
      MouseReport(p.At(0, 0), p.At(1, 1) - 1, p.At(2, 1) - 1, final == 'm');
    }
    return;
  }
  if (p.marker != 0 || p.intermediate) return;

  // The modifier is the second value: ESC [ 1 ; 5 C has 5, which is Ctrl, and becomes kbCtrlRight.
  const uint16_t shift = ShiftStateOf(p.At(1, 1));
  if (const std::optional<int> edit = EditKeyOfFinal(final)) {
    EditKeyReport(*edit, shift);
  } else if (final >= 'P' && final <= 'S') {
    FunctionKeyReport(final - 'P', shift);
  } else if (final == 'Z') {
    // The sequence itself means Shift+Tab, so Shift is added even when no modifier was sent.
    Key(kbShiftTab, 0, shift | kbLeftShift);
  } else if (final == '~') {
    const int number = p.At(0, -1);
    for (const TildeKey& key : kTildeKeys) {
      if (key.number != number) continue;
      if (key.function) {
        FunctionKeyReport(key.index, shift);
      } else {
        EditKeyReport(key.index, shift);
      }
      return;
    }
  }
}

void KeyDecoder::DispatchSs3(uint8_t final) {
  const Parameters p = ParseParameters(sequence_);
  if (p.marker != 0 || p.intermediate) return;
  // Older terminals put the modifier alone (ESC O 5 P), newer ones after a 1 (ESC O 1 ; 5 P).
  const uint16_t shift = ShiftStateOf(p.values.empty() ? 1 : p.At(p.values.size() - 1, 1));
  if (const std::optional<int> edit = EditKeyOfFinal(final)) {
    EditKeyReport(*edit, shift);
  } else if (final >= 'P' && final <= 'S') {
    FunctionKeyReport(final - 'P', shift);
  } else if (final == 'M') {
    Key(kbEnter, 0x0D, shift);
  } else if (const size_t at = kKeypadFinals.find(static_cast<char>(final));
             at != std::string_view::npos) {
    // Keypad keys report the scan code of the same character in the main block: 'p' becomes '0',
    // code 0x0B30.
    Printable(static_cast<uint8_t>(kKeypadChars[at]), shift);
  }
}

void KeyDecoder::DispatchX10Mouse() {
  // Each byte is its value plus 32; positions count from 1.
  auto value = [this](size_t i) { return static_cast<uint8_t>(sequence_[i]) - 32; };
  MouseReport(std::max(0, value(0)), value(1) - 1, value(2) - 1, false);
}

// The low two bits of the code name the button, 4, 8 and 16 are modifiers, 32 marks motion and 64
// the wheel. Buttons held are remembered between calls, as one event names at most one of them.
void KeyDecoder::MouseReport(int code, int x, int y, bool released) {
  TerminalInput report;
  report.kind = TerminalInput::Kind::Mouse;
  report.x = std::max(0, x);
  report.y = std::max(0, y);
  if (code & 4) report.shiftState |= kbLeftShift;
  if (code & 8) report.shiftState |= kbAltShift;
  if (code & 16) report.shiftState |= kbCtrlShift;

  // The last entry covers all three buttons and is used only by the release branch; the motion and
  // press branches exclude button 3.
  static constexpr uint8_t kButtonOf[] = {mbLeftButton, mbMiddleButton, mbRightButton,
                                          mbLeftButton | mbMiddleButton | mbRightButton};
  const int button = code & 3;
  // Tested first, so that a wheel step never changes the buttons held: 65 is 64 + 1, one step
  // down.
  if (code & 64) {
    // The wheel: 0 up, 1 down; 2 and 3 (sideways) have no meaning here.
    if (released || button > 1) return;
    report.wheel = button == 0 ? -1 : 1;
  } else if (code & 32) {
    // Motion; a button it names is down even if its press was lost.
    if (button != 3) buttons_ |= kButtonOf[button];
  } else if (released || button == 3) {
    // X10 releases (button 3) do not say which button: all are up.
    buttons_ &= static_cast<uint8_t>(~kButtonOf[button]);
  } else {
    buttons_ |= kButtonOf[button];
  }
  // Copied after the update, so a press report already includes its button and a release report no
  // longer does.
  report.buttons = buttons_;
  reports_.push_back(report);
}

void KeyDecoder::EditKeyReport(int index, uint16_t shift) {
  const EditKeyCodes& codes = kEditKeys[index];
  KeyCode code = codes.plain;
  // Ctrl wins over Shift: Ctrl+Shift+Ins gives kbCtrlIns, with both modifiers still in the shift
  // state. Alt never changes the code.
  if ((shift & kbCtrlShift) && codes.ctrl != kbNoKey) {
    code = codes.ctrl;
  } else if ((shift & kbShift) && codes.shift != kbNoKey) {
    code = codes.shift;
  }
  Key(code, 0, shift);
}

void KeyDecoder::FunctionKeyReport(int index, uint16_t shift) {
  const FunctionKeyScans& scans = kFunctionKeys[static_cast<size_t>(index)];
  uint8_t scan = scans.plain;
  // Alt wins over Ctrl, and Ctrl over Shift, since a code can express only one: Ctrl+Shift+F3 is
  // 0x6000.
  if (shift & kbAltShift) {
    scan = scans.alt;
  } else if (shift & kbCtrlShift) {
    scan = scans.ctrl;
  } else if (shift & kbShift) {
    scan = scans.shift;
  }
  Key(static_cast<KeyCode>(scan << 8), 0, shift);
}

void KeyDecoder::Printable(uint8_t ch, uint16_t shiftState) {
  // The character must be below 128 to index the table. 'A' gives 0x1E41 and 'a' gives 0x1E61.
  Key(static_cast<KeyCode>(kAsciiKeys[ch].scan << 8 | ch), ch, shiftState);
}

void KeyDecoder::AltCharacter(uint8_t ch) {
  const AsciiKey key = kAsciiKeys[ch];
  const uint16_t shift = kbAltShift | (key.shifted ? kbLeftShift : 0);
  // The low byte stays 0, so Alt+x and Alt+X share 0x2D00 and differ only in the Shift bit.
  KeyCode code = static_cast<KeyCode>(key.scan << 8);
  if (key.scan >= 0x02 && key.scan <= 0x0D) {
    // The digit row has codes of its own with Alt: Alt+1 0x7800 .. Alt+= 0x8300.
    code = static_cast<KeyCode>(kbAlt1 + ((key.scan - 0x02) << 8));
  } else if (ch == ' ') {
    code = kbAltSpace;
  }
  Key(code, 0, shift);
}

void KeyDecoder::Key(KeyCode code, uint8_t charCode, uint16_t shiftState) {
  TerminalInput report;
  report.kind = TerminalInput::Kind::Key;
  report.keyCode = code;
  report.charCode = charCode;
  report.shiftState = shiftState;
  reports_.push_back(report);
}

void KeyDecoder::Restart(uint8_t byte) {
  // The state must be Ground before Feed is called, or the byte would go back to the handler that
  // has just refused it.
  state_ = State::Ground;
  sequence_.clear();
  sequenceTooLong_ = false;
  Feed(byte);
}

}  // namespace tv
