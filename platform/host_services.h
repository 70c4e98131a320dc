// The platform services of a real run, built from the process environment: drives from
// QVL_DRIVE_A .. QVL_DRIVE_Z (each a host directory), the clock mode from QVL_CLOCK
// ("virtual" keeps date and time changes inside the program; anything else sets the host
// clock), the current directory from the process's working directory; restarts follow
// QVL_REBOOT (see platform/host_machine.h), printing follows QVL_LPT1 (see
// platform/host_printer.h); the system reports read the host's machine (see
// platform/host_machine_probe.h), with the disk images of QVL_DISK_80 .. QVL_DISK_99 (see
// platform/host_disks.h), unless another machine is chosen.
#pragma once

#include <map>
#include <string>

#include "platform/environment.h"
#include "platform/host_clock.h"
#include "platform/host_console.h"
#include "platform/host_environment.h"
#include "platform/host_file_system.h"
#include "platform/host_machine.h"
#include "platform/host_machine_probe.h"
#include "platform/host_printer.h"
#include "platform/host_system_memory.h"
#include "platform/services.h"

namespace platform {

// Drive letter -> absolute host directory for every QVL_DRIVE_x variable that names an
// existing directory (relative paths are taken from the working directory); variables
// naming anything else are skipped.
std::map<char, std::string> DriveMapFromEnvironment(Environment& environment);

// The clock mode QVL_CLOCK asks for.
HostClock::Mode ClockModeFromEnvironment(Environment& environment);

// Where the host's machine is read, with the disk images the environment names.
HostMachinePaths MachinePathsFromEnvironment(Environment& environment);

class HostServices {
 public:
  HostServices();
  HostServices(const HostServices&) = delete;
  HostServices& operator=(const HostServices&) = delete;

  Services services();

  // The host's own machine probe, and the probe the services hand out instead (a machine
  // profile); the host's until another is chosen. The chosen probe must outlive the
  // services.
  HostMachineProbe& hostMachineProbe() { return hostMachineProbe_; }
  void UseMachineProbe(MachineProbe& probe) { machineProbe_ = &probe; }

 private:
  HostEnvironment environment_;
  HostFileSystem files_;
  HostClock clock_;
  HostConsole console_;
  HostSystemMemory memory_;
  HostMachine machine_;
  HostPrinter printer_{environment_};
  HostMachineProbe hostMachineProbe_;
  MachineProbe* machineProbe_ = &hostMachineProbe_;
};

}  // namespace platform
