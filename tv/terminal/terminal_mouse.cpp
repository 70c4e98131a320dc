/*
 * Decides whether a terminal type reports the mouse, first by a family name found in the type and,
 * failing that, by a non-empty kmous string in its terminfo entry.
 */
#include "tv/terminal/terminal_mouse.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace tv {

bool MouseCapableFamily(std::string_view type) {
  for (std::string_view family : {"xterm", "screen", "tmux", "rxvt"}) {
    // A match anywhere counts, so "xterm-256color" and "rxvt-unicode" both pass.
    if (type.find(family) != std::string_view::npos) return true;
  }
  return false;
}

bool TerminalReportsMouse(std::string type) {
  if (type.empty()) {
    const char* variable = std::getenv("TERM");
    if (variable == nullptr) return false;
    type = variable;
  }
  // The family answers without loading the entry, which costs more than the rest of the
  // terminal's set-up.
  if (MouseCapableFamily(type)) return true;
  bool reports = false;
  TERMINAL* current = cur_term;
  int error = 0;
  if (setupterm(type.c_str(), STDOUT_FILENO, &error) == OK) {
    const char* kmous = tigetstr(const_cast<char*>("kmous"));
    reports = kmous != nullptr && kmous != reinterpret_cast<char*>(-1) && kmous[0] != '\0';
    // The earlier entry goes back in place before the loaded one is freed; kmous points into the
    // loaded one and is not used after this.
    TERMINAL* loaded = set_curterm(current);
    del_curterm(loaded);
  }
  return reports;
}

}  // namespace tv
