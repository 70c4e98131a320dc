/*
 * Plays a scripted user against a program that draws on a screen held in memory. The push methods
 * add reports to one input queue and WhenIdle adds to a separate action queue; Wait drains the
 * input first and runs an action only once that queue is empty. Show replaces the stored image,
 * and the text, character and attribute readers look only at that image. Input and actions must
 * therefore be queued before the program reaches the wait that needs them, or be queued by an
 * action.
 */
#include "tv/terminal/memory_terminal.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tv/terminal/codepage437.h"

namespace tv {

namespace {

// Consecutive timed waits without input after which a script is taken to be stuck: a
// program waiting on a timer that nothing in the test advances.
constexpr int kStuckTimedWaits = 100000;

struct TypedKey {
  uint8_t scanCode = 0;
  bool shifted = false;
};

// The US keyboard's scan code of a printable ASCII character.
TypedKey ScanCodeOf(char c) {
  // Each row holds the scan code, the plain character and the shifted one. The scan code is a
  // literal of its own because a hex escape takes in every hex digit that follows: "\x021!" would
  // not start with byte 2.
  static constexpr std::string_view kRows[] = {
      "\x02"
      "1!",
      "\x03"
      "2@",
      "\x04"
      "3#",
      "\x05"
      "4$",
      "\x06"
      "5%",
      "\x07"
      "6^",
      "\x08"
      "7&",
      "\x09"
      "8*",
      "\x0A"
      "9(",
      "\x0B"
      "0)",
      "\x0C"
      "-_",
      "\x0D"
      "=+",
      "\x10"
      "qQ",
      "\x11"
      "wW",
      "\x12"
      "eE",
      "\x13"
      "rR",
      "\x14"
      "tT",
      "\x15"
      "yY",
      "\x16"
      "uU",
      "\x17"
      "iI",
      "\x18"
      "oO",
      "\x19"
      "pP",
      "\x1A"
      "[{",
      "\x1B"
      "]}",
      "\x1E"
      "aA",
      "\x1F"
      "sS",
      "\x20"
      "dD",
      "\x21"
      "fF",
      "\x22"
      "gG",
      "\x23"
      "hH",
      "\x24"
      "jJ",
      "\x25"
      "kK",
      "\x26"
      "lL",
      "\x27"
      ";:",
      "\x28"
      "'\"",
      "\x29"
      "`~",
      "\x2B"
      "\\|",
      "\x2C"
      "zZ",
      "\x2D"
      "xX",
      "\x2E"
      "cC",
      "\x2F"
      "vV",
      "\x30"
      "bB",
      "\x31"
      "nN",
      "\x32"
      "mM",
      "\x33"
      ",<",
      "\x34"
      ".>",
      "\x35"
      "/?",
      "\x39"
      "  "};
  for (std::string_view row : kRows) {
    if (row[1] == c) return {static_cast<uint8_t>(row[0]), false};
    if (row[2] == c) return {static_cast<uint8_t>(row[0]), c != ' '};
  }
  // A character outside the table gets scan code 0 and no shift, so its key code is the bare
  // character.
  return {};
}

}  // namespace

MemoryTerminal::MemoryTerminal(int width, int height, ScreenMode mode)
    : width_(width), height_(height), mode_(mode) {
  shown_.Resize(width, height);
}

void MemoryTerminal::Start() {
  started_ = true;
  ++startCount_;
}

void MemoryTerminal::Stop() {
  started_ = false;
}

// The readers' bounds follow this image's size, not width_ and height_, so after a resize they
// keep the old size until the next Show.
void MemoryTerminal::Show(const ScreenImage& image) {
  shown_ = image;
  ++showCount_;
}

void MemoryTerminal::SetCursor(int x, int y, bool visible, bool block) {
  cursorX_ = x;
  cursorY_ = y;
  cursorVisible_ = visible;
  cursorBlock_ = block;
}

// Replaces the earlier handler; an empty function removes it.
void MemoryTerminal::OnTimedWait(std::function<void(std::chrono::milliseconds)> handler) {
  onTimedWait_ = std::move(handler);
}

std::optional<TerminalInput> MemoryTerminal::Wait(
    std::optional<std::chrono::milliseconds> timeout) {
  // A zero timeout only looks: it runs no action, calls no handler and leaves the stuck count
  // alone.
  const bool poll = timeout && timeout->count() == 0;
  bool ranAction = false;
  if (input_.empty() && !poll && !actions_.empty()) {
    // Taken off the queue before it runs, because the action may itself enter Wait or call
    // WhenIdle, and a nested wait must find the next action at the front.
    std::function<void()> action = std::move(actions_.front());
    actions_.pop_front();
    action();
    ranAction = true;
  }
  // Tested again because the action may just have queued input, which this same wait then returns.
  if (!input_.empty()) {
    emptyTimedWaits_ = 0;
    TerminalInput input = input_.front();
    input_.pop_front();
    if (input.kind == TerminalInput::Kind::Resize) {
      width_ = input.x;
      height_ = input.y;
    }
    return input;
  }
  // After an action the program looks again: the action may have posted an event.
  if (poll || ranAction) return std::nullopt;
  if (!timeout) {
    std::fprintf(stderr,
                 "MemoryTerminal: the program waits for input but the script has none left.\n"
                 "Screen:\n%s",
                 Dump().c_str());
    std::abort();
  }
  // The handler gets the whole timeout, as no real time passes. Input it queues is returned by a
  // later wait, and this one still counts as empty.
  if (onTimedWait_) onTimedWait_(*timeout);
  if (++emptyTimedWaits_ >= kStuckTimedWaits) {
    std::fprintf(stderr,
                 "MemoryTerminal: %d timed waits in a row without input; the script has ended.\n"
                 "Screen:\n%s",
                 emptyTimedWaits_, Dump().c_str());
    std::abort();
  }
  return std::nullopt;
}

void MemoryTerminal::PushInput(const TerminalInput& input) {
  input_.push_back(input);
}

void MemoryTerminal::PushKey(KeyCode keyCode, uint16_t shiftState) {
  TerminalInput input;
  input.kind = TerminalInput::Kind::Key;
  input.keyCode = keyCode;
  input.charCode = static_cast<uint8_t>(keyCode & 0xFF);
  input.shiftState = shiftState;
  PushInput(input);
}

void MemoryTerminal::PushText(std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\r':
        PushKey(kbEnter);
        continue;
      case '\t':
        PushKey(kbTab);
        continue;
      case '\b':
        PushKey(kbBack);
        continue;
      case '\x1b':
        PushKey(kbEsc);
        continue;
      default:
        break;
    }
    const TypedKey key = ScanCodeOf(c);
    // Unsigned first: where char is signed, a byte such as 0x84 would extend to 0xFFFFFF84 and
    // overwrite the scan code in the OR below.
    const uint8_t ch = static_cast<uint8_t>(c);
    // 'A' has scan code 0x1E and character 0x41, giving 0x1E41 with kbLeftShift.
    PushKey(static_cast<KeyCode>((key.scanCode << 8) | ch), key.shifted ? kbLeftShift : 0);
  }
}

void MemoryTerminal::PushMouse(int x, int y, uint8_t buttons, uint16_t shiftState) {
  TerminalInput input;
  input.kind = TerminalInput::Kind::Mouse;
  input.x = x;
  input.y = y;
  input.buttons = buttons;
  input.shiftState = shiftState;
  PushInput(input);
}

void MemoryTerminal::PushClick(int x, int y, uint8_t button) {
  PushMouse(x, y, button);
  PushMouse(x, y, 0);
}

// Queues four reports: press, release, press, release. Nothing in them marks a double click.
void MemoryTerminal::PushDoubleClick(int x, int y) {
  PushClick(x, y);
  PushClick(x, y);
}

void MemoryTerminal::PushWheel(int x, int y, int steps) {
  TerminalInput input;
  input.kind = TerminalInput::Kind::Mouse;
  input.x = x;
  input.y = y;
  input.wheel = steps;
  PushInput(input);
}

void MemoryTerminal::PushResize(int width, int height) {
  TerminalInput input;
  input.kind = TerminalInput::Kind::Resize;
  input.x = width;
  input.y = height;
  PushInput(input);
}

void MemoryTerminal::WhenIdle(std::function<void()> action) {
  actions_.push_back(std::move(action));
}

std::string MemoryTerminal::RawText(int row) const {
  std::string text;
  if (row < 0 || row >= shown_.height) return text;
  text.reserve(static_cast<size_t>(shown_.width));
  for (int x = 0; x < shown_.width; ++x) text.push_back(static_cast<char>(shown_.At(x, row).ch));
  return text;
}

// Box-drawing characters take several bytes in UTF-8, so a byte index here is not a column; in
// RawText it is.
std::string MemoryTerminal::Text(int row) const {
  return ToUtf8(RawText(row));
}

// Outside the image the result is 0, the same as for a cell that holds 0.
uint8_t MemoryTerminal::Char(int x, int y) const {
  if (x < 0 || y < 0 || x >= shown_.width || y >= shown_.height) return 0;
  return shown_.At(x, y).ch;
}

uint8_t MemoryTerminal::Attr(int x, int y) const {
  if (x < 0 || y < 0 || x >= shown_.width || y >= shown_.height) return 0;
  return shown_.At(x, y).attr;
}

std::string MemoryTerminal::Dump() const {
  std::string dump;
  for (int y = 0; y < shown_.height; ++y) {
    dump += Text(y);
    dump += '\n';
  }
  return dump;
}

}  // namespace tv
