// One of each test double, wired together (files take their stamps from the fake clock),
// handed out as a Services bundle.
#pragma once

#include "platform/fake_clock.h"
#include "platform/fake_console.h"
#include "platform/fake_environment.h"
#include "platform/fake_file_system.h"
#include "platform/fake_machine.h"
#include "platform/fake_machine_probe.h"
#include "platform/fake_printer.h"
#include "platform/fake_system_memory.h"
#include "platform/services.h"

namespace platform {

class FakeServices {
 public:
  FakeServices() : files(&clock) {}
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;

  Services services() {
    return Services{files, clock, environment, console, memory, machine, printer, machineProbe};
  }

  FakeClock clock;
  FakeFileSystem files;
  FakeEnvironment environment;
  FakeConsole console;
  FakeSystemMemory memory;
  FakeMachine machine;
  FakePrinter printer;
  FakeMachineProbe machineProbe;
};

}  // namespace platform
