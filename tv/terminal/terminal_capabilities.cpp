/*
 * Copies a terminfo entry's strings, flags and colour count into plain members, and fills in the
 * parameters of those strings later. Two tables tie each terminfo name to the member that stores
 * it, and OfCurrentTerminal walks both against whichever entry is current in ncurses. OfType makes
 * another entry current for the length of one such read. The expanding functions work on the
 * copies, and padding is stripped both at reading and after expansion.
 */
#include "tv/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cctype>

namespace tv {

namespace {

using Caps = TerminalCapabilities;

struct StringEntry {
  const char* name;
  std::string Caps::*member;
};

// A string member without a row here stays empty, whatever the entry holds.
constexpr StringEntry kStrings[] = {
    {"cup", &Caps::cursorAddress},
    {"hpa", &Caps::columnAddress},
    {"vpa", &Caps::rowAddress},
    {"home", &Caps::cursorHome},
    {"cr", &Caps::carriageReturn},
    {"cud1", &Caps::cursorDown},
    {"cuu1", &Caps::cursorUp},
    {"cuf1", &Caps::cursorRight},
    {"cub1", &Caps::cursorLeft},
    {"cud", &Caps::parmDownCursor},
    {"cuu", &Caps::parmUpCursor},
    {"cuf", &Caps::parmRightCursor},
    {"cub", &Caps::parmLeftCursor},
    {"clear", &Caps::clearScreen},
    {"el", &Caps::clrEol},
    {"ech", &Caps::eraseChars},
    {"csr", &Caps::changeScrollRegion},
    {"ind", &Caps::scrollForward},
    {"ri", &Caps::scrollReverse},
    {"indn", &Caps::parmIndex},
    {"rin", &Caps::parmRindex},
    {"dl1", &Caps::deleteLine},
    {"il1", &Caps::insertLine},
    {"dl", &Caps::parmDeleteLine},
    {"il", &Caps::parmInsertLine},
    {"sgr0", &Caps::exitAttributeMode},
    {"sgr", &Caps::setAttributes},
    {"bold", &Caps::enterBoldMode},
    {"rev", &Caps::enterReverseMode},
    {"smul", &Caps::enterUnderlineMode},
    {"setaf", &Caps::setAForeground},
    {"setab", &Caps::setABackground},
    {"setf", &Caps::setForeground},
    {"setb", &Caps::setBackground},
    {"op", &Caps::origPair},
    {"smam", &Caps::enterAmMode},
    {"rmam", &Caps::exitAmMode},
    {"smcup", &Caps::enterCaMode},
    {"rmcup", &Caps::exitCaMode},
    {"civis", &Caps::cursorInvisible},
    {"cnorm", &Caps::cursorNormal},
    {"cvvis", &Caps::cursorVisible},
    {"Ss", &Caps::setCursorStyle},
    {"Se", &Caps::resetCursorStyle},
    {"kmous", &Caps::keyMouse},
};

struct FlagEntry {
  const char* name;
  bool Caps::*member;
};

constexpr FlagEntry kFlags[] = {
    {"am", &Caps::autoRightMargin},
    {"xenl", &Caps::eatNewlineGlitch},
    {"bce", &Caps::backColorErase},
    {"msgr", &Caps::moveStandoutMode},
};

// "$<5>", "$<2*>", "$<20/>": a delay, never a character the terminal needs.
std::string WithoutPadding(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* q = p + 2;
      while (std::isdigit(static_cast<unsigned char>(*q)) || *q == '.' || *q == '*' || *q == '/') {
        ++q;
      }
      // Only a closed mark with something in it is dropped: in "a$<5>b" q stops at '>', p jumps
      // there and the loop's own step passes it, giving "ab". "$<>" and an unclosed "$<5" stay as
      // text.
      if (*q == '>' && q > p + 2) {
        p = q;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// tiparm returns null when it fails and otherwise a buffer that a later call may overwrite, so the
// result is copied at once.
std::string FromTparm(const char* expanded) {
  return expanded != nullptr ? WithoutPadding(expanded) : std::string();
}

}  // namespace

bool TerminalCapabilities::HasColours() const {
  // Both halves must come from the same pair: setaf and setb alone do not count as colour.
  return maxColors >= 8 && ((!setAForeground.empty() && !setABackground.empty()) ||
                            (!setForeground.empty() && !setBackground.empty()));
}

TerminalCapabilities TerminalCapabilities::OfCurrentTerminal() {
  TerminalCapabilities caps;
  for (const StringEntry& entry : kStrings) {
    const char* value = tigetstr(const_cast<char*>(entry.name));
    // tigetstr gives null for a capability the entry lacks and (char*)-1 for a name that is no
    // string capability. Neither can be read as text, so the member keeps its empty default.
    if (value != nullptr && value != reinterpret_cast<char*>(-1)) {
      caps.*entry.member = WithoutPadding(value);
    }
  }
  for (const FlagEntry& entry : kFlags)
    caps.*entry.member = tigetflag(const_cast<char*>(entry.name)) > 0;
  // tigetnum answers an absent number with a negative value; as 0 it makes HasColours false.
  caps.maxColors = std::max(tigetnum(const_cast<char*>("colors")), 0);
  return caps;
}

std::optional<TerminalCapabilities> TerminalCapabilities::OfType(const std::string& type) {
  // setupterm replaces cur_term, so the caller's entry has to be remembered first.
  TERMINAL* const previous = cur_term;
  int error = 0;
  // With a null error pointer setupterm would print a message and exit the program on failure.
  if (setupterm(type.c_str(), -1, &error) != OK) {
    set_curterm(previous);
    return std::nullopt;
  }
  TerminalCapabilities caps = OfCurrentTerminal();
  // set_curterm returns the entry it displaces, here the one just loaded, which is then freed. The
  // capabilities must be read before this; they are copies and outlive the entry.
  del_curterm(set_curterm(previous));
  return caps;
}

std::string Expand(const std::string& capability, int p1) {
  if (capability.empty()) return {};
  return FromTparm(tiparm(capability.c_str(), p1));
}

// Parameters go in terminfo's order, so cup takes the row first: on xterm, row 5 and column 10
// give ESC[6;11H, the string itself adding one to both.
std::string Expand(const std::string& capability, int p1, int p2) {
  if (capability.empty()) return {};
  return FromTparm(tiparm(capability.c_str(), p1, p2));
}

std::string ExpandAttributes(const std::string& capability, const bool (&switches)[9]) {
  if (capability.empty()) return {};
  const auto on = [&](int i) { return switches[i] ? 1 : 0; };
  return FromTparm(
      tiparm(capability.c_str(), on(0), on(1), on(2), on(3), on(4), on(5), on(6), on(7), on(8)));
}

}  // namespace tv
