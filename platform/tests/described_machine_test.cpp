// The machine of a description: memory, CMOS, the game port's timers, the option select
// registers of the slots, the XGA registers, the mouse driver's answers, the DOS calls, the
// hard disks' first sectors and the multiplex answers.
#include "platform/described_machine.h"

#include <gtest/gtest.h>

#include "platform/fake_machine_probe.h"

namespace platform::testing {
namespace {

// What is not described gets one of several answers: nullopt from most calls, 0xFF from a port,
// and 0 for an interrupt vector.
TEST(DescribedMachine, AnswersOnlyWhatIsDescribed) {
  MachineDescription d;
  d.memory[RealAddress(0xF000, 0xFFFE)] = 0xFC;
  d.cmos = {1, 2, 3};
  DescribedMachine machine(d);
  // F000:FFFE is 0xF0000 + 0xFFFE, so the described byte is at 0xFFFFE.
  EXPECT_EQ(machine.ReadMemoryByte(0xFFFFE), 0xFC);
  EXPECT_EQ(machine.ReadMemoryByte(0xFFFFD), std::nullopt);
  EXPECT_EQ(machine.ReadCmosByte(2), 3);
  // Indexes count from 0, so three described bytes end at index 2.
  EXPECT_EQ(machine.ReadCmosByte(3), std::nullopt);
  EXPECT_EQ(machine.GetConfigurationTable(), std::nullopt);
  EXPECT_EQ(machine.GetPosBase(), std::nullopt);
  EXPECT_EQ(machine.InputByte(0x3F8), 0xFF);
  EXPECT_EQ(machine.GetInterruptVector(0x67), 0u);
  EXPECT_EQ(machine.RepeatPrefixTest(), std::nullopt);
}

// The game port reports its timers running for as many reads as the joystick takes, then
// one of them run out; without a joystick they never run out.
TEST(DescribedMachine, GamePortTimersRunOutOnlyWithAJoystick) {
  MachineDescription d;
  d.joystickReads = 3;
  DescribedMachine joystick(d);
  // A write to the port starts the timers; the low four bits of later reads show which are still
  // running.
  joystick.OutputByte(kGamePort, 1);
  std::vector<uint8_t> reads;
  for (int i = 0; i < 5; ++i) reads.push_back(joystick.InputByte(kGamePort) & 0x0F);
  // Three reads find all four bits set, as joystickReads says. From the fourth on, bits 0 and 1
  // are clear and stay clear until the next write.
  EXPECT_EQ(reads, (std::vector<uint8_t>{0x0F, 0x0F, 0x0F, 0x0C, 0x0C}));
  joystick.OutputByte(kGamePort, 1);
  EXPECT_EQ(joystick.InputByte(kGamePort) & 0x0F, 0x0F);

  DescribedMachine none{MachineDescription{}};
  none.OutputByte(kGamePort, 1);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(none.InputByte(kGamePort) & 0x0F, 0x0F);
}

// The slots share one range of ports at posBase, so what a read finds there depends on which slot
// was last put into setup.
TEST(DescribedMachine, SlotRegistersShowOnlyWhileTheSlotIsInSetup) {
  MachineDescription d;
  d.posBase = 0x100;
  d.slots[0].adapterId = 0x8FDB;
  d.slots[0].pos = {0x02, 0x33, 0x44, 0x55};
  d.slots[3].adapterId = 0x6FE0;
  DescribedMachine machine(d);
  EXPECT_EQ(machine.InputWord(0x100), 0xFFFF);
  // Slot 0 is reached through the system board's setup port, the others through EnableSlotSetup.
  machine.OutputByte(kSystemBoardSetupPort, kSystemBoardSetupOn);
  EXPECT_EQ(machine.InputWord(0x100), 0x8FDB);
  // The adapter's id takes the word at the base and the pos bytes follow it: 0x102 is pos[0] and
  // 0x105 is pos[3].
  EXPECT_EQ(machine.InputByte(0x102), 0x02);
  EXPECT_EQ(machine.InputByte(0x105), 0x55);
  machine.OutputByte(kSystemBoardSetupPort, kSystemBoardSetupOff);
  EXPECT_EQ(machine.InputWord(0x100), 0xFFFF);
  machine.EnableSlotSetup(3);
  EXPECT_EQ(machine.InputWord(0x100), 0x6FE0);
  machine.EnableAdapter(3);
  // EnableAdapter ends the setup, and the ports read as empty again.
  EXPECT_EQ(machine.InputWord(0x100), 0xFFFF);
}

// For the registers at 0x2120 the index goes to 0x212A and the data comes from 0x212B, which reads
// 0xFF until index 0x52 is written. 0x213B belongs to the next block, where nothing is described.
TEST(DescribedMachine, XgaRegisterAnswersAfterItsIndexIsWritten) {
  MachineDescription d;
  d.xga[0x2120] = XgaRegisters{0x01, 0x05};
  DescribedMachine machine(d);
  EXPECT_EQ(machine.InputByte(0x2120), 0x01);
  EXPECT_EQ(machine.InputByte(0x212B), 0xFF);
  machine.OutputByte(0x212A, 0x52);
  EXPECT_EQ(machine.InputByte(0x212B), 0x05);
  EXPECT_EQ(machine.InputByte(0x213B), 0xFF);
}

TEST(DescribedMachine, MouseDriverAnswersItsInterfaces) {
  MachineDescription d;
  DescribedMachine none(d);
  // Without a driver the registers come back as they were passed, which is how a caller tells that
  // nobody answered.
  EXPECT_EQ(none.MouseCall(0x21, 0, 0), (MouseRegisters{0x21, 0, 0}));

  d.mouse = MouseDriver{};
  d.mouse->buttons = 3;
  d.mouse->mouseSystemsVersion = 0x0704;
  d.mouse->logitechVersion = std::array<char, 2>{'6', '1'};
  d.mouse->microsoft = MouseDriver::Microsoft{8, 0x20, 2};
  DescribedMachine mouse(d);
  EXPECT_EQ(mouse.MouseCall(0x21, 0, 0), (MouseRegisters{0xFFFF, 3, 0}));
  // The three Microsoft values are packed into high and low bytes: 8 and 0x20 make 0x0820, and 2
  // in a high byte makes 0x0200.
  EXPECT_EQ(mouse.MouseCall(0x24, 0, 0), (MouseRegisters{0x24, 0x0820, 0x0200}));
  // The two version characters travel as their codes, '6' as 0x36 and '1' as 0x31.
  EXPECT_EQ(mouse.MouseCall(0x266C, 0, 0), (MouseRegisters{0x266C, 0x5353, 0x3631}));
  MouseRegisters systems = mouse.MouseCall(0x70, 0xABCD, 0);
  ASSERT_EQ(systems.ax, 0xABCD);
  // The answer gives the place of the driver's data as segment in bx and offset in cx.
  const uint32_t data = RealAddress(systems.bx, systems.cx);
  // Reads a little-endian word. It dereferences both bytes unchecked, so the address must be
  // readable.
  auto word = [&](uint32_t address) {
    return *mouse.ReadMemoryByte(address) | *mouse.ReadMemoryByte(address + 1) << 8;
  };
  EXPECT_EQ(word(data), 0xABCD);
  EXPECT_EQ(word(data + 8), 0xABCD);
  // The data holds a far pointer to the version, with the offset at 2 and the segment at 4.
  EXPECT_EQ(word(RealAddress(word(data + 4), word(data + 2))), 0x0704);
}

// Many bytes at once are the bytes one at a time: described ones, the mouse driver's data
// over them, and unreadable ones between.
TEST(DescribedMachine, MemoryReadAtOnceIsMemoryReadByteByByte) {
  MachineDescription d;
  d.mouse = MouseDriver{};
  d.mouse->mouseSystemsVersion = 0x0704;
  // This first machine serves only to learn where the driver's data lies, so that described bytes
  // can be put before, under and after it.
  DescribedMachine probe(d);
  const MouseRegisters systems = probe.MouseCall(0x70, 0xABCD, 0);
  const uint32_t data = RealAddress(systems.bx, systems.cx);
  d.memory = {{data - 3, 0x11},    {data, 0x22},        {data + 0x11, 0x33},
              {data + 0x12, 0x44}, {data + 0x40, 0x55}, {0xFFFFF, 0x66}};
  DescribedMachine machine(d);
  // The starts lie before the driver's data, inside it, and where the last byte read is 0xFFFFF,
  // the end of the first megabyte.
  for (const uint32_t start : {data - 8, data + 5, 0xFFF00u}) {
    // The filling differs from the 0xEE given for unreadable bytes, so a byte that ReadMemory
    // skipped is noticed.
    std::vector<uint8_t> bytes(0x100, 0x5A);
    machine.ReadMemory(start, bytes, 0xEE);
    for (uint32_t i = 0; i < bytes.size(); ++i) {
      ASSERT_EQ(bytes[i], machine.ReadMemoryByte(start + i).value_or(0xEE)) << start + i;
    }
  }
}

TEST(DescribedMachine, DosVersionCalls) {
  MachineDescription d;
  d.dosVersion = {3, 30};
  DescribedMachine old(d);
  // An al of 0xFF says that the true version call is not supported; the ordinary version call
  // still answers.
  EXPECT_EQ(old.GetTrueDosVersion().al, 0xFF);
  EXPECT_EQ(old.GetDosVersion().minor, 30);
  d.trueDosVersion = DosVersion{6, 20};
  DescribedMachine modern(d);
  TrueDosVersion version = modern.GetTrueDosVersion();
  EXPECT_EQ(version.al, 0x06);
  EXPECT_EQ(version.major, 6);
  EXPECT_EQ(version.minor, 20);
}

TEST(DescribedMachine, HardDisksAndDosMemory) {
  MachineDescription d;
  d.bootSectors[0x81] = {0x55, 0xAA};
  d.listOfLists = 0x01160026;
  d.currentPsp = 0x042C;
  DescribedMachine machine(d);
  // Sectors are kept by drive number, so describing 0x81 says nothing about 0x80.
  EXPECT_EQ(machine.ReadBootSector(0x80), std::nullopt);
  EXPECT_EQ(machine.ReadBootSector(0x81), (std::vector<uint8_t>{0x55, 0xAA}));
  EXPECT_EQ(machine.GetListOfLists(), 0x01160026u);
  EXPECT_EQ(machine.GetCurrentPsp(), 0x042C);
  EXPECT_EQ(DescribedMachine(MachineDescription{}).GetListOfLists(), std::nullopt);
}

// Unanswered calls come back unchanged with the carry set.
TEST(DescribedMachine, MultiplexAnswers) {
  MachineDescription d;
  DescribedMachine nobody(d);
  for (uint16_t ax : {0xD44D, 0x5500, 0x4300, 0x4310}) {
    const MultiplexRegisters out = nobody.MultiplexCall(ax, 0);
    EXPECT_EQ(out.ax, ax);
    EXPECT_TRUE(out.carry);
  }
  d.fourDosShell = FourDosShell{4, 2, 0x0366};
  d.shellInterfaceSegment = 0x0377;
  d.xmsEntry = 0x04AE0010;
  DescribedMachine machine(d);
  const MultiplexRegisters fourDos = machine.MultiplexCall(0xD44D, 0);
  EXPECT_EQ(fourDos.ax, 0x44DD);
  // The version 4.2 comes back with the major number in the low byte and the minor in the high
  // byte.
  EXPECT_EQ(fourDos.bx, 0x0204);
  EXPECT_EQ(fourDos.cx, 0x0366);
  // The shell answers only when the second argument is 0; with 1 the call comes back unchanged.
  EXPECT_EQ(machine.MultiplexCall(0xD44D, 1).ax, 0xD44D);
  const MultiplexRegisters shell = machine.MultiplexCall(0x5500, 0);
  EXPECT_FALSE(shell.carry);
  EXPECT_EQ(shell.ds, 0x0377);
  // Only the low byte carries the answer, so the high byte is masked off.
  EXPECT_EQ(machine.MultiplexCall(0x4300, 0).ax & 0xFF, 0x80);
  const MultiplexRegisters xms = machine.MultiplexCall(0x4310, 0);
  // The entry point 0x04AE0010 is split into its segment, 0x04AE, and its offset, 0x0010.
  EXPECT_EQ(xms.es, 0x04AE);
  EXPECT_EQ(xms.bx, 0x0010);
}

TEST(FakeMachineProbe, NotesTheCallsThatChangeTheMachine) {
  FakeMachineProbe probe;
  // The description may still be changed after the probe is built; GetPosBase below answers from
  // the new value.
  probe.description().posBase = 0x100;
  probe.DisableInterrupts();
  probe.EnableSlotSetup(2);
  EXPECT_FALSE(probe.interruptsEnabled());
  probe.EnableAdapter(2);
  probe.EnableInterrupts();
  probe.OutputByte(0x201, 1);
  probe.MouseCall(0x21, 0, 0);
  // The notes keep the order of the calls, so a test can require that interrupts are off around a
  // slot's setup. Ports are written with four hexadecimal digits and values with two.
  EXPECT_EQ(probe.calls(), (std::vector<std::string>{"cli", "setup 2", "enable 2", "sti",
                                                     "out 0201 01", "mouse 0021"}));
  EXPECT_EQ(probe.GetPosBase(), 0x100);
}

}  // namespace
}  // namespace platform::testing
