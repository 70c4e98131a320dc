// The escape strings and flags of one terminal type, as its terminfo entry gives them: what the
// frame encoder needs to move the cursor, erase, scroll, and set colours and attributes. A
// capability the entry lacks is an empty string. Padding ("$<5>") is taken out: it only
// served serial lines too slow for a full-screen program, and ncurses sends none at the
// speeds of today's terminals either.
#pragma once

#include <optional>
#include <string>

namespace tv {

struct TerminalCapabilities {
  // Each is named after its terminfo capability; the short name follows.
  bool autoRightMargin = false;   // am: writing the last column wraps to the next line
  bool eatNewlineGlitch = false;  // xenl: ... only when the next character comes
  bool backColorErase = false;    // bce: erased cells take the current background colour
  bool moveStandoutMode = false;  // msgr: the cursor may move with attributes set
  int maxColors = 0;              // colors

  std::string cursorAddress;    // cup (row, column)
  std::string columnAddress;    // hpa
  std::string rowAddress;       // vpa
  std::string cursorHome;       // home
  std::string carriageReturn;   // cr
  std::string cursorDown;       // cud1
  std::string cursorUp;         // cuu1
  std::string cursorRight;      // cuf1
  std::string cursorLeft;       // cub1
  std::string parmDownCursor;   // cud
  std::string parmUpCursor;     // cuu
  std::string parmRightCursor;  // cuf
  std::string parmLeftCursor;   // cub

  std::string clearScreen;  // clear: erases the screen and homes the cursor
  std::string clrEol;       // el
  std::string eraseChars;   // ech

  std::string changeScrollRegion;  // csr (top, bottom)
  std::string scrollForward;       // ind
  std::string scrollReverse;       // ri
  std::string parmIndex;           // indn
  std::string parmRindex;          // rin
  std::string deleteLine;          // dl1
  std::string insertLine;          // il1
  std::string parmDeleteLine;      // dl
  std::string parmInsertLine;      // il

  std::string exitAttributeMode;   // sgr0
  std::string setAttributes;       // sgr (nine switches)
  std::string enterBoldMode;       // bold
  std::string enterReverseMode;    // rev
  std::string enterUnderlineMode;  // smul
  std::string setAForeground;      // setaf: ANSI colour order
  std::string setABackground;      // setab
  std::string setForeground;       // setf: the PC's colour order
  std::string setBackground;       // setb
  std::string origPair;            // op

  std::string enterAmMode;  // smam
  std::string exitAmMode;   // rmam

  std::string enterCaMode;  // smcup: to the screen of full-screen programs (the alternate one)
  std::string exitCaMode;   // rmcup: back to the ordinary screen

  std::string cursorInvisible;   // civis
  std::string cursorNormal;      // cnorm
  std::string cursorVisible;     // cvvis
  std::string setCursorStyle;    // Ss (extended): the cursor style sequence
  std::string resetCursorStyle;  // Se (extended)
  std::string keyMouse;          // kmous

  // Colours by either order of setting them, as ncurses counts them.
  bool HasColours() const;

  // The entry of the terminal set up last (setupterm).
  static TerminalCapabilities OfCurrentTerminal();
  // The entry of `type`, read without disturbing the current terminal; none for an unknown type.
  static std::optional<TerminalCapabilities> OfType(const std::string& type);
};

// A parameterised capability with its parameters filled in (tparm); empty stays empty.
std::string Expand(const std::string& capability, int p1);
std::string Expand(const std::string& capability, int p1, int p2);
// sgr's nine switches: standout, underline, reverse, blink, dim, bold, invisible, protected,
// alternate character set.
std::string ExpandAttributes(const std::string& capability, const bool (&switches)[9]);

}  // namespace tv
