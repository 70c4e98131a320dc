// The start-up examination: the record of the detectors over whole machines, SYSINFO.DAT
// and CMOS.DAT against hand-made images, and the order that lets each detector read what an
// earlier one left.
#include "sysinfo/system_information.h"

#include <gtest/gtest.h>

#include "core/records.h"
#include "platform/fake_file_system.h"
#include "platform/fake_machine_probe.h"
#include "sysinfo/tests/record_image.h"

namespace qvl::testing {
namespace {

using platform::RealAddress;

void PutBytes(platform::MachineDescription& d, uint32_t address, std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) d.memory[address + i] = static_cast<uint8_t>(bytes[i]);
}

// An MCA machine with an 80386 and an 80387, CMOS, a Microsoft mouse, a joystick, expanded
// memory and DOS 6.20.
void DescribePs2(platform::MachineDescription& d) {
  PutBytes(d, RealAddress(0xF000, 0xFFF5), "03/30/87");
  d.memory[RealAddress(0xF000, 0xFFFE)] = 0xF8;
  d.memory[RealAddress(0x0040, 0x0096)] = 0x10;
  d.configurationTable = std::vector<uint8_t>{8, 0, 0xF8, 0x01, 0x00, 0xF6, 0x40, 0, 0, 0};
  d.probes = platform::ProcessorProbeAnswers(platform::ProcessorClass::I80386);
  platform::SetCoprocessorProbeAnswers(d.probes, platform::CoprocessorClass::I80387);
  d.cmos.assign(64, 0);
  d.cmos[0x0D] = 0x80;
  d.cmos[0x10] = 0x40;
  d.cmos[0x12] = 0xF0;
  d.cmos[0x19] = 0x1E;
  d.cmos[0x14] = 0x03;
  d.cmos[0x15] = 0x80;
  d.cmos[0x16] = 0x02;
  d.cmos[0x17] = 0x00;
  d.cmos[0x18] = 0x3C;
  d.adapterClass = 9;
  d.mouse = platform::MouseDriver{};
  d.mouse->microsoft = platform::MouseDriver::Microsoft{8, 0x20, 4};
  d.conventionalKb = 640;
  d.extendedKb = 15360;
  d.interruptVectors[0x67] = 0xC8000000;
  d.ems = {0, 128};
  d.equipment = 0x4461;
  d.trueDosVersion = platform::DosVersion{6, 20};
  d.dosVersion = {6, 20};
  d.joystickReads = 100;
  d.posBase = 0x100;
}

class SystemInformationTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(RegisterRecordTypes()); }
  platform::FakeFileSystem files;
  platform::FakeMachineProbe probe;
};

TEST_F(SystemInformationTest, ExaminationWritesBothFiles) {
  DescribePs2(probe.description());
  files.PutFile("SYSINFO.DAT", std::string(6000, 'x'));
  ExaminationErrors errors = ExamineMachine(files, probe, 40'000'001);
  EXPECT_EQ(errors.cmos, platform::DosError::None);
  EXPECT_EQ(errors.sysInfo, platform::DosError::None);
  EXPECT_EQ(errors.writtenProcessor, "Intel 80386");
  EXPECT_EQ(files.Contents("CMOS.DAT"),
            TextFieldsImage(10009, {"EGA/VGA", "Yes", "3.5\" 1.44MB", "None", "1.44MB", "None",
                                    "Type: 30", "None", "   640K", "15,360K", "Operational",
                                    "Valid", "Ok", "Correct", "Correct", "Correct", "16,000K"}));
  EXPECT_EQ(files.Contents("SYSINFO.DAT"),
            TextFieldsImage(
                10010, {"PS/2 Model 80, 20MHz, 386", "03/30/87", "Intel 80386",
                        "Video Graphics Array (VGA)", "PS/2 Mouse, 2 Buttons, (Microsoft v8.20)",
                        "1.44MB, None", "41MB", "   640K", "15,360K", " 2,048K", "MCA", "80387",
                        "2", "1", "Yes", "101-key", "DOS 6.20"}));
}

// An XT: no configuration service, so no CMOS.DAT, and the floppy text does not know.
TEST_F(SystemInformationTest, AnXtWithoutCmos) {
  platform::MachineDescription& d = probe.description();
  d.memory[RealAddress(0xF000, 0xFFFE)] = 0xFE;
  PutBytes(d, RealAddress(0xF000, 0xFFF5), std::string_view("11/08/82\0", 9));
  d.probes = platform::ProcessorProbeAnswers(platform::ProcessorClass::I8088);
  platform::SetCoprocessorProbeAnswers(d.probes, platform::CoprocessorClass::None);
  d.adapterClass = 1;
  d.conventionalKb = 256;
  d.equipment = 0x0241;
  d.dosVersion = {3, 30};
  ExamineMachine(files, probe, 0);
  EXPECT_FALSE(files.FileExists("CMOS.DAT"));
  EXPECT_EQ(probe.cmosReads(), 0);
  EXPECT_EQ(files.Contents("SYSINFO.DAT"),
            TextFieldsImage(10010, {"", "11/08/82", "Intel 8088", "Color Graphics Array (CGA)",
                                    "None", "Unknown", "0MB", "   256K", "    N/A", "    N/A",
                                    "SA (PC/AT)", "None", "1", "0", "No", "84-key", "DOS 3.30"}));
}

// The coprocessor text needs the processor found before it, the bus type the table read
// for the machine type, and the floppy text the CMOS.DAT written before it.
TEST_F(SystemInformationTest, DetectorsReadWhatEarlierOnesFound) {
  platform::MachineDescription& d = probe.description();
  d.configurationTable = std::vector<uint8_t>{8, 0, 0xFC, 0x01, 0x00, 0x02, 0, 0};
  d.probes = platform::ProcessorProbeAnswers(platform::ProcessorClass::I80486);
  platform::SetCoprocessorProbeAnswers(d.probes, platform::CoprocessorClass::I80387);
  d.cmos.assign(64, 0);
  d.cmos[0x10] = 0x24;
  ExamineMachine(files, probe, 0);
  std::unique_ptr<TSysInfoRecord> info =
      ReadRecordFileOf<TSysInfoRecord>(files, "SYSINFO.DAT").record;
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Processor(), "Intel 80486");
  EXPECT_EQ(info->MathCoprocessor(), "Built-In");
  EXPECT_EQ(info->BusType(), "MCA");
  EXPECT_EQ(info->FloppyDisks(), "1.2MB, 1.44MB");
  EXPECT_EQ(info->MachineType(), "AT Clone");
}

// A CMOS.DAT left by an earlier start is not this machine's when the CMOS step finds no
// CMOS: the floppy text does not come from it.
TEST_F(SystemInformationTest, NoFloppyTextFromAnEarlierCmosDat) {
  TCmosRecord old("", "", "", "", "720KB", "None", "", "", "", "", "", "", "", "", "", "", "");
  ASSERT_EQ(WriteRecordFile(files, "CMOS.DAT", old), platform::DosError::None);
  ExamineMachine(files, probe, 0);
  EXPECT_EQ(ReadRecordFileOf<TSysInfoRecord>(files, "SYSINFO.DAT").record->FloppyDisks(),
            "Unknown");
  EXPECT_FALSE(files.FileExists("CMOS.DAT"));
}

TEST_F(SystemInformationTest, FailedWritesAreToldAndKeepTheOldFiles) {
  probe.description().cmos.assign(64, 0);
  files.PutFile("CMOS.DAT", "old cmos", platform::kAttrReadOnly);
  files.PutFile("SYSINFO.DAT", "old info", platform::kAttrReadOnly);
  ExaminationErrors errors = ExamineMachine(files, probe, 0);
  EXPECT_EQ(errors.cmos, platform::DosError::AccessDenied);
  EXPECT_EQ(errors.sysInfo, platform::DosError::AccessDenied);
  EXPECT_EQ(errors.writtenProcessor, "");
  EXPECT_EQ(files.Contents("CMOS.DAT"), "old cmos");
  EXPECT_EQ(files.Contents("SYSINFO.DAT"), "old info");
}

// A CMOS.DAT the step could not replace is what the floppy text reads, as before.
TEST_F(SystemInformationTest, TheFloppyTextReadsACmosDatThatCouldNotBeReplaced) {
  probe.description().cmos.assign(64, 0);
  TCmosRecord old("", "", "", "", "720KB", "None", "", "", "", "", "", "", "", "", "", "", "");
  ASSERT_EQ(WriteRecordFile(files, "CMOS.DAT", old), platform::DosError::None);
  files.SetAttribute("CMOS.DAT", platform::kAttrReadOnly);
  EXPECT_EQ(ExamineMachine(files, probe, 0).cmos, platform::DosError::AccessDenied);
  EXPECT_EQ(ReadRecordFileOf<TSysInfoRecord>(files, "SYSINFO.DAT").record->FloppyDisks(),
            "720KB, None");
}

// The same machine examined again leaves both files as they were, stamps and all.
TEST_F(SystemInformationTest, AnUnchangedMachineRewritesNothing) {
  DescribePs2(probe.description());
  ExamineMachine(files, probe, 40'000'001);
  const int changes = files.changeCount();
  const ExaminationErrors again = ExamineMachine(files, probe, 40'000'001);
  EXPECT_EQ(again.cmos, platform::DosError::None);
  EXPECT_EQ(again.sysInfo, platform::DosError::None);
  EXPECT_EQ(again.writtenProcessor, "Intel 80386");
  EXPECT_EQ(files.changeCount(), changes);
  EXPECT_TRUE(files.FileExists("CMOS.DAT"));
  EXPECT_TRUE(files.FileExists("SYSINFO.DAT"));
}

}  // namespace
}  // namespace qvl::testing
