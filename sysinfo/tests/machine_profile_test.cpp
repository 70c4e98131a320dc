// Machine profiles: the shipped ones give their machines' texts, every kind of bad line is
// refused with its line and what is wrong, and QVL_MACHINE chooses between the host and a
// profile.
#include "sysinfo/machine_profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/records.h"
#include "platform/described_machine.h"
#include "platform/fake_environment.h"
#include "platform/fake_file_system.h"
#include "sysinfo/machine_choice.h"
#include "sysinfo/memory_map.h"
#include "sysinfo/partition_table.h"
#include "sysinfo/system_information.h"
#include "sysinfo/tests/dos_memory_fixture.h"
#include "sysinfo/tests/partition_fixture.h"

namespace qvl::testing {
namespace {

// Binary mode hands the parser the file's bytes as they are stored. A file that cannot be opened
// gives an empty text and no failure here, so a wrong name or directory shows up only in the
// checks of the caller.
std::string Shipped(std::string_view name) {
  std::ifstream in(std::string(QVL_MACHINES_DIR) + "/" + std::string(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The two records as read back from the files the examination wrote. A null cmos stands for a
// machine without CMOS.DAT, which the XT row relies on.
struct Examined {
  std::unique_ptr<TSysInfoRecord> info;
  std::unique_ptr<TCmosRecord> cmos;
};

// Runs the whole examination on a described machine and a file system in memory, then reads the
// records back from the files, so the values checked have also been through storing and loading.
// The partition scan comes first because ExamineMachine takes its total as an argument. The record
// types must be registered beforehand, which the SetUp of ShippedProfileTest does.
Examined Examine(const platform::MachineDescription& description) {
  platform::FakeFileSystem files;
  platform::DescribedMachine machine(description);
  ExamineMachine(files, machine, ScanPartitionTables(machine).PartitionTotal);
  return {ReadRecordFileOf<TSysInfoRecord>(files, "SYSINFO.DAT").record,
          ReadRecordFileOf<TCmosRecord>(files, "CMOS.DAT").record};
}

// Copies the 17 fields into a vector so that one comparison covers a whole record and a failure
// prints both lists. The system and the CMOS record both pass through here, so a change in their
// number of fields has to be made here too.
std::vector<std::string> Fields(const TTextFieldsRecord<17>& record) {
  std::vector<std::string> fields;
  for (size_t i = 0; i < 17; ++i) fields.push_back(record.Field(i));
  return fields;
}

class ShippedProfileTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes the framework skip the test body, so no record is read while
  // its type is unregistered.
  void SetUp() override { ASSERT_TRUE(RegisterRecordTypes()); }
};

TEST_F(ShippedProfileTest, EachShowsItsMachine) {
  // One shipped profile with the fields of both records in the order of their index. A field that
  // moves in a record must move in these lists as well.
  struct Row {
    std::string_view file;
    std::vector<std::string> info;
    std::vector<std::string> cmos;  // empty: no CMOS.DAT
  };
  // Some fields depend on one another. The last CMOS field is the sum of the two memory sizes
  // before it: 640 + 3,072 = 3,712K for the PS/2 and 640 + 7,168 = 7,808K for the AT. The disk
  // size counts millions of bytes and goes up to the next whole one: 128,114,176 bytes show as
  // 129MB and 528,450,048 as 529MB.
  const Row rows[] = {
      {"ps2_model80.machine",
       {"PS/2 Model 80, 20MHz, 386", "10/07/87", "Intel 80386", "Video Graphics Array (VGA)",
        "PS/2 Mouse, 2 Buttons, (Microsoft v8.20)", "1.44MB, None", "129MB", "   640K", " 3,072K",
        " 2,048K", "MCA", "80387", "1", "1", "No", "101-key", "DOS 6.20"},
       {"EGA/VGA", "Yes", "3.5\" 1.44MB", "None", "1.44MB", "None", "Type: 30", "None", "   640K",
        " 3,072K", "Operational", "Valid", "Ok", "Correct", "Correct", "Correct", " 3,712K"}},
      {"at_clone_486.machine",
       {"AT Clone", "06/06/92", "Intel 80486", "Video Graphics Array (VGA)",
        "Serial Mouse, 3 Buttons, (Microsoft v7.05)", "1.44MB, 1.2MB", "529MB", "   640K",
        " 7,168K", "    N/A", "SA (PC/AT)", "Built-In", "2", "1", "Yes", "101-key", "DR-DOS 6.00"},
       {"EGA/VGA", "Yes", "3.5\" 1.44MB", "5.25\" 1.2MB", "1.44MB", "1.2MB", "Type: 47", "None",
        "   640K", " 7,168K", "Operational", "Valid", "Ok", "Correct", "Correct", "Correct",
        " 7,808K"}},
      {"xt_8088.machine",
       {"", "11/08/82", "Intel 8088", "Color Graphics Array (CGA)", "None", "Unknown", "0MB",
        "   640K", "    N/A", "    N/A", "SA (PC/AT)", "None", "1", "1", "No", "84-key",
        "DOS 3.30"},
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    ParsedProfile parsed = ParseMachineProfile(Shipped(row.file));
    // The description is of use only when the parser reported no error, so the test stops here and
    // prints the error with the file name and line.
    ASSERT_FALSE(parsed.error.has_value()) << ProfileErrorText(row.file, *parsed.error);
    Examined examined = Examine(parsed.description);
    ASSERT_NE(examined.info, nullptr);
    EXPECT_EQ(Fields(*examined.info), row.info);
    // The record's absence is itself the expected result for the XT: a CMOS.DAT written for it
    // would fail the row.
    if (row.cmos.empty()) {
      EXPECT_EQ(examined.cmos, nullptr);
    } else {
      ASSERT_NE(examined.cmos, nullptr);
      EXPECT_EQ(Fields(*examined.cmos), row.cmos);
    }
  }
}

TEST(MachineProfile, ValuesOfEveryKind) {
  // One text holds a row of many keywords, and the checks below look at the field each row should
  // fill. It also mixes the ways to write a value: quoted text and bytes in one row, a byte with a
  // trailing h, comments and a blank line.
  ParsedProfile parsed = ParseMachineProfile(
      "# a comment line\n"
      "\n"
      "memory F000:E076 \"DELL\" 06   # trailing comment\n"
      "memory 0040:0010 61h 42\n"
      "config-table FC 01 30 70\n"
      "processor 80386\n"
      "popad-bug\n"
      "coprocessor 80287\n"
      "cmos 7E 01 02\n"
      "mouse FFFF\n"
      "mouse-logitech 6.1\n"
      "mouse-systems 7.04\n"
      "expanded-memory error 84\n"
      "true-dos 20.10\n"
      "joystick 7\n"
      "pos-base 0100\n"
      "slot 9 8FDA 06 11\n"
      "xga 2130 01 05\n"
      "keyboard 101-key\n");
  ASSERT_FALSE(parsed.error.has_value()) << parsed.error->message;
  const platform::MachineDescription& d = parsed.description;
  // A real mode address is segment * 16 + offset, so F000:E076 is FE076h. The four letters fill
  // FE076h to FE079h and the byte 06 after the closing quote follows at FE07Ah.
  EXPECT_EQ(d.memory.at(0xFE076), 'D');
  EXPECT_EQ(d.memory.at(0xFE079), 'L');
  EXPECT_EQ(d.memory.at(0xFE07A), 0x06);
  // 0040:0010 is 410h. The byte written as 61h and the one written as 42 are both hexadecimal.
  EXPECT_EQ(d.memory.at(0x410), 0x61);
  EXPECT_EQ(d.memory.at(0x411), 0x42);
  // The keyboard row becomes the byte at 0040:0096 with bit 10h set, the bit from which
  // DetectKeyboardType tells a 101-key keyboard.
  EXPECT_EQ(d.memory.at(0x496), 0x10);
  // The row names just the bytes from the model on. The parser puts the length word in front, low
  // byte first: four bytes follow, hence 4, 0.
  EXPECT_EQ(d.configurationTable, (std::vector<uint8_t>{4, 0, 0xFC, 0x01, 0x30, 0x70}));
  // The popad-bug row is accepted because the processor row above it names the 80386; BadLinesRows
  // has the same row refused after an 80486.
  EXPECT_EQ(d.probes.popAllBug, true);
  // 4000h is condition bit C3 of the coprocessor's status word, which reports equality: an 80287
  // takes plus and minus infinity as equal, and that is how it differs from an 80387.
  EXPECT_EQ(d.probes.infinityCompareStatus, 0x4000);
  // A cmos row gives the full 128 registers however few it names. Here 7E and 7F are the last two,
  // so 02 lands at the very end.
  EXPECT_EQ(d.cmos.size(), 128u);
  EXPECT_EQ(d.cmos[0x7F], 0x02);
  EXPECT_EQ(d.mouse->buttons, 0xFFFF);
  // This version is kept as two characters, while the one in the next check is packed with the
  // major number in the high byte and the minor in the low: 7.04 becomes 0704h.
  EXPECT_EQ(d.mouse->logitechVersion, (std::array<char, 2>{'6', '1'}));
  EXPECT_EQ(d.mouse->mouseSystemsVersion, 0x0704);
  EXPECT_EQ(d.ems.status, 0x84);
  // The expanded-memory row also sets the vector of interrupt 67h. Without it DetectExpandedMemory
  // would answer N/A before looking at the status.
  EXPECT_EQ(d.interruptVectors.count(0x67), 1u);
  EXPECT_EQ(d.trueDosVersion->major, 20);
  // The digits after the point are a decimal number, so 20.10 has the minor version 10 and not
  // 10h.
  EXPECT_EQ(d.trueDosVersion->minor, 10);
  EXPECT_EQ(d.joystickReads, 7);
  EXPECT_EQ(d.posBase, 0x100);
  EXPECT_EQ(d.slots[9].adapterId, 0x8FDA);
  // The first byte after the adapter's number is pos[0], so 06 goes there and 11 becomes pos[1].
  EXPECT_EQ(d.slots[9].pos[1], 0x11);
  EXPECT_EQ(d.xga.at(0x2130).index52, 0x05);
}

// The rows of DOS memory and of the hard disks give the bytes that DOS and the disks hold.
TEST(MachineProfile, DosMemoryAndBootSectorRowsGiveTheirBytes) {
  // Quoted text in a profile has escapes of its own: two backslashes there stand for one in
  // memory. In this C++ literal that takes four, while the expected strings below need two.
  ParsedProfile parsed = ParseMachineProfile(
      "conventional-memory 512\n"
      "list-of-lists 0116:0026 0253\n"
      "current-psp 042C\n"
      "mcb 0253 M 0008 0100 \"SD\"\n"
      "mcb 041A M 042C 0010\n"
      "environment 041B \"COMSPEC=C:\\\\COMMAND.COM\" \"PATH=C:\\\\DOS\" path "
      "\"C:\\\\QVLMGR\\\\QVLMGR.EXE\"\n"
      "mcb 042B Z 042C 7BD4 \"QVLMGR\"\n"
      "psp 042C 041B\n"
      "environment 0600\n"
      "interrupt-vector 2E 0366:0000\n"
      "4dos 4.02 0366\n"
      "shell-interface 0366\n"
      "xms 04AE:0010\n"
      "partition 80 1 80 01 01 00 06 0F 7F 7F 3F 00 00 00 C1 3D 02 00\n"
      "boot-sector 81 01BE 00 00 01 00 04 01 11 01 11 00 00 00 E8 03 00 00\n"
      "boot-sector 81 01FE 55 AA\n"
      "boot-sector 82 0000 EB 3C 90\n");
  ASSERT_FALSE(parsed.error.has_value()) << parsed.error->message;
  const platform::MachineDescription& d = parsed.description;

  // The expected memory is built by the fixture and compared as a whole map, so a byte the parser
  // writes too many fails the test just as a missing or wrong one does.
  platform::MachineDescription expected;
  DosMemoryFixture m(expected);
  m.ListOfLists(0x0253);
  m.Block(0x0253, 'M', 0x0008, 0x0100, "SD");
  m.Block(0x041A, 'M', 0x042C, 0x0010);
  m.Environment(0x041B, {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS"}, "C:\\QVLMGR\\QVLMGR.EXE");
  m.Block(0x042B, 'Z', 0x042C, 0x7BD4, "QVLMGR");
  // The psp row takes its top of memory from the conventional-memory row. A kilobyte is 64
  // paragraphs, so 512 KB end at segment 512 * 64 = 8000h.
  m.Psp(0x042C, 0x041B, 512 * 64);
  // The psp row also leaves an empty command tail: the length 0 at offset 80h and a carriage
  // return at 81h.
  m.Byte(0x042C, 0x80, 0);
  m.Byte(0x042C, 0x81, 0x0D);
  // An environment row with nothing after the segment is valid and describes a block without
  // strings and without a program path.
  m.Environment(0x0600, {}, std::nullopt);
  EXPECT_EQ(d.memory, expected.memory);
  EXPECT_EQ(d.listOfLists, expected.listOfLists);
  EXPECT_EQ(d.currentPsp, 0x042C);
  // Far addresses are packed with the segment in the high word and the offset in the low word, so
  // 0366:0000 becomes 03660000h. The XMS entry below is packed the same way.
  EXPECT_EQ(d.interruptVectors.at(0x2E), 0x03660000u);
  EXPECT_EQ(d.fourDosShell->major, 4);
  // The minor version is a number, so 4.02 is stored as 2. The leading zero is put back when the
  // report prints it.
  EXPECT_EQ(d.fourDosShell->minor, 2);
  EXPECT_EQ(d.fourDosShell->psp, 0x0366);
  EXPECT_EQ(d.shellInterfaceSegment, 0x0366);
  EXPECT_EQ(d.xmsEntry, 0x04AE0010u);

  // The partition row alone gives a complete sector, with the closing 55 AA included, although no
  // boot-sector row mentions drive 80.
  EXPECT_EQ(d.bootSectors.at(0x80), BootSector({kPrimaryDos}));
  // The same kind of sector made from raw bytes: the first entry starts at 01BEh and the mark
  // stands at 01FEh. The entry's last two numbers are stored low byte first, so 11 00 00 00 is 17
  // and E8 03 00 00 is 1000.
  EXPECT_EQ(d.bootSectors.at(0x81),
            BootSector({MakeEntry(0x00, 0x04, 0, 0, 1, 1, 1, 17, 17, 1000)}));
  // Raw rows add nothing of their own. The sector is filled up with zeros to 512 bytes and has no
  // 55 AA, because no row put it there.
  std::vector<uint8_t> unmarked(512, 0);
  unmarked[0] = 0xEB;
  unmarked[1] = 0x3C;
  unmarked[2] = 0x90;
  EXPECT_EQ(d.bootSectors.at(0x82), unmarked);
}

// A shipped profile's disks and DOS memory reach the reports.
TEST_F(ShippedProfileTest, DisksAndMemoryOfTheShippedMachines) {
  // The kinds are the type and name columns of some lines of the memory map, not the whole report.
  struct Row {
    std::string_view file;
    std::string_view firstLine;
    std::string_view total;
    std::vector<std::string> kinds;
  };
  // The numbers of the first disk can be checked by hand: 920 cylinders of 16 heads and 17 sectors
  // are 250,240 sectors, less the 17 before the partition leaves 250,223, and times 512 that is
  // the total of 128,114,176 bytes. On the second disk the first partition accounts for just
  // 264,208,896 of the 528,450,048 bytes.
  const Row rows[] = {
      {"ps2_model80.machine",
       "Pri DOS Yes    1     0     1     15   919    17         17     250,223",
       "128,114,176",
       {"Sys-Shell        [4DOS]    4.02", "Program              QVLMGR.EXE",
        "Available            [MS-DOS] "}},
      {"at_clone_486.machine",
       "Pri DOS Yes    1     0     1     15   511    63         63     516,033",
       "528,450,048",
       {"Config           <[DR-DOS] 6.0 (3.31)>", "Sys-Shell        [COMMAND]",
        "XMS-Ctrl         <[DR-DOS] 6.0 (3.31)>", "XMS Block      EMM386",
        "Reserved         <[DR-DOS] 6.0 (3.31)>", "Program              QVLMGR.EXE",
        "Available            [DR-DOS] "}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    ParsedProfile parsed = ParseMachineProfile(Shipped(row.file));
    ASSERT_FALSE(parsed.error.has_value()) << parsed.error->message;
    platform::DescribedMachine machine(parsed.description);
    const PartitionScan scan = ScanPartitionTables(machine);
    EXPECT_EQ(scan.PartitionLines[0], row.firstLine);
    EXPECT_EQ(scan.PartitionTotalText, row.total);
    const std::vector<std::string> lines = MemoryMapLines(machine);
    std::string report;
    for (const std::string& line : lines) report += line + "\n";
    for (const std::string& kind : row.kinds) {
      // The spaces in front and the line end behind tie the kind to the end of a line, so trailing
      // spaces count and a longer name does not match by its beginning.
      EXPECT_NE(report.find("   " + kind + "\n"), std::string::npos) << kind << "\n" << report;
    }
    // A chain that breaks off adds a line with this word, so its absence shows that the profile's
    // blocks join up.
    EXPECT_EQ(report.find("damaged"), std::string::npos) << report;
  }
}

// Each bad line stops the reading with its number and what is wrong with it.
TEST(MachineProfile, BadLinesRows) {
  // A text, the line on which reading must stop and the exact message. The wording is compared in
  // full, so a changed message in the parser needs its row changed here.
  struct Row {
    std::string_view text;
    int line;
    std::string_view message;
  };
  const Row rows[] = {
      {"processor 80386\nprocesor 80486\n", 2, "unknown keyword \"procesor\""},
      {"processor Z80", 1,
       "\"Z80\" is no processor (8088, 8086, v20, v30, 80188, 80186, 80286, 80386, 80486, "
       "unknown)"},
      {"processor 80386\n\nprocessor 80486\n", 3,
       "processor is given a second time (first on line 1)"},
      {"processor", 1,
       "the line should read: processor 8088|8086|v20|v30|80188|80186|80286|80386|80486|unknown"},
      {"cmos 7F 01 02", 1,
       "register 7F and its 2 bytes run past the CMOS memory (registers 00 to 7F)"},
      {"cmos 10 1FF", 1, "\"1FF\" is not a hexadecimal byte (00 to FF)"},
      {"cmos 10 \"40\"", 1, "\"40\" is not a hexadecimal byte (00 to FF)"},
      {"memory FFFF:000F 01 02", 1, "\"FFFF:000F\" and its 2 bytes run past the first megabyte"},
      {"memory F000-FFF5 01", 1, "\"F000-FFF5\" is not an address segment:offset (F000:FFF5)"},
      {"memory F000:FFF5 \"10/07/87", 1, "a quotation mark is not closed"},
      {"config-table F8 01 00", 1,
       "the line should read: config-table model submodel revision feature-1 [feature-2 .. "
       "feature-5]"},
      {"extended-memory 65536", 1, "\"65536\" is not a number from 0 to 65535"},
      {"extended-memory -1", 1, "\"-1\" is not a number from 0 to 65535"},
      {"conventional-memory 640K", 1, "\"640K\" is not a number from 16 to 1024"},
      {"dos 6.2", 1, "\"6.2\" is not a version with two minor digits (6.20)"},
      {"dos 620", 1, "\"620\" is not a version with two minor digits (6.20)"},
      {"dr-dos 10672", 1, "\"10672\" is not a hexadecimal word (0000 to FFFF)"},
      {"slot 10 8FDA 02", 1, "\"10\" is not a number from 0 to 9"},
      {"mouse-microsoft 8.20 trackball", 1,
       "\"trackball\" is no mouse type (bus, serial, inport, ps2, hp)"},
      {"mouse-logitech 6.10", 1, "\"6.10\" is not a version of one character on each side (6.1)"},
      {"expanded-memory lots 80", 1,
       "the line should read: expanded-memory pages, or expanded-memory error status"},
      {"joystick 0", 1, "\"0\" is not a number from 1 to 65535"},
      {"processor 80486\npopad-bug\n", 2, "popad-bug is a fault of the 80386 only"},
      {"\"processor\" 80386", 1, "unknown keyword \"processor\""},
      {"partition 79 1 80 01 01 00 06 0F 7F 7F 3F 00 00 00 C1 3D 02 00", 1,
       "\"79\" is not a hard disk (80 to 99)"},
      {"partition 80 5 80 01 01 00 06 0F 7F 7F 3F 00 00 00 C1 3D 02 00", 1,
       "\"5\" is not a number from 1 to 4"},
      {"partition 80 1 80 01 01 00 06", 1,
       "the line should read: partition drive entry (1 to 4) 16 bytes"},
      {"boot-sector 80 01FF 55 AA", 1,
       "offset 01FF and its 2 bytes run past the sector's 512 bytes"},
      {"boot-sector 80 200 00", 1, "\"200\" is not an offset in the sector (000 to 1FF)"},
      {"mcb 0253 X 0008 0100", 1, "\"X\" is no block signature (M, Z)"},
      {"mcb 0253 M 0008 0100 \"TOOLONGNAME\"", 1,
       "\"TOOLONGNAME\" is not a name of at most 8 characters between quotes"},
      {"psp FFF8 0100", 1, "the PSP at FFF8 runs past the first megabyte"},
      {"environment 0600 \"A=1\" program \"C:\\\\X.EXE\"", 1,
       "the line should read: environment segment \"NAME=value\"... [path \"program\"]"},
      {"list-of-lists 0116:0026", 1,
       "the line should read: list-of-lists SSSS:OOOO first-memory-control-block"},
      {"4dos 4.2 0366", 1, "\"4.2\" is not a version with two minor digits (6.20)"},
      {"xms 04AE", 1, "\"04AE\" is not an address segment:offset (F000:FFF5)"},
  };
  for (const Row& row : rows) {
    ParsedProfile parsed = ParseMachineProfile(row.text);
    // The checks below read through the error, so a text that was wrongly accepted has to end the
    // test here.
    ASSERT_TRUE(parsed.error.has_value()) << row.text;
    EXPECT_EQ(parsed.error->line, row.line) << row.text;
    EXPECT_EQ(parsed.error->message, row.message) << row.text;
  }
}

TEST(MachineProfile, ErrorTextNamesTheFileAndLine) {
  // The line number goes between the file name and the message, so the message itself carries
  // neither. The parser never learns the file name; the caller supplies it.
  EXPECT_EQ(ProfileErrorText("xt.machine", ProfileError{4, "unknown keyword \"x\""}),
            "xt.machine, line 4: unknown keyword \"x\"");
}

// Each test gets a fresh object from the framework, so variables set in one test's environment do
// not reach the next.
class MachineChoiceTest : public ::testing::Test {
 protected:
  // A profile file of the test's own, removed afterwards.
  std::string WriteProfile(std::string_view text) {
    // mkstemp writes the name it chose over the six X's, which is why this is a writable array and
    // not a pointer to a literal. It also creates the file, so no other process gets the same
    // name.
    char name[] = "/tmp/qvl-profile-XXXXXX";
    const int fd = mkstemp(name);
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // string, hence EXPECT here.
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    // Noted for TearDown, which runs after a failed test too, so the file is removed either way.
    written_.push_back(name);
    return name;
  }
  void TearDown() override {
    for (const std::string& name : written_) std::remove(name.c_str());
  }
  platform::FakeEnvironment environment;

 private:
  std::vector<std::string> written_;
};

TEST_F(MachineChoiceTest, HostUnlessAProfileIsNamed) {
  // The unset variable has to come first: Set is not undone between the rounds, so after the
  // second round the variable could no longer be missing.
  for (std::optional<std::string_view> value :
       {std::optional<std::string_view>(), std::optional<std::string_view>(""),
        std::optional<std::string_view>("host")}) {
    if (value) environment.Set("QVL_MACHINE", *value);
    MachineChoice choice = ChooseMachine(environment);
    // A null profile without an error is the sign for the host; a problem with a profile also
    // gives null, but with a text in error.
    EXPECT_EQ(choice.profile, nullptr);
    EXPECT_EQ(choice.error, "");
  }
}

TEST_F(MachineChoiceTest, AProfileBecomesTheMachine) {
  environment.Set("QVL_MACHINE", std::string(QVL_MACHINES_DIR) + "/xt_8088.machine");
  MachineChoice choice = ChooseMachine(environment);
  EXPECT_EQ(choice.error, "");
  ASSERT_NE(choice.profile, nullptr);
  // FFFFEh is F000:FFFE, where the ROM of a PC keeps its model byte. Reading it through the chosen
  // machine shows that the profile's memory is behind it.
  EXPECT_EQ(choice.profile->ReadMemoryByte(0xFFFFE), 0xFE);
}

TEST_F(MachineChoiceTest, ProblemsNameTheFile) {
  // A file that cannot be read has no line to name, so the text is the path, the problem and the
  // system's own reason for it.
  environment.Set("QVL_MACHINE", "/no/such/dir/pc.machine");
  EXPECT_EQ(ChooseMachine(environment).error,
            "/no/such/dir/pc.machine: the machine profile cannot be read: No such file or "
            "directory");
  const std::string bad = WriteProfile("processor 80386\ncmos 80 00\n");
  environment.Set("QVL_MACHINE", bad);
  MachineChoice choice = ChooseMachine(environment);
  EXPECT_EQ(choice.profile, nullptr);
  EXPECT_EQ(choice.error, bad +
                              ", line 2: register 80 and its 1 byte run past the CMOS memory "
                              "(registers 00 to 7F)");
}

}  // namespace
}  // namespace qvl::testing
