// The machine type from the configuration table and the ROM signature, the BIOS date and
// the bus type, over the test machine.
#include "sysinfo/machine_type.h"

#include <gtest/gtest.h>

#include "platform/fake_machine_probe.h"

namespace qvl::testing {
namespace {

using platform::RealAddress;

// The tests change the described machine and then ask the detectors. DetectMachineType keeps the
// configuration it read in the shared state, and DetectBusType works from that state alone, so the
// machine type has to be asked for first.
class MachineTypeTest : public ::testing::Test {
 protected:
  void SetTable(uint8_t model, uint8_t submodel, uint8_t revision, uint8_t feature = 0) {
    // The table starts with its length, low byte first: 8 bytes follow the length word, namely the
    // model, the submodel, the revision, the feature byte and four more that stay zero.
    probe.description().configurationTable =
        std::vector<uint8_t>{8, 0, model, submodel, revision, feature, 0, 0, 0, 0};
  }
  // Writes just the bytes given and leaves the rest of memory as it was, so a test that goes
  // through several rows must clear the memory itself when a longer earlier text could show
  // through.
  void PutRom(uint16_t segment, uint16_t offset, std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      probe.description().memory[RealAddress(segment, static_cast<uint16_t>(offset + i))] =
          static_cast<uint8_t>(bytes[i]);
    }
  }
  std::string MachineType() { return DetectMachineType(probe, state); }

  platform::FakeMachineProbe probe;
  DetectorState state;
};

// Each kind of row of the machine table: a revision condition, a revision and date
// condition, the row for the other dates and revisions, and keys without a row.
TEST_F(MachineTypeTest, TableRows) {
  struct Row {
    uint8_t model, submodel, revision;
    std::string_view date;
    std::string_view expected;
  };
  // The same date can name different machines: 12/26*89 is a Toshiba T1200/XE at revision 00, a
  // Tandy 3000NL at 30 and a Compaq at 05. With revision 00 a date without a row of its own, such
  // as 06/06/92, falls back to AT Clone. An unlisted submodel need not be unknown either: F8 with
  // 99 still gives a PS/2 Model 51.
  const Row rows[] = {
      {0xFC, 0x00, 0x01, "01/10/84", "PC-AT 2x9, 6 MHz"},
      {0xFC, 0x00, 0x02, "01/10/84", "Industrial AT 7531/2"},
      {0xFC, 0x01, 0x00, "11/15/85", "PC-AT 319 or 339, 8 MHz"},
      {0xFC, 0x01, 0x00, "12/26*89", "Toshiba T1200/XE"},
      {0xFC, 0x01, 0x00, "07/24&90", "Toshiba T5200/200"},
      {0xFC, 0x01, 0x00, "09/17/87", "Tandy 3000"},
      {0xFC, 0x01, 0x00, "06/06/92", "AT Clone"},
      {0xFC, 0x01, 0x30, "12/26*89", "Tandy 3000NL"},
      {0xFC, 0x01, 0x05, "12/26*89", "Compaq 286/386 or Clone"},
      {0xFC, 0x04, 0x03, "", "PS/2 Model 50Z, 10MHz, 286"},
      {0xFC, 0x04, 0x00, "", "PS/2 Model 50, 10MHz, 286"},
      {0xFC, 0x09, 0x02, "", "PS/2 Model 30, 286"},
      {0xFC, 0x09, 0x00, "", "PS/2 Model 25, 286"},
      {0xFC, 0x45, 0x00, "", "Olvetti M380 (XP1, 3, or 5)"},
      {0xFB, 0x00, 0x01, "", "PC-XT with Enh Kbd, 3.5\" Support"},
      {0xFB, 0x00, 0x04, "", "PC-XT"},
      {0xF8, 0x00, 0x00, "", "PS/2 Model 80, 16MHz, 386"},
      {0xF8, 0x26, 0x00, "", "PS/2 Model 56/57, 20/40MHz, 386SX/486SLC2"},
      {0xF8, 0x99, 0x00, "", "PS/2 Model 51, 386SX"},
      {0xF9, 0x00, 0x00, "", "PC-Convertible"},
      {0x00, 0xF8, 0x00, "", "Unknown Machine"},
      {0xFC, 0x03, 0x00, "", "Unknown Machine"},
  };
  for (const Row& row : rows) {
    SetTable(row.model, row.submodel, row.revision);
    // Memory is not cleared between rows, so a row without a date runs with the date of an earlier
    // row still in place. Those rows must not depend on the date.
    PutRom(0xF000, 0xFFF5, row.date);
    // The casts to int make the stream print numbers; a uint8_t would come out as a character.
    EXPECT_EQ(MachineType(), row.expected)
        << std::hex << int(row.model) << " " << int(row.submodel) << " " << int(row.revision);
  }
}

// The signature of one maker's ROMs, in any case, with its model index; it names the
// machine also when the configuration service answers.
TEST_F(MachineTypeTest, SignatureRows) {
  struct Row {
    std::string_view signature;
    uint8_t index;
    bool service;
    std::string_view expected;
  };
  // The indexes 4 and 18 have no model name, so the maker's name stands alone. DALL and XELL
  // differ from the signature in one letter, and then the configuration service decides if it
  // answers. The rows with 17 and 9 show the signature winning over a table that would give AT
  // Clone.
  const Row rows[] = {
      {"DELL", 6, false, "Dell 310"}, {"dell", 4, false, "Dell "},  {"Dell", 17, true, "Dell 425E"},
      {"dElL", 9, true, "Dell 310A"}, {"DELL", 18, false, "Dell "}, {"DALL", 6, false, ""},
      {"DALL", 6, true, "AT Clone"},  {"XELL", 6, false, ""},
  };
  for (const Row& row : rows) {
    // Signature, index and table of the row before must go, or a row without a service would still
    // find one.
    probe.description().memory.clear();
    probe.description().configurationTable.reset();
    if (row.service) SetTable(0xFC, 0x01, 0x00);
    PutRom(0xF000, 0xE076, row.signature);
    PutRom(0xF000, 0xE845, std::string(1, static_cast<char>(row.index)));
    EXPECT_EQ(MachineType(), row.expected) << row.signature << " " << int(row.index);
  }
}

TEST_F(MachineTypeTest, NoServiceAndNoSignatureLeaveItEmpty) {
  EXPECT_EQ(MachineType(), "");
  EXPECT_EQ(DetectBusType(state), "SA (PC/AT)");
}

// A table too short for its fields counts as a service that did not answer.
TEST_F(MachineTypeTest, ShortTableCountsAsNoAnswer) {
  // The length 3 covers the model, the submodel and the revision but leaves out the feature byte.
  // If this table were used, its model F8 would name a PS/2.
  probe.description().configurationTable = std::vector<uint8_t>{3, 0, 0xF8, 0x00, 0x00};
  EXPECT_EQ(MachineType(), "");
  EXPECT_FALSE(state.configuration.has_value());
  EXPECT_EQ(DetectBusType(state), "SA (PC/AT)");
  // Here even the length word is missing, so the length itself cannot be read.
  probe.description().configurationTable = std::vector<uint8_t>{};
  EXPECT_EQ(MachineType(), "");
}

TEST_F(MachineTypeTest, BusTypeFollowsTheFeatureByte) {
  SetTable(0xF8, 0x01, 0x00, 0x02);
  // Called for what it leaves in the state: without it DetectBusType would not see the new table.
  MachineType();
  EXPECT_EQ(DetectBusType(state), "MCA");
  // FDh has all bits set but 02h, which shows that this one bit decides and that the others do not
  // matter.
  SetTable(0xFC, 0x01, 0x00, 0xFD);
  MachineType();
  EXPECT_EQ(DetectBusType(state), "SA (PC/AT)");
}

TEST_F(MachineTypeTest, BiosDateRows) {
  struct Row {
    std::string_view bytes;
    std::string_view expected;
  };
  // The text is at most 11 characters, the number of bytes from FFFF5h to the end of the first
  // megabyte. A zero or a byte like FCh ends it sooner, and with no character at all it is
  // "Unknown ". The lengths are given for the literals with a zero, which would otherwise end
  // there. One literal is split because \01 would be read as a single octal character.
  const Row rows[] = {
      {std::string_view("01/10/84\0", 9), "01/10/84"},
      {"ABCDEFGHIJK", "ABCDEFGHIJK"},
      {"ABCDEFGHIJKLMN", "ABCDEFGHIJK"},
      {std::string_view("\0"
                        "1/10/84",
                        8),
       "Unknown "},
      {"03/30/87\xFC", "03/30/87"},
      {"", "Unknown "},
  };
  for (const Row& row : rows) {
    // Without this, the tail of a longer row would follow a shorter one and lengthen its date.
    probe.description().memory.clear();
    PutRom(0xFFFF, 0x0005, row.bytes);
    EXPECT_EQ(DetectBiosDate(probe), row.expected) << row.bytes;
  }
}

}  // namespace
}  // namespace qvl::testing
