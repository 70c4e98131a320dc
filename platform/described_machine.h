// DescribedMachine, the MachineProbe of a machine given by its description (a machine
// profile or a test): every answer comes from the MachineDescription. The ports behave as the
// described hardware does: port 201h starts the game port's timers when written and reports
// them running until the joystick's count of reads has passed; port 94h and the slot setup
// calls show a slot's option select registers at the base port; an XGA adapter answers at
// its register base. Every other port reads FFh and ignores what is written to it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/machine_description.h"
#include "platform/machine_probe.h"

namespace platform {

inline constexpr uint16_t kGamePort = 0x201;
inline constexpr uint16_t kSystemBoardSetupPort = 0x94;
inline constexpr uint8_t kSystemBoardSetupOn = 0xDF;
inline constexpr uint8_t kSystemBoardSetupOff = 0xFF;

class DescribedMachine : public MachineProbe {
 public:
  explicit DescribedMachine(MachineDescription description);

  const MachineDescription& description() const { return description_; }

  std::optional<uint8_t> ReadMemoryByte(uint32_t address) override;
  void ReadMemory(uint32_t address, std::span<uint8_t> bytes, uint8_t unreadable) override;
  std::optional<std::vector<uint8_t>> ReadBootSector(uint8_t drive) override;
  std::optional<std::vector<uint8_t>> GetConfigurationTable() override;
  uint16_t GetMemorySize() override { return description_.conventionalKb; }
  std::optional<uint16_t> GetExtendedMemorySize() override { return description_.extendedKb; }
  uint16_t GetEquipmentList() override { return description_.equipment; }
  std::optional<uint16_t> GetPosBase() override { return description_.posBase; }
  void EnableSlotSetup(uint8_t slot) override;
  void EnableAdapter(uint8_t slot) override;
  std::optional<uint8_t> ReadCmosByte(uint8_t index) override;
  uint8_t InputByte(uint16_t port) override;
  uint16_t InputWord(uint16_t port) override;
  void OutputByte(uint16_t port, uint8_t value) override;
  void DisableInterrupts() override { interruptsEnabled_ = false; }
  void EnableInterrupts() override { interruptsEnabled_ = true; }
  std::optional<uint16_t> RepeatPrefixTest() override {
    return description_.probes.repeatPrefixCount;
  }
  std::optional<uint16_t> PrefetchQueueTest() override {
    return description_.probes.prefetchQueueCount;
  }
  std::optional<uint8_t> ShiftCountTest() override { return description_.probes.shiftCountResult; }
  std::optional<bool> PushStackPointerTest() override {
    return description_.probes.pushesStackPointerAfterPop;
  }
  std::optional<FlagsHighNibble> FlagsHighNibbleTest() override {
    return description_.probes.flagsHighNibble;
  }
  std::optional<bool> AlignmentFlagTest() override {
    return description_.probes.alignmentFlagChanges;
  }
  std::optional<bool> PopAllBugTest() override { return description_.probes.popAllBug; }
  std::optional<uint16_t> CoprocessorInitTest() override {
    return description_.probes.coprocessorControlWord;
  }
  std::optional<uint16_t> InfinityCompareTest() override {
    return description_.probes.infinityCompareStatus;
  }
  int DetectGraph() override { return description_.adapterClass; }
  MouseRegisters MouseCall(uint16_t ax, uint16_t bx, uint16_t cx) override;
  uint32_t GetInterruptVector(uint8_t number) override;
  EmsPageCount GetEmsPages() override { return description_.ems; }
  TrueDosVersion GetTrueDosVersion() override;
  DosVersion GetDosVersion() override { return description_.dosVersion; }
  std::optional<uint16_t> DrDosVersion() override { return description_.drDosVersion; }
  std::optional<uint32_t> GetListOfLists() override { return description_.listOfLists; }
  uint16_t GetCurrentPsp() override { return description_.currentPsp; }
  MultiplexRegisters MultiplexCall(uint16_t ax, uint16_t bx) override;

  bool interruptsEnabled() const { return interruptsEnabled_; }

 protected:
  // The description a test may change between calls.
  MachineDescription& mutableDescription() { return description_; }

 private:
  std::optional<uint8_t> PosRegister(uint16_t port) const;
  std::optional<uint8_t> XgaRegister(uint16_t port) const;

  MachineDescription description_;
  bool interruptsEnabled_ = true;
  // The game port: whether its timers were started, and the reads until they run out.
  bool gamePortStarted_ = false;
  uint32_t gamePortReadsLeft_ = 0;
  // The slot whose option select registers show at the base port (0: the system board).
  std::optional<uint8_t> slotInSetup_;
  // The index last written to each XGA adapter's index register.
  std::map<uint16_t, uint8_t> xgaIndex_;
};

}  // namespace platform
