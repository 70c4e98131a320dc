// A terminal type's terminfo entry, read in with ncurses' terminfo library and made the
// current one, so that the capabilities (TerminalCapabilities::OfCurrentTerminal) and the
// numbers are read from it. Reading the entry is all the set-up a terminal needs from the
// library: none of its screens or windows are made.
#pragma once

#include <memory>
#include <string>

#include "tv/terminal/terminal_capabilities.h"

struct term;  // ncurses' TERMINAL

namespace tv {

class TerminfoEntry {
 public:
  // The entry of `type` (empty: the TERM variable's) for the terminal on `fd`; nullptr when
  // the type has no entry.
  static std::unique_ptr<TerminfoEntry> Load(const std::string& type, int fd);
  ~TerminfoEntry();
  TerminfoEntry(const TerminfoEntry&) = delete;
  TerminfoEntry& operator=(const TerminfoEntry&) = delete;

  TerminalCapabilities Capabilities() const;
  // A number capability (such as "cols"); -1 when the entry has none.
  int Number(const char* name) const;

 private:
  explicit TerminfoEntry(term* entry) : entry_(entry) {}
  // Makes this entry the current one again when another was read after it.
  void MakeCurrent() const;

  term* entry_;
};

}  // namespace tv
