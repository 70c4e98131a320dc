// The CMOS record from the registers, the machines without CMOS memory, and CMOS.DAT.
#include "sysinfo/cmos_information.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/records.h"
#include "platform/fake_file_system.h"
#include "platform/fake_machine_probe.h"
#include "sysinfo/tests/record_image.h"

namespace qvl::testing {
namespace {

using platform::RealAddress;

// Starts each test with a machine that has a configuration table and 64 CMOS registers, zero
// except for 0x0D. Tests change single registers through cmos() and read the result with Read() or
// GatherCmosInformation.
class CmosInformationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record types must be registered before records are written to a file.
    ASSERT_TRUE(RegisterRecordTypes());
    probe.description().configurationTable = std::vector<uint8_t>{8, 0, 0xFC, 1, 0, 0x70, 0, 0};
    probe.description().cmos.assign(64, 0);
    // Bit 7 is set here so that the battery reads as operational; the rows that expect otherwise
    // clear it.
    cmos(0x0D) = 0x80;
  }
  // Checked access: an index past the shortened register list throws. The reference does not
  // survive a resize or assign.
  uint8_t& cmos(size_t index) { return probe.description().cmos.at(index); }
  // Null when a register that the record needs cannot be read. A successful read also adds to the
  // memory total in state.
  std::unique_ptr<TCmosRecord> Read() { return ReadCmosRecord(probe, state); }

  platform::FakeMachineProbe probe;
  platform::FakeFileSystem files;
  DetectorState state;
};

// Each row sets some registers and looks at one field of the record.
TEST_F(CmosInformationTest, RegisterRows) {
  struct Row {
    // Register index and value, applied over the baseline in this order.
    std::vector<std::pair<uint8_t, uint8_t>> registers;
    size_t field;
    std::string_view expected;
  };
  // Register 0x10 holds a floppy type per half byte, the high one for A: 0x65 gives type 6
  // (unknown) for A and type 5 (2.88MB) for B. Register 0x12 does the same for the hard disks,
  // where 15 refers to register 0x19 or 0x1A: 0xF0 with 47 in 0x19 gives type 47, while 0x23
  // ignores 0x19 and gives type 2. Memory sizes are low byte first: 0x80 + 0x02 * 256 = 640. In
  // register 0x14, 0xFD sets each bit except bit 1, so no coprocessor is reported.
  const Row rows[] = {
      {{{0x14, 0x00}}, TCmosRecord::kVideoType, "EGA/VGA"},
      {{{0x14, 0x10}}, TCmosRecord::kVideoType, "CGA 40 Columns"},
      {{{0x14, 0x20}}, TCmosRecord::kVideoType, "CGA 80 Columns"},
      {{{0x14, 0x3D}}, TCmosRecord::kVideoType, "Monochrome"},
      {{{0x14, 0x02}}, TCmosRecord::kCoprocessor, "Yes"},
      {{{0x14, 0xFD}}, TCmosRecord::kCoprocessor, "No"},
      {{{0x10, 0x40}}, TCmosRecord::kFloppyASize, "1.44MB"},
      {{{0x10, 0x40}}, TCmosRecord::kFloppyBSize, "None"},
      {{{0x10, 0x40}}, TCmosRecord::kFloppyAName, "3.5\" 1.44MB"},
      {{{0x10, 0x40}}, TCmosRecord::kFloppyBName, "None"},
      {{{0x10, 0x65}}, TCmosRecord::kFloppyAName, "Unknown"},
      {{{0x10, 0x65}}, TCmosRecord::kFloppyASize, "Unknown"},
      {{{0x10, 0x65}}, TCmosRecord::kFloppyBName, "3.5\" 2.88MB"},
      {{{0x10, 0x65}}, TCmosRecord::kFloppyBSize, "2.88MB"},
      {{{0x10, 0x12}}, TCmosRecord::kFloppyAName, "5.25\" 360KB"},
      {{{0x10, 0x12}}, TCmosRecord::kFloppyBName, "5.25\" 1.2MB"},
      {{{0x10, 0x3F}}, TCmosRecord::kFloppyASize, "720KB"},
      {{{0x10, 0x3F}}, TCmosRecord::kFloppyBSize, "Unknown"},
      {{{0x12, 0xF0}, {0x19, 47}}, TCmosRecord::kHardDisk0, "Type: 47"},
      {{{0x12, 0xF0}, {0x19, 47}}, TCmosRecord::kHardDisk1, "None"},
      {{{0x12, 0x0F}, {0x1A, 49}}, TCmosRecord::kHardDisk1, "Type: 49"},
      {{{0x12, 0xFF}, {0x19, 0}}, TCmosRecord::kHardDisk0, "None"},
      {{{0x12, 0x23}, {0x19, 47}}, TCmosRecord::kHardDisk0, "Type: 2"},
      {{{0x12, 0x23}}, TCmosRecord::kHardDisk1, "Type: 3"},
      {{{0x15, 0x80}, {0x16, 0x02}}, TCmosRecord::kBaseMemory, "   640K"},
      {{{0x17, 0x00}, {0x18, 0x0C}}, TCmosRecord::kExtendedMemory, " 3,072K"},
      {{{0x15, 0x80}, {0x16, 0x02}, {0x17, 0x00}, {0x18, 0x0C}},
       TCmosRecord::kTotalMemory,
       " 3,712K"},
      {{{0x0E, 0x40}}, TCmosRecord::kBatteryStatus, "Operational"},
      {{{0x0E, 0x40}}, TCmosRecord::kTimeStatus, "Valid"},
      {{{0x0E, 0x40}}, TCmosRecord::kDiskControllerStatus, "Ok"},
      {{{0x0E, 0x40}}, TCmosRecord::kMemorySizeStatus, "Correct"},
      {{{0x0E, 0x40}}, TCmosRecord::kEquipmentStatus, "Correct"},
      {{{0x0E, 0x40}}, TCmosRecord::kChecksumStatus, "Incorrect"},
      {{{0x0D, 0x00}, {0x0E, 0x80}}, TCmosRecord::kBatteryStatus, "Non-Operational"},
      {{{0x0D, 0x7F}, {0x0E, 0x80}}, TCmosRecord::kBatteryStatus, "Non-Operational"},
      {{{0x0E, 0x80}}, TCmosRecord::kChecksumStatus, "Correct"},
      {{{0x0E, 0x04}}, TCmosRecord::kTimeStatus, "Invalid"},
      {{{0x0E, 0x08}}, TCmosRecord::kDiskControllerStatus, "Failed"},
      {{{0x0E, 0x10}}, TCmosRecord::kMemorySizeStatus, "Incorrect"},
      {{{0x0E, 0x20}}, TCmosRecord::kEquipmentStatus, "Incorrect"},
      // Bits 0 and 1 of the diagnostic byte are not shown.
      {{{0x0E, 0x03}}, TCmosRecord::kTimeStatus, "Valid"},
  };
  for (const Row& row : rows) {
    // Each row starts from the same registers, so no value carries over from the row before.
    probe.description().cmos.assign(64, 0);
    // Comes before the row's own registers, because some rows overwrite 0x0D.
    cmos(0x0D) = 0x80;
    for (auto [index, value] : row.registers) cmos(index) = value;
    // Reading adds to the state's memory total, so each row needs a new one.
    state = DetectorState{};
    std::unique_ptr<TCmosRecord> record = Read();
    ASSERT_NE(record, nullptr);
    // The field number in the message identifies the row when several rows set the same register.
    EXPECT_EQ(record->Field(row.field), row.expected) << "field " << row.field;
  }
}

TEST_F(CmosInformationTest, RegisterOfTheExtendedTypeIsReadOnlyWhenNeeded) {
  // Leaves registers 0 to 0x18, so that 0x19 is the first one that cannot be read.
  probe.description().cmos.resize(0x19);
  // Types 2 and 3 fit in their half bytes, so 0x19 is not asked for and the record is complete.
  cmos(0x12) = 0x23;
  EXPECT_NE(Read(), nullptr);
  // The high half byte is now 15, which sends the reader to the missing 0x19; the whole record is
  // then refused.
  cmos(0x12) = 0xF3;
  EXPECT_EQ(Read(), nullptr);
}

// The memory total of the examination grows by base and extended memory.
TEST_F(CmosInformationTest, MemoryIsAddedToTheTotal) {
  cmos(0x15) = 0x80;
  cmos(0x16) = 0x02;
  cmos(0x17) = 0x00;
  cmos(0x18) = 0x3C;
  ASSERT_NE(Read(), nullptr);
  // The high byte 0x3C is 60, and 60 * 256 = 15360.
  EXPECT_EQ(state.memoryTotalKb, 640u + 15360u);
}

TEST_F(CmosInformationTest, MachinesWithoutCmosMemory) {
  struct Row {
    bool service;
    std::optional<uint8_t> modelByte;
    bool cmos;
    bool written;
  };
  // Without the configuration service the model byte decides: 0xFF, 0xFE and 0xFD mean no CMOS,
  // while 0xFC or an unreadable byte lets the registers be read. With the service even 0xFE does
  // not prevent it. Where the registers cannot be read, no file is written in either case.
  const Row rows[] = {
      {false, 0xFF, true, false}, {false, 0xFE, true, false},        {false, 0xFD, true, false},
      {false, 0xFC, true, true},  {false, std::nullopt, true, true}, {true, 0xFE, true, true},
      {true, 0xFC, false, false}, {false, 0xFC, false, false},
  };
  for (const Row& row : rows) {
    // A new file system for each row, so that a file written by an earlier row is not taken for
    // this one's.
    platform::FakeFileSystem fresh;
    // Removes the model byte of the row before, so that a row without one finds it unreadable.
    probe.description().memory.clear();
    if (row.modelByte) probe.description().memory[RealAddress(0xF000, 0xFFFE)] = *row.modelByte;
    if (!row.service) probe.description().configurationTable.reset();
    if (row.service)
      probe.description().configurationTable = std::vector<uint8_t>{8, 0, 0xFC, 1, 0, 0};
    probe.description().cmos.assign(row.cmos ? 64 : 0, 0);
    // A machine without CMOS memory is no error: the result is None whether or not a file is
    // written.
    EXPECT_EQ(GatherCmosInformation(fresh, probe, state), platform::DosError::None);
    EXPECT_EQ(fresh.FileExists("CMOS.DAT"), row.written)
        << row.service << " " << int(row.modelByte.value_or(0)) << " " << row.cmos;
  }
}

// A CMOS.DAT of an earlier start describes no CMOS of this machine: it goes, so that
// neither the floppy text nor the CMOS Values command shows another machine's values.
TEST_F(CmosInformationTest, AnXtReadsNoRegisterAndRemovesAnOldFile) {
  probe.description().configurationTable.reset();
  probe.description().memory[RealAddress(0xF000, 0xFFFE)] = 0xFE;
  files.PutFile("CMOS.DAT", "from an earlier start");
  EXPECT_EQ(GatherCmosInformation(files, probe, state), platform::DosError::None);
  // The model byte must settle the matter before the first register access, not after a failed
  // read.
  EXPECT_EQ(probe.cmosReads(), 0);
  EXPECT_FALSE(files.FileExists("CMOS.DAT"));
}

TEST_F(CmosInformationTest, ACmosThatEndsEarlyWritesNothingAndRemovesAnOldFile) {
  // Registers 0 to 0x0D remain, so reading fails at the diagnostic byte 0x0E.
  probe.description().cmos.resize(0x0E);
  files.PutFile("CMOS.DAT", "from an earlier start");
  EXPECT_EQ(GatherCmosInformation(files, probe, state), platform::DosError::None);
  EXPECT_FALSE(files.FileExists("CMOS.DAT"));
  // An incomplete read must leave the memory total untouched.
  EXPECT_EQ(state.memoryTotalKb, 0u);
}

TEST_F(CmosInformationTest, AnOldFileThatCannotBeRemovedIsReported) {
  // With no registers the step tries to delete the file, and the read-only attribute makes that
  // fail.
  probe.description().cmos.clear();
  files.PutFile("CMOS.DAT", "old", platform::kAttrReadOnly);
  EXPECT_EQ(GatherCmosInformation(files, probe, state), platform::DosError::AccessDenied);
  EXPECT_EQ(files.Contents("CMOS.DAT"), "old");
}

TEST_F(CmosInformationTest, CmosDatHoldsTheRecord) {
  cmos(0x0E) = 0x40;
  // High half byte 4 is 1.44MB for A, low half byte 2 is 1.2MB for B.
  cmos(0x10) = 0x42;
  cmos(0x12) = 0xF0;
  cmos(0x19) = 47;
  cmos(0x14) = 0x02;
  cmos(0x15) = 0x80;
  cmos(0x16) = 0x02;
  cmos(0x17) = 0x00;
  cmos(0x18) = 0x0C;
  // Longer than the new record, so any of the old content left behind would spoil the comparison
  // below.
  files.PutFile("CMOS.DAT", std::string(5000, 'x'));
  EXPECT_EQ(GatherCmosInformation(files, probe, state), platform::DosError::None);
  // Compares the whole file, which fixes the order of the fields as well as their texts.
  EXPECT_EQ(
      files.Contents("CMOS.DAT"),
      TextFieldsImage(10009, {"EGA/VGA", "Yes", "3.5\" 1.44MB", "5.25\" 1.2MB", "1.44MB", "1.2MB",
                              "Type: 47", "None", "   640K", " 3,072K", "Operational", "Valid",
                              "Ok", "Correct", "Correct", "Incorrect", " 3,712K"}));
}

TEST_F(CmosInformationTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  // The registers are readable here, so unlike the removal test this one fails while replacing the
  // file.
  files.PutFile("CMOS.DAT", "old", platform::kAttrReadOnly);
  EXPECT_EQ(GatherCmosInformation(files, probe, state), platform::DosError::AccessDenied);
  EXPECT_EQ(files.Contents("CMOS.DAT"), "old");
}

}  // namespace
}  // namespace qvl::testing
