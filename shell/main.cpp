// QVLMGR: the boot configuration manager on the host's drives and terminal.
#include <unistd.h>

#include <cstdio>

#include "platform/host_services.h"
#include "platform/host_signals.h"
#include "shell/program_entry.h"
#include "tv/ncurses_terminal.h"

int main() {
  if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) {
    std::fputs("QVLMGR must be run in a terminal.\n", stderr);
    return 1;
  }
  platform::HostServices host;
  // Caught before the terminal starts: the terminal library then leaves these signals alone.
  platform::HostSignals signals;
  tv::NcursesTerminal terminal;
  terminal.WatchWakeDescriptor(signals.WakeDescriptor());
  return qvl::RunQvlmgr(host.services(), terminal, signals);
}
