// The set of platform services a program runs on, handed to the logic as one bundle.
#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/machine.h"
#include "platform/machine_probe.h"
#include "platform/printer.h"
#include "platform/system_memory.h"

namespace platform {

struct Services {
  FileSystem& files;
  Clock& clock;
  Environment& environment;
  Console& console;
  SystemMemory& memory;
  Machine& machine;
  Printer& printer;
  // The machine below DOS, as the system reports read it.
  MachineProbe& machineProbe;
};

}  // namespace platform
