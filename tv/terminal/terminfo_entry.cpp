/*
 * Owns one loaded terminfo entry and makes it current before each read, since ncurses' lookups go
 * to the global cur_term and another load may have changed it.
 */
#include "tv/terminal/terminfo_entry.h"

#include <curses.h>
#include <term.h>

namespace tv {

std::unique_ptr<TerminfoEntry> TerminfoEntry::Load(const std::string& type, int fd) {
  int error = 0;
  if (setupterm(type.empty() ? nullptr : type.c_str(), fd, &error) != OK) return nullptr;
  // setupterm leaves the new entry in cur_term; the object takes it over and frees it.
  return std::unique_ptr<TerminfoEntry>(new TerminfoEntry(cur_term));
}

TerminfoEntry::~TerminfoEntry() {
  del_curterm(entry_);
}

TerminalCapabilities TerminfoEntry::Capabilities() const {
  MakeCurrent();
  return TerminalCapabilities::OfCurrentTerminal();
}

int TerminfoEntry::Number(const char* name) const {
  MakeCurrent();
  const int value = tigetnum(const_cast<char*>(name));
  return value >= 0 ? value : -1;
}

void TerminfoEntry::MakeCurrent() const {
  if (cur_term != entry_) set_curterm(entry_);
}

}  // namespace tv
