// QVLMGR: the boot configuration manager on the host's drives and terminal.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/host_services.h"
#include "platform/host_signals.h"
#include "shell/program_entry.h"
#include "sysinfo/machine_choice.h"
#include "tv/terminal/ncurses_terminal.h"
#include "tv/terminal/terminal_mouse.h"

int main() {
  if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) {
    std::fputs("QVLMGR must be run in a terminal.\n", stderr);
    return 1;
  }
  platform::HostServices host;
  // A machine profile that cannot be used stops the program before its screen appears.
  qvl::MachineChoice machine = qvl::ChooseMachine(host.services().environment);
  if (!machine.error.empty()) {
    std::fputs(("QVLMGR: " + machine.error + "\n").c_str(), stderr);
    return 1;
  }
  if (machine.profile) host.UseMachineProbe(*machine.profile);
  host.hostMachineProbe().SetTerminalMouse(tv::TerminalReportsMouse());
  // Caught before the terminal starts, so that a signal during the start is not lost.
  platform::HostSignals signals;
  tv::NcursesTerminal terminal;
  if (!terminal.TypeKnown()) {
    std::fputs(("QVLMGR: " + terminal.UnknownTypeText() + ".\n").c_str(), stderr);
    return 1;
  }
  terminal.WatchWakeDescriptor(signals.WakeDescriptor());
  return qvl::RunQvlmgr(host.services(), terminal, signals);
}
