// The machine probe of the tests: a DescribedMachine whose description the test sets up and
// may change at any time, and which notes the calls that change the machine's state (port
// output, interrupts, slot setup, mouse calls) in order, as short texts: "out 0201 01",
// "cli", "sti", "setup 3", "enable 3", "mouse 0021".
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/described_machine.h"

namespace platform {

class FakeMachineProbe : public DescribedMachine {
 public:
  FakeMachineProbe() : DescribedMachine(MachineDescription{}) {}

  MachineDescription& description() { return mutableDescription(); }
  const std::vector<std::string>& calls() const { return calls_; }
  int cmosReads() const { return cmosReads_; }

  void OutputByte(uint16_t port, uint8_t value) override {
    Note("out %04X %02X", port, value);
    DescribedMachine::OutputByte(port, value);
  }
  void DisableInterrupts() override {
    calls_.push_back("cli");
    DescribedMachine::DisableInterrupts();
  }
  void EnableInterrupts() override {
    calls_.push_back("sti");
    DescribedMachine::EnableInterrupts();
  }
  void EnableSlotSetup(uint8_t slot) override {
    Note("setup %u", slot);
    DescribedMachine::EnableSlotSetup(slot);
  }
  void EnableAdapter(uint8_t slot) override {
    Note("enable %u", slot);
    DescribedMachine::EnableAdapter(slot);
  }
  MouseRegisters MouseCall(uint16_t ax, uint16_t bx, uint16_t cx) override {
    Note("mouse %04X", ax);
    return DescribedMachine::MouseCall(ax, bx, cx);
  }
  std::optional<uint8_t> ReadCmosByte(uint8_t index) override {
    ++cmosReads_;
    return DescribedMachine::ReadCmosByte(index);
  }

 private:
  template <class... Values>
  void Note(const char* format, Values... values) {
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(values)...);
    calls_.push_back(text);
  }

  std::vector<std::string> calls_;
  int cmosReads_ = 0;
};

}  // namespace platform
