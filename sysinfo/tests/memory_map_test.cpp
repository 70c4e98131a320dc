// The memory map report over a hand-made DOS memory: the whole report of a DOS 6.20 machine
// line by line, the rules of each block kind on variations of it (DR-DOS, 4DOS and NDOS
// shells, the shell interface, the XMS driver, DOS 3 and DOS 2, a first block that is
// free), chains that break off or end early, and the report file written whole or not at all.
#include "sysinfo/memory_map.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/fake_environment.h"
#include "platform/fake_file_system.h"
#include "platform/fake_machine_probe.h"
#include "platform/host_machine_probe.h"
#include "sysinfo/tests/dos_memory_fixture.h"

namespace qvl::testing {
namespace {

// A block's memory starts one paragraph after its control block, so these segments are one above
// the blocks 0365, 042B and 041A. Moving a block in DescribeDos6 means changing its constant too.
constexpr uint16_t kShellPsp = 0x0366;
constexpr uint16_t kProgramPsp = 0x042C;
constexpr uint16_t kProgramEnvironment = 0x041B;
// Where the type column starts in a line of the report. The tests cut there to compare type and
// name without the sizes and owners.
constexpr size_t kKindColumn = 37;

const std::vector<std::string> kProgramStrings = {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS"};

// DOS 6.20 with its kernel blocks, the shell, a free block of 0 and of 16 bytes, this
// program, a driver, a block of the kernel's, a program whose environment has no path and
// one whose environment is the shell's, and the free rest up to A000h.
void DescribeDos6(platform::MachineDescription& d) {
  // The chain works by arithmetic: the next control block stands at segment + size + 1, so 0253 +
  // 0100 + 1 gives 0354. A changed size moves the blocks after it, and the variations below
  // therefore keep the sizes unless they mean to break the chain.
  DosMemoryFixture m(d);
  d.dosVersion = {6, 20};
  d.currentPsp = kProgramPsp;
  // The segment of this vector names the shell's PSP. The variations erase it to make the report
  // find the shell in another way.
  d.interruptVectors[0x2E] = static_cast<uint32_t>(kShellPsp) << 16;
  m.ListOfLists(0x0253);
  // The owner 0008 is the kernel. It is the first owner in the chain, and that is how the report
  // comes to know it.
  m.Block(0x0253, 'M', 0x0008, 0x0100, "SD");
  m.Block(0x0354, 'M', 0x0008, 0x0010, "SC");
  m.Block(0x0365, 'M', kShellPsp, 0x00A0, "COMMAND");
  m.Psp(kShellPsp, 0x0407);
  m.Block(0x0406, 'M', kShellPsp, 0x0010);
  m.Environment(0x0407, {"COMSPEC=C:\\COMMAND.COM"}, std::nullopt);
  // A free block without a single paragraph is still listed, but as unusable.
  m.Block(0x0417, 'M', 0x0000, 0x0000);
  m.Block(0x0418, 'M', 0x0000, 0x0001);
  m.Block(0x041A, 'M', kProgramPsp, 0x0010);
  m.Environment(kProgramEnvironment, kProgramStrings, "C:\\QVLMGR\\QVLMGR.EXE");
  m.Block(0x042B, 'M', kProgramPsp, 0x0060, "QVLMGR");
  m.Psp(kProgramPsp, kProgramEnvironment);
  // The block is owned by its own memory, as a program's is, but there is no PSP there, so it is
  // listed as a device driver.
  m.Block(0x048C, 'M', 0x048D, 0x0020, "MOUSE");
  // The owner 0300 belongs to no block in the chain. MS-DOS gets this shown as reserved, DR-DOS as
  // an XMS block.
  m.Block(0x04AD, 'M', 0x0300, 0x0010);
  // The name has characters that the report replaces: the dollar sign and the small letter come
  // out as dots, the at sign and the braces stay.
  m.Block(0x04BE, 'M', 0x04BF, 0x0020, "T$R@{a}");
  m.Psp(0x04BF, 0x04E0);
  m.Block(0x04DF, 'M', 0x04BF, 0x0002);
  m.Environment(0x04E0, {"A=1"}, std::nullopt);
  // The name a$b is printed unchanged, unlike the one above. The difference is the environment:
  // this program's PSP points to 0407, which is the shell's, and not to one of its own.
  m.Block(0x04E2, 'M', 0x04E3, 0x0010, "a$b");
  m.Psp(0x04E3, 0x0407);
  // The last block takes the rest up to A000h; its own control block accounts for the 1.
  m.Block(0x04F3, 'Z', 0x0000, 0xA000 - 0x04F3 - 1);
}

std::vector<std::string> ReportOf(platform::FakeMachineProbe& probe) {
  return MemoryMapLines(probe);
}

// The type and name columns of the line of the block at `segment`; "(none)" without one.
std::string KindOf(const std::vector<std::string>& lines, std::string_view segment) {
  for (const std::string& line : lines) {
    // The check of the length keeps substr from throwing on a line that ends before the type
    // column.
    if (line.rfind("    " + std::string(segment), 0) == 0 && line.size() >= kKindColumn) {
      return line.substr(kKindColumn);
    }
  }
  return "(none)";
}

TEST(MemoryMap, TheReportOfADos6Machine) {
  platform::FakeMachineProbe probe;
  DescribeDos6(probe.description());
  // A paragraph is 16 bytes, so the size 0100h is 4096 bytes or 4.0k. Tenths are cut off and not
  // rounded: 635,072 bytes are 620.19k and show as 620.1k, and 16 bytes show as 0.0k.
  const std::vector<std::string> expected = {
      "",
      "    Convential Memory Below 640k bytes",
      "",
      "    MCB         Size         Owner    ",
      "  Segment    Kilo   Bytes   Segment     Type             Owner Name",
      "  -------  ------- -------  ------- -------------    ----------------------",
      "    0253     4.0k     4096    0008   Config           <[MS-DOS] 6.20 kernel>",
      "    0354     0.2k      256    0008   Reserved         <[MS-DOS] 6.20 kernel>",
      "    0365     2.5k     2560    0366   Sys-Shell        [COMMAND]",
      "    0406     0.2k      256    0366   Sys-Envmt        [COMMAND]",
      "    0417     0.0k        0    0000   Available            [unusable]",
      "    0418     0.0k       16    0000   Available            [MS-DOS] ",
      "    041A     0.2k      256    042C   Environment          QVLMGR.EXE",
      "    042B     1.5k     1536    042C   Program              QVLMGR.EXE",
      "    048C     0.5k      512    048D   Device           <[MS-DOS] 6.20 kernel>",
      "    04AD     0.2k      256    0300   Reserved         <[MS-DOS] 6.20 kernel>",
      "    04BE     0.5k      512    04BF   Program              T.R@{.}",
      "    04DF     0.0k       32    04BF   Environment          ",
      "    04E2     0.2k      256    04E3   Program              a$b",
      "    04F3   620.1k   635072    0000   Available            [MS-DOS] ",
  };
  EXPECT_EQ(ReportOf(probe), expected);
}

// Each row changes the DOS 6.20 machine and gives the type and name columns of blocks.
TEST(MemoryMap, RulesOfTheBlockKinds) {
  using Change = std::function<void(platform::MachineDescription&, DosMemoryFixture&)>;
  struct Row {
    std::string_view what;
    // Runs after DescribeDos6 on the same description, so it has to state just what differs; a
    // block written again replaces the old one.
    Change change;
    std::vector<std::pair<std::string_view, std::string>> kinds;
  };
  const std::string drNote = "      <[DR-DOS] 6.0 (3.31)>";
  // DR-DOS answers with the version 3.31 and is told apart by the strings OS and VER in this
  // program's environment, which is why the note carries both numbers. The longer environment
  // still fits in the 10h paragraphs of its block.
  const auto drDos = [](platform::MachineDescription& d, DosMemoryFixture& m) {
    d.dosVersion = {3, 31};
    std::vector<std::string> strings = kProgramStrings;
    strings.insert(strings.end(), {"OS=DRDOS", "VER=6.0"});
    m.Environment(kProgramEnvironment, strings, "C:\\QVLMGR\\QVLMGR.EXE");
  };
  // The vector is erased so that the shell is known from the 4DOS answer alone. The pair 4, 2 is
  // printed as 4.02.
  const auto fourDos = [](platform::MachineDescription& d, DosMemoryFixture&) {
    d.interruptVectors.erase(0x2E);
    d.fourDosShell = platform::FourDosShell{4, 2, kShellPsp};
  };
  const Row rows[] = {
      {"DR-DOS",
       drDos,
       {{"0253", "Config     " + drNote},
        {"0354", "Config     " + drNote},
        {"048C", "Device     " + drNote},
        {"04AD", "XMS Block      "},
        {"04BE", "Program              T.R@{.}"},
        {"04E2", "Program              a$b"},
        {"04F3", "Available            [DR-DOS] "}}},
      {"DR-DOS, an owner just below the kernel's",
       [&](platform::MachineDescription& d, DosMemoryFixture& m) {
         drDos(d, m);
         // 0007 is one below the kernel's owner and is shown as reserved. The block below has the
         // owner 0002 and is an XMS block, so not all low owners are treated alike.
         m.Block(0x04AD, 'M', 0x0007, 0x0010, "HIMEM");
         m.Block(0x048C, 'M', 0x0002, 0x0020, "EMM386");
       },
       {{"04AD", "Reserved   " + drNote}, {"048C", "XMS Block      EMM386"}}},
      {"a 4DOS shell",
       fourDos,
       {{"0365", "Sys-Shell        [4DOS]    4.02"}, {"0406", "Sys-Envmt        [4DOS]   "}}},
      {"an NDOS shell",
       [&](platform::MachineDescription& d, DosMemoryFixture& m) {
         fourDos(d, m);
         // The shell's file in COMSPEC turns the name from 4DOS into NDOS, whatever its capitals.
         // The version still comes from the 4DOS answer.
         m.Environment(kProgramEnvironment, {"COMSPEC=C:\\Ndos.com"}, "C:\\QVLMGR\\QVLMGR.EXE");
       },
       {{"0365", "Sys-Shell        [NDOS]    4.02"}, {"0406", "Sys-Envmt        [NDOS]   "}}},
      {"the shell interface names the shell from DOS 5 on",
       [](platform::MachineDescription& d, DosMemoryFixture&) {
         d.interruptVectors.erase(0x2E);
         d.shellInterfaceSegment = kShellPsp;
       },
       {{"0365", "Sys-Shell        [COMMAND]"}}},
      {"before DOS 5 the shell interface is not asked",
       [](platform::MachineDescription& d, DosMemoryFixture&) {
         // With no vector and a version below 5 the shell goes unrecognised: its block is listed
         // as an ordinary program and its environment as an ordinary environment.
         d.dosVersion = {4, 1};
         d.interruptVectors.erase(0x2E);
         d.shellInterfaceSegment = kShellPsp;
       },
       {{"0365", "Program              COMMAND"}, {"0406", "Environment          "}}},
      {"the XMS driver's control block",
       [](platform::MachineDescription& d, DosMemoryFixture&) {
         // The entry's segment 04AE is the memory of block 04AD, so that block turns from reserved
         // into the driver's.
         d.xmsEntry = static_cast<uint32_t>(0x04AE) << 16;
       },
       {{"04AD", "XMS-Ctrl         <[MS-DOS] 6.20 kernel>"}}},
      {"DOS 3.30 keeps no names in its blocks",
       [](platform::MachineDescription& d, DosMemoryFixture&) {
         // The names still lie in the blocks but are ignored. QVLMGR.EXE is found all the same,
         // because it comes from the path behind the environment's strings.
         d.dosVersion = {3, 30};
       },
       {{"0253", "Data             <[MS-DOS] 3.30 kernel>"},
        {"04BE", "Program              "},
        {"04E2", "Program                [Unknown]  "},
        {"042B", "Program              QVLMGR.EXE"}}},
      {"DOS 2 keeps no program path",
       [](platform::MachineDescription& d, DosMemoryFixture&) {
         // Before DOS 3 nothing follows the environment's strings, so the path that still lies in
         // this memory must not be used.
         d.dosVersion = {2, 11};
       },
       {{"042B", "Program              [Unknown]  "}}},
      {"a system block of another kind",
       [](platform::MachineDescription&, DosMemoryFixture& m) {
         // SX is neither SD nor SC, so the type column stays blank while the owner is still the
         // kernel.
         m.Block(0x0354, 'M', 0x0008, 0x0010, "SX");
       },
       {{"0354", "      <[MS-DOS] 6.20 kernel>"}}},
      {"a free first block: the first owner met is the kernel's",
       [](platform::MachineDescription&, DosMemoryFixture& m) {
         // The kernel's owner must then come from the second block; if the walk took the 0 of the
         // first one, 0354 would not be recognised.
         m.Block(0x0253, 'M', 0x0000, 0x0100);
       },
       {{"0253", "Available            [MS-DOS] "},
        {"0354", "Reserved         <[MS-DOS] 6.20 kernel>"}}},
      {"a program's environment owned by the kernel",
       [](platform::MachineDescription&, DosMemoryFixture& m) {
         m.Block(0x04E2, 'M', 0x0008, 0x0010);
         m.Psp(0x0008, 0x0407);
       },
       {{"04E2", "Environment          [MS-DOS] "}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new machine for each row keeps one change from reaching the next.
    platform::FakeMachineProbe probe;
    DescribeDos6(probe.description());
    DosMemoryFixture m(probe.description());
    row.change(probe.description(), m);
    const std::vector<std::string> lines = ReportOf(probe);
    for (const auto& [segment, kind] : row.kinds) {
      EXPECT_EQ(KindOf(lines, segment), kind) << segment;
    }
  }
}

// How the walk ends: the segment of the last block listed and the line after it, if any.
TEST(MemoryMap, ChainsThatBreakOffOrEndEarly) {
  using Change = std::function<void(platform::MachineDescription&, DosMemoryFixture&)>;
  struct Row {
    std::string_view what;
    Change change;
    std::string_view lastBlock;
    std::string_view damaged;  // empty: the walk ends without a damaged chain
  };
  // The search after a bad signature goes in steps of 10h from the bad block, so from 04E2 it
  // tries 04F2, 0502 and so on. The good block at 04F3 is not on these steps, so the first row
  // ends as damaged; the second row puts a block at 04F2 and is saved.
  const Row rows[] = {
      {"a signature that is neither M nor Z, up to the top of memory",
       [](platform::MachineDescription&, DosMemoryFixture& m) { m.Byte(0x04E2, 0, 'X'); }, "04DF",
       "04E2"},
      {"the search goes on in steps of 10h paragraphs and finds the next block",
       [](platform::MachineDescription&, DosMemoryFixture& m) {
         m.Byte(0x04E2, 0, 'X');
         m.Block(0x04F2, 'Z', 0x0000, 0xA000 - 0x04F2 - 1);
       },
       "04F2", ""},
      {"a size that runs past the first megabyte",
       [](platform::MachineDescription&, DosMemoryFixture& m) {
         // 04E2 + FFFF + 1 is 104E2h, past the 10000h paragraphs of the first megabyte.
         m.Block(0x04E2, 'M', 0x04E3, 0xFFFF);
       },
       "04E2", "04E2"},
      {"a size that would wrap round to the first block",
       [](platform::MachineDescription&, DosMemoryFixture& m) {
         // The size is FD70h, and 04E2 + FD70 + 1 is 10253h. Cut to 16 bits that is 0253, the
         // first block, and the walk would go round without end.
         m.Block(0x04E2, 'M', 0x04E3, 0x10000 + 0x0253 - 0x04E2 - 1);
       },
       "04E2", "04E2"},
      {"the last block below the top of memory ends the walk",
       [](platform::MachineDescription&, DosMemoryFixture& m) {
         m.Block(0x04E2, 'Z', 0x04E3, 0x0010);
       },
       "04E2", ""},
      {"a block that reaches the top of memory ends the walk",
       [](platform::MachineDescription&, DosMemoryFixture& m) {
         // The top of memory comes from this program's PSP. Block 04E2 ends exactly at 04F3, so
         // the walk stops there although the block is marked M, and 04F3 is not listed.
         m.Psp(kProgramPsp, kProgramEnvironment, 0x04F3);
       },
       "04E2", ""},
      {"the search stops at a lower top of memory",
       [](platform::MachineDescription&, DosMemoryFixture& m) {
         // With the top at 0500 the search may try 04F2 but not 0502, so the block placed there is
         // not found.
         m.Psp(kProgramPsp, kProgramEnvironment, 0x0500);
         m.Byte(0x04E2, 0, 'X');
         m.Block(0x0502, 'Z', 0x0000, 0x0100);
       },
       "04DF", "04E2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    platform::FakeMachineProbe probe;
    DescribeDos6(probe.description());
    DosMemoryFixture m(probe.description());
    row.change(probe.description(), m);
    std::vector<std::string> lines = ReportOf(probe);
    ASSERT_GE(lines.size(), 8u);
    // The line about the damage is taken off so that the last block is at the end in both cases.
    // Where no damage is expected, such a line stays and fails the comparison below.
    if (!row.damaged.empty()) {
      EXPECT_EQ(lines.back(), "    The chain of memory control blocks is damaged at segment " +
                                  std::string(row.damaged) + ".");
      lines.pop_back();
    }
    EXPECT_EQ(lines.back().substr(0, 8), "    " + std::string(row.lastBlock));
  }
}

// The host's image of this process, walked as any DOS memory is.
TEST(MemoryMap, TheHostInDosTerms) {
  platform::HostMachinePaths paths;
  // Paths that do not exist keep the real machine's memory and processes out of the result, so the
  // test gives the same lines on every host.
  paths.physicalMemory = "/nonexistent/mem";
  paths.processes = "/nonexistent/proc";
  platform::HostMachineProbe host(paths);
  platform::FakeEnvironment environment;
  environment.Set("PATH", "/usr/bin");
  environment.SetProgramPath("/dos/c/QVLMGR/QVLMGR");
  // Stands in for the translation of host paths to DOS paths and gives the same answer for any
  // path, so the report's name for this program is known beforehand.
  host.SetProcessSource(environment, [](const std::string&) -> std::optional<std::string> {
    return "C:\\QVLMGR\\QVLMGR";
  });
  const std::vector<std::string> lines = MemoryMapLines(host);
  ASSERT_EQ(lines.size(), 12u);
  const std::vector<std::string> kinds = {"Config           <[MS-DOS] 5.0 kernel>",
                                          "Sys-Shell        [COMMAND]",
                                          "Sys-Envmt        [COMMAND]",
                                          "Environment          QVLMGR",
                                          "Program              QVLMGR",
                                          "Available            [MS-DOS] "};
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(lines[6 + i].substr(kKindColumn), kinds[i]);
}

TEST(MemoryMap, WithoutDosMemoryTheReportSaysSo) {
  platform::FakeMachineProbe probe;
  const std::vector<std::string> lines = ReportOf(probe);
  // The heading's six lines are printed all the same, and the message stands where the first block
  // would.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "    Convential Memory Below 640k bytes");
  EXPECT_EQ(lines.back(), "    DOS memory cannot be read.");
}

// TEMP.$$$ holds the lines ended by CR LF; a file that cannot be written keeps what it had.
TEST(MemoryMap, TheReportFileIsWrittenWholeOrNotAtAll) {
  platform::FakeMachineProbe probe;
  DescribeDos6(probe.description());
  std::string expected;
  // The file's lines end in CR LF, while the lines from MemoryMapLines carry no line end of their
  // own.
  for (const std::string& line : MemoryMapLines(probe)) expected += line + "\r\n";

  platform::FakeFileSystem files;
  EXPECT_EQ(WriteMemoryMap(files, probe), platform::DosError::None);
  EXPECT_EQ(files.Contents("TEMP.$$$"), expected);

  platform::FakeFileSystem readOnly;
  readOnly.PutFile("TEMP.$$$", "old", platform::kAttrReadOnly);
  EXPECT_EQ(WriteMemoryMap(readOnly, probe), platform::DosError::AccessDenied);
  EXPECT_EQ(readOnly.Contents("TEMP.$$$"), "old");

  platform::FakeFileSystem full;
  full.PutFile("TEMP.$$$", "old");
  // 100 bytes are far less than the report needs, so the disk fills up while it is being written.
  full.SetDiskSpaceLimit(full.UsedBytes() + 100);
  EXPECT_NE(WriteMemoryMap(full, probe), platform::DosError::None);
  EXPECT_EQ(full.Contents("TEMP.$$$"), "old");
  // TEMP.$$$ is the one entry left, so the failed attempt leaves no partly written file beside it.
  EXPECT_EQ(full.ListDirectory("C:\\")->size(), 1u);
}

}  // namespace
}  // namespace qvl::testing
