// The host's machine probe over reports of a test's own (a directory tree standing in for
// /dev, /proc and /sys), the parsing of those reports, and the processor probes on the
// processor that runs the tests.
#include "platform/host_machine_probe.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/fake_environment.h"
#include "platform/host_processor_probes.h"
#include "platform/tests/temp_dir.h"

namespace platform::testing {
namespace {

// Binary mode matters, since some tests write memory images with zero bytes in them. The directory
// must already exist, because a stream creates none.
void Write(const std::string& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(HostMachineReports, RomDateFromDmi) {
  // A ROM date is eight characters, mm/dd/yy, so a four-digit year loses its century. Text in
  // another form passes through unchanged.
  EXPECT_EQ(RomDateFromDmi("03/30/1987"), "03/30/87");
  EXPECT_EQ(RomDateFromDmi("12/26/89"), "12/26/89");
  EXPECT_EQ(RomDateFromDmi("2019-04-01"), "2019-04-01");
}

// Extended memory is the total less the first 1024 KB, held within 0 to 65535. 4096 gives 3072;
// 66559 gives exactly 65535, the last total that needs no cap; 640 gives 0 instead of wrapping
// round. A report without MemTotal gives no answer, which is not the same as 0.
TEST(HostMachineReports, ExtendedMemorySaturatesAsTheBiosServiceDoes) {
  EXPECT_EQ(ExtendedKbFromMeminfo("MemTotal:        4096 kB\n"), 3072);
  EXPECT_EQ(ExtendedKbFromMeminfo("MemFree: 1 kB\nMemTotal:   66559 kB\n"), 65535);
  EXPECT_EQ(ExtendedKbFromMeminfo("MemTotal:   24678064 kB\n"), 65535);
  EXPECT_EQ(ExtendedKbFromMeminfo("MemTotal:   640 kB\n"), 0);
  EXPECT_EQ(ExtendedKbFromMeminfo("MemFree: 1 kB\n"), std::nullopt);
}

TEST(HostMachineReports, FullKeyboardByItsEventTypes) {
  const std::string powerButton = "I: Bus=0019\nN: Name=\"Power Button\"\nB: EV=3\n\n";
  // The speaker lists kbd among its handlers and is still no keyboard, so the EV line has to
  // decide, not the handlers.
  const std::string speaker = "N: Name=\"PC Speaker\"\nH: Handlers=kbd event1\nB: EV=40001\n\n";
  const std::string keyboard = "N: Name=\"AT Translated Set 2 keyboard\"\nB: EV=120013\n\n";
  EXPECT_FALSE(ListsFullKeyboard(""));
  EXPECT_FALSE(ListsFullKeyboard(powerButton + speaker));
  EXPECT_TRUE(ListsFullKeyboard(powerButton + keyboard + speaker));
}

// A report without the battery line gives no answer, so that it is not taken for a dead battery,
// which is 00h.
TEST(HostMachineReports, BatteryStatusOfTheClock) {
  EXPECT_EQ(StatusDFromRtcReport("rtc_time\t: 10:00:00\nbatt_status\t: okay\n"), 0x80);
  EXPECT_EQ(StatusDFromRtcReport("batt_status\t: dead\n"), 0x00);
  EXPECT_EQ(StatusDFromRtcReport("rtc_time\t: 10:00:00\n"), std::nullopt);
}

// Every path leads into the test's own directory. The constructor makes the directories but only
// names the files, so a fresh fixture is a machine on which nothing can be read. A test writes the
// reports it needs, and changes paths where it must, before it builds its probe.
class HostMachineProbeTest : public ::testing::Test {
 protected:
  HostMachineProbeTest() {
    paths.physicalMemory = temp.path() + "/mem";
    paths.nvram = temp.path() + "/nvram";
    paths.rtc = temp.path() + "/rtc";
    paths.dmi = temp.MakeSubdirectory("dmi");
    paths.meminfo = temp.path() + "/meminfo";
    paths.pciDevices = temp.MakeSubdirectory("pci");
    paths.ttys = temp.MakeSubdirectory("tty");
    paths.parallelPorts = temp.MakeSubdirectory("parport");
    paths.inputDevices = temp.path() + "/input-devices";
    paths.joysticks = temp.MakeSubdirectory("input");
    paths.blockDevices = temp.MakeSubdirectory("block");
    paths.devices = temp.MakeSubdirectory("dev");
    paths.processes = temp.MakeSubdirectory("proc");
  }
  // A whole disk of the kernel's list whose device file holds `bytes`.
  void AddHostDisk(const std::string& name, const std::string& bytes) {
    // A disk is put together from three places: the device entry and the size under the block
    // list, and the contents under the device directory. The size counts 512-byte sectors, so 2048
    // claims 1 MB however few bytes the device file holds.
    temp.MakeSubdirectory("block/" + name + "/device");
    Write(paths.blockDevices + "/" + name + "/size", "2048\n");
    Write(paths.devices + "/" + name, bytes);
  }
  TempDir temp;
  HostMachinePaths paths;
};

TEST_F(HostMachineProbeTest, NothingReadableGivesNoAnswers) {
  HostMachineProbe probe(paths);
  EXPECT_EQ(probe.ReadMemoryByte(RealAddress(0xFFFF, 5)), std::nullopt);
  EXPECT_EQ(probe.ReadMemoryByte(RealAddress(0x0040, 0x96)), std::nullopt);
  EXPECT_EQ(probe.ReadCmosByte(0x0D), std::nullopt);
  EXPECT_EQ(probe.ReadCmosByte(0x10), std::nullopt);
  EXPECT_EQ(probe.GetExtendedMemorySize(), std::nullopt);
  // These calls return plain numbers and cannot say "unknown", so they fall back to 640 KB and an
  // empty equipment list.
  EXPECT_EQ(probe.GetMemorySize(), 640);
  EXPECT_EQ(probe.GetEquipmentList(), 0);
  EXPECT_LT(probe.DetectGraph(), 0);
  // With no mouse the function number comes back in ax untouched, which is how a caller sees that
  // nobody answered.
  EXPECT_EQ(probe.MouseCall(0x21, 0, 0).ax, 0x21);
  // Writing to the game port starts its timers. Without a joystick they never run out, so both
  // reads give FFh.
  probe.OutputByte(0x201, 1);
  EXPECT_EQ(probe.InputByte(0x201), 0xFF);
  EXPECT_EQ(probe.InputByte(0x201), 0xFF);
}

// The PC/AT answer of the configuration service, the DOS of the platform, no expanded
// memory manager and no Micro Channel.
TEST_F(HostMachineProbeTest, ServicesOfAnAtClassMachine) {
  HostMachineProbe probe(paths);
  std::optional<std::vector<uint8_t>> table = probe.GetConfigurationTable();
  ASSERT_TRUE(table.has_value());
  // The indexes below go up to 5, so a shorter table must stop the test here.
  ASSERT_GE(table->size(), 6u);
  EXPECT_EQ((*table)[2], 0xFC);
  EXPECT_EQ((*table)[3], 0x01);
  EXPECT_EQ((*table)[5] & 0x02, 0);
  EXPECT_EQ(probe.GetTrueDosVersion().al, 0x06);
  EXPECT_EQ(probe.GetTrueDosVersion().major, 5);
  EXPECT_EQ(probe.GetDosVersion().major, 5);
  EXPECT_EQ(probe.DrDosVersion(), std::nullopt);
  // A null vector shows that no expanded memory manager has hooked the interrupt.
  EXPECT_EQ(probe.GetInterruptVector(0x67), 0u);
  EXPECT_EQ(probe.GetPosBase(), std::nullopt);
}

TEST_F(HostMachineProbeTest, FirmwareReportsStandForTheRom) {
  Write(paths.dmi + "/bios_date", "06/06/1992\n");
  Write(paths.dmi + "/bios_vendor", "Dell Inc.\n");
  Write(paths.inputDevices, "N: Name=\"AT Translated Set 2 keyboard\"\nB: EV=120013\n");
  HostMachineProbe probe(paths);
  std::string date;
  // The date takes offsets 5 to 12. The loop runs on to 15 and adds only bytes that answer, so a
  // result of exactly eight characters also shows that the last three are silent.
  for (uint16_t offset = 5; offset < 16; ++offset) {
    if (auto byte = probe.ReadMemoryByte(RealAddress(0xFFFF, offset))) date += char(*byte);
  }
  EXPECT_EQ(date, "06/06/92");
  EXPECT_EQ(probe.ReadMemoryByte(RealAddress(0xFFFF, 13)), std::nullopt);
  EXPECT_EQ(probe.ReadMemoryByte(RealAddress(0xF000, 0xE076)), 'D');
  EXPECT_EQ(probe.ReadMemoryByte(RealAddress(0xF000, 0xE079)), 'l');
  // Only the vendor's first word stands in the ROM: "Dell" fills E076h to E079h and " Inc." is
  // left out.
  EXPECT_EQ(probe.ReadMemoryByte(RealAddress(0xF000, 0xE07A)), std::nullopt);
  // This byte comes from the input device report, through the keyboard written above.
  EXPECT_EQ(probe.ReadMemoryByte(RealAddress(0x0040, 0x0096)), 0x10);
}

// Where the first megabyte can be read, everything in it comes from there.
TEST_F(HostMachineProbeTest, PhysicalMemoryWinsOverTheFirmwareReports) {
  std::string memory(0x100000, '\0');
  // FFFF:0005 is FFFF0h + 5 = FFFF5h, so the eight characters end at FFFFCh.
  memory.replace(0xFFFF5, 8, "01/10/84");
  // The memory size is a little-endian word at 413h: 7Fh and 02h make 027Fh, which is 639 KB, one
  // less than the fallback of 640.
  memory[0x413] = static_cast<char>(0x7F);
  memory[0x414] = 0x02;
  // Zero on purpose: the keyboard report below would give 10h here, so reading 0 proves which
  // source was used.
  memory[0x496] = 0x00;
  Write(paths.physicalMemory, memory);
  Write(paths.dmi + "/bios_date", "06/06/1992\n");
  Write(paths.inputDevices, "N: Name=\"AT Translated Set 2 keyboard\"\nB: EV=120013\n");
  HostMachineProbe probe(paths);
  EXPECT_EQ(probe.ReadMemoryByte(0xFFFF5), '0');
  EXPECT_EQ(probe.ReadMemoryByte(0xFFFFC), '4');
  // A zero byte that was read is an answer. From the firmware reports alone this address gives
  // none.
  EXPECT_EQ(probe.ReadMemoryByte(0xFFFFD), 0);
  EXPECT_EQ(probe.ReadMemoryByte(0x496), 0);
  EXPECT_EQ(probe.ReadMemoryByte(0x100000), std::nullopt);
  EXPECT_EQ(probe.GetMemorySize(), 639);
}

// Host disks from 80h in the order of their names; an image takes its drive's number; a disk
// that cannot be read does not answer.
TEST_F(HostMachineProbeTest, HardDisksAreTheHostsThenTheImages) {
  // Added out of order to show the sorting. Each disk is filled with the last letter of its name,
  // so the first byte of a sector tells which disk it came from.
  AddHostDisk("sdb", std::string(512, 'b'));
  AddHostDisk("sda", std::string(512, 'a'));
  AddHostDisk("sdc", std::string(512, 'c'));
  // In the kernel's list but without a device file, so it keeps its number, 83h, and cannot be
  // read.
  temp.MakeSubdirectory("block/sdd/device");
  Write(paths.blockDevices + "/sdd/size", "2048\n");
  // Longer than a sector, to show that only the first 512 bytes are returned.
  Write(temp.path() + "/image", std::string(600, 'i'));
  // The image at 81h hides sdb without moving sdc, which stays at 82h. The one at 85h answers
  // although 84h is empty, and the one at 86h names a file that does not exist.
  paths.diskImages = {{0x81, temp.path() + "/image"},
                      {0x85, temp.path() + "/image"},
                      {0x86, temp.path() + "/missing"}};
  HostMachineProbe probe(paths);
  // Gives the first byte of the boot sector, or -1 when the drive does not answer.
  auto first = [&](uint8_t drive) -> int {
    std::optional<std::vector<uint8_t>> sector = probe.ReadBootSector(drive);
    if (!sector) return -1;
    EXPECT_EQ(sector->size(), 512u);
    return sector->empty() ? 0 : (*sector)[0];
  };
  EXPECT_EQ(first(0x80), 'a');
  EXPECT_EQ(first(0x81), 'i');
  EXPECT_EQ(first(0x82), 'c');
  EXPECT_EQ(first(0x83), -1);
  EXPECT_EQ(first(0x84), -1);
  EXPECT_EQ(first(0x85), 'i');
  EXPECT_EQ(first(0x86), -1);
}

// Conventional memory is this process in DOS terms, made again for each list of lists.
TEST_F(HostMachineProbeTest, DosMemoryIsThisProcess) {
  // Declared before the probe so that it outlives it: the probe reads the environment again at
  // each GetListOfLists.
  FakeEnvironment environment;
  environment.Set("PATH", "/bin");
  environment.SetProgramPath("/x/QVLMGR");
  HostMachineProbe probe(paths);
  probe.SetProcessSource(environment, nullptr);
  const std::optional<uint32_t> listOfLists = probe.GetListOfLists();
  ASSERT_TRUE(listOfLists.has_value());
  // The answer is a far pointer, segment in the high word and offset in the low. DOS keeps the
  // segment of the first memory block in the word just before the list, hence the offset less 2.
  const uint32_t below = RealAddress(static_cast<uint16_t>(*listOfLists >> 16),
                                     static_cast<uint16_t>(*listOfLists & 0xFFFF) - 2);
  const uint16_t firstBlock =
      static_cast<uint16_t>(*probe.ReadMemoryByte(below) | *probe.ReadMemoryByte(below + 1) << 8);
  // 'M' marks a memory block that has another after it.
  EXPECT_EQ(probe.ReadMemoryByte(RealAddress(firstBlock, 0)), 'M');
  const uint16_t psp = probe.GetCurrentPsp();
  // A program segment prefix opens with the bytes CDh 20h, an INT 20h instruction. The first is
  // checked here and the second on the shell's own prefix below.
  EXPECT_EQ(probe.ReadMemoryByte(RealAddress(psp, 0)), 0xCD);
  EXPECT_EQ(probe.GetInterruptVector(0x2E) & 0xFFFF, 0u);
  const uint16_t shell = static_cast<uint16_t>(probe.GetInterruptVector(0x2E) >> 16);
  EXPECT_EQ(probe.ReadMemoryByte(RealAddress(shell, 1)), 0x20);
  auto environmentText = [&] {
    // The word at 2Ch of the prefix is the environment's segment. It is read afresh on each call,
    // so the lambda follows the environment if a rebuild moves it.
    const uint16_t segment =
        static_cast<uint16_t>(*probe.ReadMemoryByte(RealAddress(psp, 0x2C)) |
                              *probe.ReadMemoryByte(RealAddress(psp, 0x2D)) << 8);
    std::string text;
    for (uint16_t i = 0; i < 9; ++i)
      text += static_cast<char>(*probe.ReadMemoryByte(RealAddress(segment, i)));
    return text;
  };
  EXPECT_EQ(environmentText(), std::string("PATH=/bin", 9));
  // The change must not show until the next GetListOfLists, so a walk through memory sees one
  // steady picture. Both values are nine characters long, so the same lambda reads either.
  environment.Set("PATH", "/usr");
  EXPECT_EQ(environmentText(), std::string("PATH=/bin", 9));
  probe.GetListOfLists();
  EXPECT_EQ(environmentText(), std::string("PATH=/usr", 9));
  EXPECT_TRUE(probe.MultiplexCall(0x4300, 0).carry);
  EXPECT_EQ(probe.MultiplexCall(0xD44D, 0).ax, 0xD44D);
}

// Many bytes at once are the bytes one at a time, across the DOS memory image's edges, with
// the first megabyte readable or not.
TEST_F(HostMachineProbeTest, MemoryReadAtOnceIsMemoryReadByteByByte) {
  FakeEnvironment environment;
  environment.Set("PATH", "/bin");
  environment.SetProgramPath("/x/QVLMGR");
  Write(paths.dmi + "/bios_date", "06/06/1992\n");
  Write(paths.dmi + "/bios_vendor", "Dell Inc.\n");
  Write(paths.inputDevices, "N: Name=\"AT Translated Set 2 keyboard\"\nB: EV=120013\n");
  for (const bool physical : {false, true}) {
    SCOPED_TRACE(physical ? "with the first megabyte" : "without it");
    if (physical) {
      std::string memory(0x100000, '\0');
      // Neighbouring bytes differ and the pattern repeats only after 256, so a read that is off by
      // a few bytes is caught.
      for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<char>(i * 7 + 3);
      Write(paths.physicalMemory, memory);
    }
    HostMachineProbe probe(paths);
    probe.SetProcessSource(environment, nullptr);
    probe.GetListOfLists();
    // Each start covers 200h bytes. 400h takes in the keyboard byte at 496h, 9FF00h crosses the
    // 640 KB line at A0000h, FE000h holds the vendor's name at FE076h, and FFF80h spans the ROM
    // date and runs past the end of the megabyte.
    for (const uint32_t start : {0x400u, 0x2500u, 0x9FF00u, 0xFE000u, 0xFFF80u}) {
      // Prefilled with a value other than the EEh passed for unanswered bytes, so that a byte
      // ReadMemory skips can be told from one it filled in.
      std::vector<uint8_t> bytes(0x200, 0x5A);
      probe.ReadMemory(start, bytes, 0xEE);
      for (uint32_t i = 0; i < bytes.size(); ++i) {
        ASSERT_EQ(bytes[i], probe.ReadMemoryByte(start + i).value_or(0xEE)) << start + i;
      }
    }
  }
}

TEST_F(HostMachineProbeTest, CmosFromNvramAndTheClock) {
  // The device leaves out the 14 clock registers, so register r is at byte r - 14, and 114 bytes
  // end at register 7Fh.
  std::string nvram(114, '\0');
  nvram[0] = 0x40;  // register 0Eh
  nvram[2] = 0x40;  // register 10h
  Write(paths.nvram, nvram);
  Write(paths.rtc, "batt_status\t: okay\n");
  HostMachineProbe probe(paths);
  // Register 0Dh lies below the first byte of nvram; its answer comes from the clock's battery
  // line.
  EXPECT_EQ(probe.ReadCmosByte(0x0D), 0x80);
  EXPECT_EQ(probe.ReadCmosByte(0x0E), 0x40);
  EXPECT_EQ(probe.ReadCmosByte(0x10), 0x40);
  EXPECT_EQ(probe.ReadCmosByte(0x7F), 0);
  EXPECT_EQ(probe.ReadCmosByte(0x80), std::nullopt);
  EXPECT_EQ(probe.ReadCmosByte(0x00), std::nullopt);
}

// A /dev/nvram shorter than the CMOS answers only the registers it holds.
TEST_F(HostMachineProbeTest, ShortNvramAnswersWhatItHolds) {
  // Three bytes hold registers 0Eh to 10h; 11h would be the fourth.
  Write(paths.nvram, std::string(3, '\x01'));
  HostMachineProbe probe(paths);
  EXPECT_EQ(probe.ReadCmosByte(0x10), 1);
  EXPECT_EQ(probe.ReadCmosByte(0x11), std::nullopt);
}

TEST_F(HostMachineProbeTest, PortsAdapterAndMemoryFromTheKernelsReports) {
  for (const char* name : {"ttyS0", "ttyS1", "ttyS2"})
    temp.MakeSubdirectory(std::string("tty/") + name);
  Write(paths.ttys + "/ttyS0/type", "4\n");
  // Type 0 is a port with no chip behind it, so only two of the three are counted.
  Write(paths.ttys + "/ttyS1/type", "0\n");
  Write(paths.ttys + "/ttyS2/type", "4\n");
  temp.MakeSubdirectory("parport/parport0");
  temp.MakeSubdirectory("pci/0000:00:01.0");
  temp.MakeSubdirectory("pci/0000:00:02.0");
  Write(paths.pciDevices + "/0000:00:01.0/class", "0x060000\n");
  Write(paths.pciDevices + "/0000:00:02.0/class", "0x030000\n");
  Write(paths.meminfo, "MemTotal:       16384 kB\n");
  Write(paths.joysticks + "/js0", "");
  HostMachineProbe probe(paths);
  // The serial count starts at bit 9 and the parallel count at bit 14: 0400h + 4000h = 4400h.
  EXPECT_EQ(probe.GetEquipmentList(), 2 << 9 | 1 << 14);
  EXPECT_EQ(probe.DetectGraph(), 9);
  EXPECT_EQ(probe.GetExtendedMemorySize(), 15360);
  probe.OutputByte(0x201, 1);
  // The order of the reads matters. The write starts the timers, so the first read finds all four
  // axis bits high, and by the second at least one has dropped. That is what tells a joystick from
  // an empty port.
  EXPECT_EQ(probe.InputByte(0x201) & 0x0F, 0x0F);
  EXPECT_NE(probe.InputByte(0x201) & 0x0F, 0x0F);
}

TEST_F(HostMachineProbeTest, MouseAnswersWhenTheTerminalReportsIt) {
  HostMachineProbe probe(paths);
  probe.SetTerminalMouse(true);
  // The reset answers with FFFFh for a driver that is present and with three buttons.
  EXPECT_EQ(probe.MouseCall(0x21, 0, 0), (MouseRegisters{0xFFFF, 3, 0}));
  EXPECT_EQ(probe.MouseCall(0x24, 0, 0).ax, 0xFFFF);
  EXPECT_EQ(probe.MouseCall(0x70, 0xABCD, 0).ax, 0x70);
  EXPECT_EQ(probe.MouseCall(0x266C, 0, 0).bx, 0);
}

#if defined(__x86_64__)
// The probes run on this processor: an 80486 or later with its coprocessor built in, and
// the flags and the coprocessor's control word as they were before.
TEST(HostProcessorProbes, RunOnThisProcessorAndPutItsStateBack) {
  // Differs from 037Fh, the word that initialising the coprocessor leaves, so a probe that fails
  // to put the old word back is noticed at the end.
  uint16_t control = 0x027F;
  asm volatile("fldcw %0" : : "m"(control));
  EXPECT_EQ(host_probes::ShiftCount(), 0xFF);
  EXPECT_EQ(host_probes::PushStackPointer(), true);
  EXPECT_EQ(host_probes::FlagsHighNibbleBits(), FlagsHighNibble::Free);
  EXPECT_EQ(host_probes::AlignmentFlag(), true);
  EXPECT_EQ(host_probes::CoprocessorInit(), 0x037F);
  std::optional<uint16_t> status = host_probes::InfinityCompare();
  ASSERT_TRUE(status.has_value());
  // The mask keeps condition bits C3 (4000h) and C0 (0100h). C0 alone means "less than", so the
  // two operands were not taken as equal.
  EXPECT_EQ(*status & 0x4100, 0x0100);
  uint16_t after = 0;
  asm volatile("fnstcw %0" : "=m"(after));
  EXPECT_EQ(after, 0x027F);
  // Bit 18 is the alignment check flag and bit 14 the nested task flag. Both must be clear again,
  // as code that runs later does not expect either.
  const uint64_t flags = __builtin_ia32_readeflags_u64();
  EXPECT_EQ(flags & (1u << 18), 0u);
  EXPECT_EQ(flags & (1u << 14), 0u);
  // Goes back to the usual control word, so later tests in this process do not compute with the
  // precision set above.
  control = 0x037F;
  asm volatile("fldcw %0" : : "m"(control));
}
#endif

}  // namespace
}  // namespace platform::testing
