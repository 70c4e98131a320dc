// The system reports in the program: the machine examined at start-up before the screen
// changes (CMOS.DAT first, whose floppy text SYSINFO.DAT then carries), the CMOS command
// greyed on processors without CMOS (an 8088 profile among them), the Information and CMOS
// Values commands with their dialogs, and the files' problems told to the user.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/described_machine.h"
#include "shell/commands.h"
#include "shell/tests/shell_test_support.h"
#include "sysinfo/machine_profile.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"

namespace qvl::testing {
namespace {

using platform::CoprocessorClass;
using platform::ProcessorClass;

// A probe that notes whether the framework had started when the machine was first asked.
class WatchingProbe : public platform::FakeMachineProbe {
 public:
  std::optional<std::vector<uint8_t>> GetConfigurationTable() override {
    if (!firstCallHadDesktop) firstCallHadDesktop = tv::TProgram::deskTop != nullptr;
    return FakeMachineProbe::GetConfigurationTable();
  }
  std::optional<bool> firstCallHadDesktop;
};

platform::MachineDescription ShippedProfile(std::string_view name) {
  std::ifstream in(std::string(QVL_MACHINES_DIR) + "/" + std::string(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ParsedProfile parsed = ParseMachineProfile(text.str());
  EXPECT_FALSE(parsed.error.has_value());
  return parsed.description;
}

class SystemReportsTest : public ShellTest {
 protected:
  // An AT-class machine with CMOS: an 80386, drives 1.44 MB and 1.2 MB.
  void DescribeAtMachine() {
    platform::MachineDescription& d = fake.machineProbe.description();
    d.configurationTable = std::vector<uint8_t>{8, 0, 0xFC, 0x01, 0x00, 0x70, 0, 0, 0, 0};
    d.probes = platform::ProcessorProbeAnswers(ProcessorClass::I80386);
    platform::SetCoprocessorProbeAnswers(d.probes, CoprocessorClass::None);
    d.cmos.assign(64, 0);
    d.cmos[0x0D] = 0x80;
    d.cmos[0x10] = 0x42;
  }
  // The program on `probe` instead of the fake services' own, with start-up.
  void MakeAppOn(platform::MachineProbe& probe) {
    platform::Services s = fake.services();
    app.reset();
    terminal.emplace(80, 25);
    app = std::make_unique<RecordingApp>(
        platform::Services{s.files, s.clock, s.environment, s.console, s.memory, s.machine,
                           s.printer, probe},
        *terminal);
    CloseStartUpSelection();
    app->Init();
  }
  tv::TDialog* FrontDialog() const {
    return dynamic_cast<tv::TDialog*>(tv::TProgram::deskTop->Current());
  }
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
  EXPECT_TRUE(files().FileExists(kSysInfoFileName));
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
  const Case cases[] = {{ProcessorClass::I8088, false},      {ProcessorClass::V20, false},
                        {ProcessorClass::V30, false},        {ProcessorClass::I80186, false},
                        {ProcessorClass::I80286, true},      {ProcessorClass::I80486, true},
                        {ProcessorClass::Undetermined, true}};
  for (const Case& c : cases) {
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
  ASSERT_FALSE(files().FileExists(kCmosFileName));
  bool dialog = true;
  WhenIdle([] {}, {tv::kbAltB});
  WhenIdle([&] { dialog = FrontDialog() != nullptr; });
  RunScript();
  EXPECT_FALSE(dialog);
  EXPECT_EQ(Bells(), 0);
  Finish();
}

TEST_F(SystemReportsTest, ADamagedSysInfoDatIsToldAndSetAside) {
  MakeApp();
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
  NewApp();
  std::string screen;
  WhenIdle([&] { screen = ScreenText(); }, {tv::kbEnter});
  CloseStartUpSelection();
  app->Init();
  EXPECT_NE(screen.find("SYSINFO.DAT Could Not Be Written:"), std::string::npos) << screen;
  EXPECT_EQ(files().Contents(kSysInfoFileName), before);
  Finish();
}

}  // namespace
}  // namespace qvl::testing
