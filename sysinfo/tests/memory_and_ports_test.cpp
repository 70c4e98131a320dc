// Memory sizes, the ports of the equipment word, the game port and the keyboard type.
#include <gtest/gtest.h>

#include "platform/fake_machine_probe.h"
#include "sysinfo/memory_sizes.h"
#include "sysinfo/ports_and_keyboard.h"

namespace qvl::testing {
namespace {

// The sizes are set flush right in seven characters, with the K last and a comma between
// thousands. A size that the machine does not report gives N/A, which differs from a reported size
// of 0.
TEST(MemorySizes, ConventionalAndExtended) {
  platform::FakeMachineProbe probe;
  probe.description().conventionalKb = 640;
  EXPECT_EQ(DetectDosMemory(probe), "   640K");
  EXPECT_EQ(DetectExtendedMemory(probe), "    N/A");
  probe.description().extendedKb = 15360;
  EXPECT_EQ(DetectExtendedMemory(probe), "15,360K");
  // 65,535 is the largest size a 16-bit count of kilobytes can give, and it still fits the seven
  // characters.
  probe.description().extendedKb = 65535;
  EXPECT_EQ(DetectExtendedMemory(probe), "65,535K");
  probe.description().extendedKb = 0;
  EXPECT_EQ(DetectExtendedMemory(probe), "     0K");
}

TEST(MemorySizes, ExpandedNeedsTheManagerAndItsAnswer) {
  platform::FakeMachineProbe probe;
  // The first number is the manager's status and the second its pages of 16 KB: 64 pages are
  // 1,024K. Without a vector for interrupt 67h the pages are not believed.
  probe.description().ems = {0, 64};
  EXPECT_EQ(DetectExpandedMemory(probe), "    N/A");
  probe.description().interruptVectors[0x67] = 0xC0000140;
  EXPECT_EQ(DetectExpandedMemory(probe), " 1,024K");
  probe.description().ems = {0, 0};
  EXPECT_EQ(DetectExpandedMemory(probe), "     0K");
  // Any pages beside an error status are ignored.
  probe.description().ems = {0x80, 64};
  EXPECT_EQ(DetectExpandedMemory(probe), "    N/A");
}

TEST(Ports, EquipmentWordRows) {
  struct Row {
    uint16_t equipment;
    std::string_view serial;
    std::string_view parallel;
  };
  // Bits 9 to 11 count the serial ports and bits 14 and 15 the parallel ones. In CE00h these are
  // 111 and 11, hence 7 and 3. In 8C2Fh they are 110 and 10, hence 6 and 2. In 31FFh many other
  // bits are set and both counts stay 0.
  const Row rows[] = {
      {0x0000, "0", "0"}, {0x0200, "1", "0"}, {0x4400, "2", "1"},
      {0xCE00, "7", "3"}, {0x31FF, "0", "0"}, {0x8C2F, "6", "2"},
  };
  for (const Row& row : rows) {
    platform::FakeMachineProbe probe;
    probe.description().equipment = row.equipment;
    EXPECT_EQ(DetectSerialPorts(probe), row.serial) << std::hex << row.equipment;
    EXPECT_EQ(DetectParallelPorts(probe), row.parallel) << std::hex << row.equipment;
  }
}

// A joystick's timer runs out within 3,840 reads; without one the timers never do.
TEST(Ports, GamePortRows) {
  struct Row {
    std::optional<uint16_t> joystickReads;
    std::string_view expected;
  };
  // 3840 and 3841 lie on either side of the limit. A joystick that needs 0 reads counts as none.
  const Row rows[] = {
      {std::nullopt, "No"}, {1, "Yes"}, {200, "Yes"}, {3840, "Yes"}, {3841, "No"}, {0, "No"},
  };
  for (const Row& row : rows) {
    platform::FakeMachineProbe probe;
    probe.description().joystickReads = row.joystickReads;
    EXPECT_EQ(DetectGamePort(probe), row.expected) << row.joystickReads.value_or(-1);
    // The write to port 201h starts the timers, so it must come before the first read; otherwise
    // there would be nothing to wait for.
    EXPECT_EQ(probe.calls().front(), "out 0201 01");
  }
}

TEST(Keyboard, StatusByteRows) {
  const uint32_t status = platform::RealAddress(0x0040, 0x0096);
  platform::FakeMachineProbe probe;
  EXPECT_EQ(DetectKeyboardType(probe), "84-key");
  // Bit 10h of the byte at 0040:0096 decides alone. EFh has all the other bits set and still means
  // 84 keys, and 1Fh adds lower bits without changing the answer.
  probe.description().memory[status] = 0x10;
  EXPECT_EQ(DetectKeyboardType(probe), "101-key");
  probe.description().memory[status] = 0xEF;
  EXPECT_EQ(DetectKeyboardType(probe), "84-key");
  probe.description().memory[status] = 0x1F;
  EXPECT_EQ(DetectKeyboardType(probe), "101-key");
}

}  // namespace
}  // namespace qvl::testing
