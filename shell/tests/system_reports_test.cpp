// The system reports in the program: the machine examined at start-up before the screen
// changes (the partition tables first, whose total the hard disk text of SYSINFO.DAT
// carries, then CMOS.DAT, whose floppy text it carries too), the CMOS command greyed on
// processors without CMOS (an 8088 profile among them), the Information, CMOS Values and
// HD Partition commands with their dialogs, the Memory Map and Environment windows, and the
// files' problems told to the user.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/described_machine.h"
#include "shell/commands.h"
#include "shell/tests/shell_test_support.h"
#include "sysinfo/machine_profile.h"
#include "sysinfo/report_windows.h"
#include "sysinfo/tests/dos_memory_fixture.h"
#include "sysinfo/tests/partition_fixture.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"

namespace qvl::testing {
namespace {

using platform::CoprocessorClass;
using platform::ProcessorClass;

// A probe that notes whether the framework had started when the machine was first asked,
// and when the first disk was read.
class WatchingProbe : public platform::FakeMachineProbe {
 public:
  // Notes the moment of the first call, then hands over to the fake, so the examination gets its
  // usual answer. The `!` asks whether the optional is still empty, not what it holds: a stored
  // false is kept by later calls.
  std::optional<std::vector<uint8_t>> GetConfigurationTable() override {
    if (!firstCallHadDesktop) firstCallHadDesktop = tv::TProgram::deskTop != nullptr;
    configurationAsked = true;
    return FakeMachineProbe::GetConfigurationTable();
  }
  // The first disk read stores true if the configuration table had not been asked for by then.
  // Later reads leave the note alone, whatever has been asked since.
  std::optional<std::vector<uint8_t>> ReadBootSector(uint8_t drive) override {
    if (!diskReadBeforeExamination) diskReadBeforeExamination = !configurationAsked;
    return FakeMachineProbe::ReadBootSector(drive);
  }
  // Empty until the call in question comes. An empty optional equals neither true nor false, so a
  // test comparing it with either also fails when the probe was never asked.
  std::optional<bool> firstCallHadDesktop;
  std::optional<bool> diskReadBeforeExamination;
  bool configurationAsked = false;
};

// Reads the profile in binary, so its line ends reach the parser unchanged. A file that cannot be
// opened gives an empty text; a parse error fails the test but does not stop it, and the
// description is still returned.
platform::MachineDescription ShippedProfile(std::string_view name) {
  std::ifstream in(std::string(QVL_MACHINES_DIR) + "/" + std::string(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ParsedProfile parsed = ParseMachineProfile(text.str());
  EXPECT_FALSE(parsed.error.has_value());
  return parsed.description;
}

// The machine is examined while the program starts, so a test describes it in `fake.machineProbe`
// first and starts the program afterwards.
class SystemReportsTest : public ShellTest {
 protected:
  // An AT-class machine with CMOS: an 80386, drives 1.44 MB and 1.2 MB.
  void DescribeAtMachine() {
    platform::MachineDescription& d = fake.machineProbe.description();
    d.configurationTable = std::vector<uint8_t>{8, 0, 0xFC, 0x01, 0x00, 0x70, 0, 0, 0, 0};
    // This replaces all the probe answers, so the coprocessor's answers have to be put in after
    // it.
    d.probes = platform::ProcessorProbeAnswers(ProcessorClass::I80386);
    platform::SetCoprocessorProbeAnswers(d.probes, CoprocessorClass::None);
    // Sizes and clears the 64 bytes, so it must come before the single bytes are set.
    d.cmos.assign(64, 0);
    // Bit 7 of register 0Dh is the clock chip's sign that the CMOS contents are valid.
    d.cmos[0x0D] = 0x80;
    // One drive type in each half: the high 4 is the first drive, 1.44 MB, the low 2 the second,
    // 1.2 MB.
    d.cmos[0x10] = 0x42;
  }
  // The program on `probe` instead of the fake services' own, with start-up.
  void MakeAppOn(platform::MachineProbe& probe) {
    platform::Services s = fake.services();
    // The old program was built on the old terminal, which `emplace` destroys, so the program has
    // to go first.
    app.reset();
    terminal.emplace(80, 25);
    app = std::make_unique<RecordingApp>(
        platform::Services{s.files, s.clock, s.environment, s.console, s.memory, s.machine,
                           s.printer, probe},
        *terminal);
    CloseStartUpSelection();
    app->Init();
  }
  // Null when nothing is current on the desktop or when the current view is no dialog, such as a
  // plain window. The tests take null to mean that no dialog is open.
  tv::TDialog* FrontDialog() const {
    return dynamic_cast<tv::TDialog*>(tv::TProgram::deskTop->Current());
  }
  // Counts the BEL characters in the console output collected so far, so a test can tell one bell
  // from several or from none.
  int Bells() const {
    int bells = 0;
    for (const char c : fake.console.output()) bells += c == '\a';
    return bells;
  }
};

TEST_F(SystemReportsTest, TheMachineIsExaminedBeforeTheScreenChanges) {
  WatchingProbe probe;
  MakeAppOn(probe);
  EXPECT_EQ(probe.firstCallHadDesktop, false);
  EXPECT_EQ(probe.diskReadBeforeExamination, true);
  EXPECT_TRUE(files().FileExists(kSysInfoFileName));
  Finish();
}

// Megabytes of 1,000,000 bytes, rounded up, of every disk's partitions, past 4 GB too.
TEST_F(SystemReportsTest, TheHardDiskTextIsThePartitionTotal) {
  // The largest sector count the 32-bit field holds: 4,294,967,295 sectors of 512 bytes, just
  // under 2.2 million megabytes on one disk.
  const Entry whole = MakeEntry(0x00, 0x07, 0, 0, 1, 254, 1023, 63, 2048, 0xFFFFFFFF);
  struct Row {
    std::map<uint8_t, std::vector<uint8_t>> disks;
    std::string_view text;
  };
  // The primary DOS partition has 75,203,072 bytes, so 75.2 becomes 76. Two whole disks have
  // 4,398,046,510,080 bytes, so 4398046.5 becomes 4398047; a sum kept in 32 bits would fail here.
  const Row rows[] = {
      {{}, "0MB"},
      {{{0x80, BootSector({kPrimaryDos})}}, "76MB"},
      {{{0x80, BootSector({whole})}, {0x81, BootSector({whole})}}, "4398047MB"},
  };
  for (const Row& row : rows) {
    fake.machineProbe.description().bootSectors = row.disks;
    MakeApp();
    EXPECT_EQ(app->partitions().NoHardDisk, row.disks.empty());
    std::unique_ptr<TSysInfoRecord> info = ReadRecord<TSysInfoRecord>(kSysInfoFileName);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->HardDisks(), row.text);
    Finish();
  }
}

TEST_F(SystemReportsTest, HdPartitionShowsTheTableOfTheFirstDisk) {
  // Nothing answers at 0x80, so the first disk is the first one found, 0x81, and not a fixed drive
  // number. The empty table on 0x82 must not be shown in its place.
  fake.machineProbe.description().bootSectors[0x81] = BootSector({kPrimaryDos});
  fake.machineProbe.description().bootSectors[0x82] = BootSector({});
  MakeApp();
  // These start with values the checks below reject, so the test also fails if the step that looks
  // at the dialog never runs.
  uint16_t helpContext = 0;
  bool shown = false;
  // A step runs its function and then presses its keys. The empty function just waits for the
  // program to be idle; the result of the key is seen by the next step.
  WhenIdle([] {}, {tv::kbAltP});
  WhenIdle(
      [&] {
        shown = ScreenShows("Hard Disk Partition Table") &&
                ScreenShows("Pri DOS Yes    1     0     1     15   383    63         63") &&
                ScreenShows("Total disk space is 75,203,072 bytes");
        if (FrontDialog() != nullptr) helpContext = FrontDialog()->helpCtx;
      },
      {tv::kbEnter});
  WhenIdle([&] { EXPECT_EQ(FrontDialog(), nullptr); });
  RunScript();
  EXPECT_TRUE(shown) << ScreenText();
  EXPECT_EQ(helpContext, 69);
  EXPECT_EQ(Bells(), 0);
  Finish();
}

TEST_F(SystemReportsTest, HdPartitionWithoutAHardDiskOnlySoundsTheBell) {
  MakeApp();
  // Starts as true, so that a look that never took place cannot pass for a missing dialog.
  bool dialog = true;
  WhenIdle([] {}, {tv::kbAltP});
  WhenIdle([&] { dialog = FrontDialog() != nullptr; });
  RunScript();
  EXPECT_FALSE(dialog);
  EXPECT_EQ(Bells(), 1);
  Finish();
}

// Alt-M twice and Alt-F6: windows numbered by their kind, each over the desktop.
TEST_F(SystemReportsTest, MemoryMapAndEnvironmentOpenTheirWindows) {
  // The counters are static and outlive a window or a program. Without the reset the numbers would
  // depend on which tests ran before.
  TMemoryMapWindow::nextNumber = 1;
  TEnvironmentWindow::nextNumber = 1;
  platform::MachineDescription& d = fake.machineProbe.description();
  DosMemoryFixture m(d);
  d.currentPsp = 0x0300;
  m.ListOfLists(0x02FF);
  // The only block of the chain, as 'Z' marks the last. Its size is 0xA000 - 0x0300 = 40,192
  // paragraphs of 16 bytes, which are the 643072 bytes and 628.0k in the map.
  m.Block(0x02FF, 'Z', 0x0300, 0xA000 - 0x0300, "QVLMGR");
  m.Psp(0x0300, 0x0200);
  // The environment's own block: its header lies one paragraph below segment 0x0200, to which the
  // PSP points, and its owner is the program at 0x0300.
  m.Block(0x01FF, 'M', 0x0300, 0x0010);
  m.Environment(0x0200, {"PATH=C:\\DOS"}, "C:\\QVLMGR\\QVLMGR.EXE");
  // Set in the environment service and not in the DOS memory above, whose block holds just PATH:
  // the Environment window is expected to show this one.
  fake.environment.Set("PROMPT", "$P$G");
  MakeApp();
  std::string map;
  std::string environment;
  WhenIdle([] {}, {tv::kbAltM});
  // The map's text is taken before the keys are pressed, while no other window can cover it.
  WhenIdle([&] { map = ScreenText(); }, {tv::kbAltM, tv::kbAltF6});
  WhenIdle([&] { environment = ScreenText(); });
  RunScript();
  EXPECT_NE(map.find("Viewing DOS Memory Map"), std::string::npos) << map;
  EXPECT_NE(map.find("    02FF   628.0k   643072    0300   Program              QVLMGR.EXE"),
            std::string::npos)
      << map;
  EXPECT_NE(environment.find("Viewing DOS Environment"), std::string::npos) << environment;
  EXPECT_NE(environment.find("PROMPT=$P$G"), std::string::npos) << environment;
  std::vector<short> numbers;
  // The views come front to back: the environment window with its own number 1, then the second
  // memory map, then the first. Other views on the desktop are passed over.
  for (tv::TView* view : tv::TProgram::deskTop->SubViews()) {
    if (dynamic_cast<TMemoryMapWindow*>(view) || dynamic_cast<TEnvironmentWindow*>(view)) {
      numbers.push_back(static_cast<tv::TWindow*>(view)->number);
    }
  }
  EXPECT_EQ(numbers, (std::vector<short>{1, 2, 1}));
  EXPECT_FALSE(files().FileExists("TEMP.$$$"));
  Finish();
}

// CMOS.DAT is written first: the floppy text of SYSINFO.DAT is read from it.
TEST_F(SystemReportsTest, TheFloppyTextComesFromTheCmosWrittenFirst) {
  DescribeAtMachine();
  MakeApp();
  std::unique_ptr<TSysInfoRecord> info = ReadRecord<TSysInfoRecord>(kSysInfoFileName);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->FloppyDisks(), "1.44MB, 1.2MB");
  EXPECT_EQ(info->HardDisks(), "0MB");
  EXPECT_EQ(ReadRecord<TCmosRecord>(kCmosFileName)->FloppyBName(), "5.25\" 1.2MB");
  Finish();
}

TEST_F(SystemReportsTest, TheCmosCommandFollowsTheProcessorFound) {
  struct Case {
    ProcessorClass processor;
    bool enabled;
  };
  // Processors below the 80286 have the command greyed. One that could not be determined keeps it,
  // so a doubtful result does not take the command away.
  const Case cases[] = {{ProcessorClass::I8088, false},      {ProcessorClass::V20, false},
                        {ProcessorClass::V30, false},        {ProcessorClass::I80186, false},
                        {ProcessorClass::I80286, true},      {ProcessorClass::I80486, true},
                        {ProcessorClass::Undetermined, true}};
  for (const Case& c : cases) {
    // Has to be set before the start, since the processor found there decides the command's state.
    fake.machineProbe.description().probes = platform::ProcessorProbeAnswers(c.processor);
    MakeApp();
    EXPECT_EQ(tv::TView::CommandEnabled(cmCmosValues), c.enabled) << int(c.processor);
    Finish();
  }
}

// On the shipped XT the command is greyed from start to end and its key does nothing.
TEST_F(SystemReportsTest, TheCmosCommandIsGreyedOnTheXtProfile) {
  platform::DescribedMachine xt(ShippedProfile("xt_8088.machine"));
  MakeAppOn(xt);
  EXPECT_FALSE(tv::TView::CommandEnabled(cmCmosValues));
  EXPECT_FALSE(files().FileExists(kCmosFileName));
  bool dialog = true;
  WhenIdle([] {}, {tv::kbAltB});
  WhenIdle([&] { dialog = FrontDialog() != nullptr; });
  RunScript();
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(tv::TView::CommandEnabled(cmCmosValues));
  Finish();
}

TEST_F(SystemReportsTest, InformationShowsTheSystemInformationDialog) {
  DescribeAtMachine();
  MakeApp();
  uint16_t helpContext = 0;
  bool shown = false;
  WhenIdle([] {}, {tv::kbAltI});
  WhenIdle(
      [&] {
        // The processor comes from the probe answers, the drives from CMOS byte 0x10, so both
        // sources must have reached the dialog.
        shown = ScreenShows("System Information") && ScreenShows("Intel 80386") &&
                ScreenShows("1.44MB, 1.2MB");
        if (FrontDialog() != nullptr) helpContext = FrontDialog()->helpCtx;
      },
      {tv::kbEnter});
  WhenIdle([&] { EXPECT_EQ(FrontDialog(), nullptr); });
  RunScript();
  EXPECT_TRUE(shown) << ScreenText();
  EXPECT_EQ(helpContext, 68);
  Finish();
}

TEST_F(SystemReportsTest, CmosValuesShowsTheCmosDialog) {
  DescribeAtMachine();
  MakeApp();
  uint16_t helpContext = 0;
  bool shown = false;
  WhenIdle([] {}, {tv::kbAltB});
  WhenIdle(
      [&] {
        shown = ScreenShows("CMOS Information") && ScreenShows("Secondary: 5.25\" 1.2MB");
        if (FrontDialog() != nullptr) helpContext = FrontDialog()->helpCtx;
      },
      {tv::kbEsc});
  RunScript();
  EXPECT_TRUE(shown) << ScreenText();
  EXPECT_EQ(helpContext, 65);
  Finish();
}

// A machine whose CMOS cannot be read leaves no CMOS.DAT: the command does nothing.
TEST_F(SystemReportsTest, CmosValuesDoesNothingWithoutTheFile) {
  MakeApp();
  // Makes sure of the starting point: the plain fake machine has no CMOS described, so the start
  // wrote no file.
  ASSERT_FALSE(files().FileExists(kCmosFileName));
  bool dialog = true;
  WhenIdle([] {}, {tv::kbAltB});
  WhenIdle([&] { dialog = FrontDialog() != nullptr; });
  RunScript();
  EXPECT_FALSE(dialog);
  // Unlike HD Partition without a disk, this command does not even sound the bell.
  EXPECT_EQ(Bells(), 0);
  Finish();
}

TEST_F(SystemReportsTest, ADamagedSysInfoDatIsToldAndSetAside) {
  MakeApp();
  // Damaged only after the start, because the examination writes this file and would replace the
  // damage.
  files().PutFile(kSysInfoFileName, "damaged");
  std::string screen;
  WhenIdle([] {}, {tv::kbAltI});
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  RunScript();
  EXPECT_NE(screen.find("SYSINFO.DAT"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("System Information"), std::string::npos) << screen;
  EXPECT_EQ(Bells(), 1);
  Finish();
}

// The file of an earlier start stays; it is read-only here.
TEST_F(SystemReportsTest, AFileTheExaminationCannotWriteIsTold) {
  TSysInfoRecord old("", "", "Intel 80286", "", "", "", "", "", "", "", "", "", "", "", "", "", "");
  PutRecord(kSysInfoFileName, old);
  const std::string before = *files().Contents(kSysInfoFileName);
  files().SetAttribute(kSysInfoFileName, platform::kAttrReadOnly);
  // The program is made without being started, as the step below must be waiting before `Init`
  // runs.
  NewApp();
  std::string screen;
  // The message appears during `Init`, so there is no `RunScript` here. This step is queued ahead
  // of the one for the start-up selection, and its Enter answers the message.
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  CloseStartUpSelection();
  app->Init();
  EXPECT_NE(screen.find("SYSINFO.DAT Could Not Be Written:"), std::string::npos) << screen;
  EXPECT_EQ(files().Contents(kSysInfoFileName), before);
  Finish();
}

}  // namespace
}  // namespace qvl::testing
