// INSTALL: sets Quorvel up from the distribution directory it is started in, on the host's
// drives and terminal.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "install/install_program.h"
#include "platform/host_services.h"
#include "tv/terminal/ncurses_terminal.h"

int main() {
  if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) {
    std::fputs("INSTALL must be run in a terminal.\n", stderr);
    return 1;
  }
  platform::HostServices host;
  tv::NcursesTerminal terminal;
  if (!terminal.TypeKnown()) {
    std::fputs(("INSTALL: " + terminal.UnknownTypeText() + ".\n").c_str(), stderr);
    return 1;
  }
  return qvl::RunInstall(host.services(), terminal);
}
