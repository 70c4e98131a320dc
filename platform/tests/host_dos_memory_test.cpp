// The host in DOS terms: the memory control blocks of the image from the list of lists to the
// top of memory, this program's PSP and environment with the process's strings, path and
// command line, the parent shell, the 32 KB limit of an environment, a small memory, and the
// process as read from a /proc of the test's own.
#include "platform/host_dos_memory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/fake_environment.h"
#include "platform/machine_probe.h"
#include "platform/tests/temp_dir.h"

namespace platform::testing {
namespace {

// Builds a DOS memory image from a process description and reads it back as a DOS program would,
// by segment and offset. ImageReader turns those into linear addresses, and its Chain() walks the
// memory control blocks into a list of Block. From there the tests follow the segment numbers
// stored in the image, from a PSP to its environment and back to the owning block. The last two
// tests cover what feeds such an image: program names and the process data read from a made-up
// /proc.
struct Block {
  char signature;
  uint16_t segment;
  uint16_t owner;
  uint16_t paragraphs;
  std::string name;
};

class ImageReader {
 public:
  explicit ImageReader(const DosMemoryImage& image) : image_(image) {}
  uint8_t Byte(uint16_t segment, uint32_t offset) const {
    // An address outside the image reads as 0xEE, so a wrong segment shows up as a failed
    // comparison instead of an access to an empty optional.
    return image_.At(segment * 16u + offset).value_or(0xEE);
  }
  uint16_t Word(uint16_t segment, uint32_t offset) const {
    // Words are stored low byte first: bytes 00 A0 give 0xA000.
    return static_cast<uint16_t>(Byte(segment, offset) | Byte(segment, offset + 1) << 8);
  }
  std::string Text(uint16_t segment, uint32_t offset, size_t count) const {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += static_cast<char>(Byte(segment, offset + i));
    return text;
  }
  // The chain from the list of lists on.
  std::vector<Block> Chain() const {
    // A far pointer packed in 32 bits, with the segment in the high half and the offset in the low
    // half.
    const uint16_t lolSegment = static_cast<uint16_t>(image_.listOfLists >> 16);
    const uint16_t lolOffset = static_cast<uint16_t>(image_.listOfLists & 0xFFFF);
    // DOS keeps the segment of the first memory control block in the word just before the list of
    // lists.
    uint16_t segment = Word(lolSegment, lolOffset - 2u);
    std::vector<Block> blocks;
    // The bound ends the walk on a damaged chain, which could otherwise go round for ever.
    for (int i = 0; i < 20; ++i) {
      Block block{static_cast<char>(Byte(segment, 0)), segment, Word(segment, 1), Word(segment, 3),
                  ""};
      // The name has eight bytes and ends at a zero only when it is shorter.
      for (uint32_t j = 8; j < 16 && Byte(segment, j) != 0; ++j) {
        block.name += static_cast<char>(Byte(segment, j));
      }
      blocks.push_back(block);
      // 'M' says that another block follows; 'Z' marks the last one.
      if (block.signature != 'M') break;
      // The size leaves out the block's own header paragraph, hence the extra 1: a block at 0x0100
      // with 5 paragraphs is followed by one at 0x0106.
      segment = static_cast<uint16_t>(segment + block.paragraphs + 1);
    }
    return blocks;
  }

 private:
  // A reference, so the image must outlive the reader.
  const DosMemoryImage& image_;
};

DosProcess SampleProcess() {
  DosProcess process;
  process.environment = {"PATH=/usr/bin", "HOME=/root", "QVL_DRIVE_C=/dos/c"};
  process.programPath = "C:\\QVLMGR\\QVLMGR";
  process.commandTail = " /X";
  process.shellName = "bash";
  process.shellEnvironment = {"PATH=/usr/bin"};
  process.shellPath = "\\usr\\bin\\bash";
  return process;
}

TEST(HostDosMemory, TheChainRunsFromTheListOfListsToTheTop) {
  // Memory is given in paragraphs of 16 bytes: 0xA000 of them make 0xA0000 bytes, or 640 KB.
  const DosMemoryImage image = BuildDosMemoryImage(SampleProcess(), 0xA000);
  EXPECT_EQ(image.end, 0xA0000u);
  EXPECT_EQ(image.At(0x4FF), std::nullopt);
  // The end is exclusive, so the address equal to it is already outside.
  EXPECT_EQ(image.At(0xA0000), std::nullopt);
  const ImageReader r(image);
  const std::vector<Block> chain = r.Chain();
  ASSERT_EQ(chain.size(), 6u);
  // Owner 8 marks memory that belongs to DOS itself.
  EXPECT_EQ(chain[0].owner, 0x0008);
  EXPECT_EQ(chain[0].name, "SD");
  EXPECT_EQ(chain[1].owner, image.shellPsp);
  // A PSP begins in the paragraph right after its block's header.
  EXPECT_EQ(chain[1].segment + 1, image.shellPsp);
  EXPECT_EQ(chain[1].name, "BASH");
  EXPECT_EQ(chain[2].owner, image.shellPsp);
  EXPECT_EQ(chain[3].owner, image.programPsp);
  EXPECT_EQ(chain[4].owner, image.programPsp);
  EXPECT_EQ(chain[4].segment + 1, image.programPsp);
  EXPECT_EQ(chain[4].name, "QVLMGR");
  EXPECT_EQ(chain[5].signature, 'Z');
  EXPECT_EQ(chain[5].owner, 0);
  // The free block must reach the top exactly, with no gap and no overlap.
  EXPECT_EQ(chain[5].segment + chain[5].paragraphs + 1, 0xA000);
}

TEST(HostDosMemory, TheProgramsPspAndEnvironmentHoldTheProcess) {
  const DosMemoryImage image = BuildDosMemoryImage(SampleProcess(), 0xA000);
  const ImageReader r(image);
  const uint16_t psp = image.programPsp;
  // The PSP opens with the bytes CD 20, the INT 20h instruction that ends a program.
  EXPECT_EQ(r.Byte(psp, 0), 0xCD);
  EXPECT_EQ(r.Byte(psp, 1), 0x20);
  EXPECT_EQ(r.Word(psp, 2), 0xA000);
  EXPECT_EQ(r.Word(psp, 0x16), image.shellPsp);
  // The length byte counts the three characters of " /X" but not the carriage return after them.
  EXPECT_EQ(r.Text(psp, 0x80, 5), std::string("\x03 /X\r", 5));
  const uint16_t environment = r.Word(psp, 0x2C);
  EXPECT_EQ(r.Word(environment - 1u, 1), psp);
  // The length is given because the text holds zero bytes: 14 + 11 + 19 for the strings, one zero
  // to end the list and two bytes for the word 1 make 47. The program's path follows that word.
  const std::string expected =
      std::string("PATH=/usr/bin\0HOME=/root\0QVL_DRIVE_C=/dos/c\0\0\x01\0", 47) +
      "C:\\QVLMGR\\QVLMGR" + std::string(1, '\0');
  EXPECT_EQ(r.Text(environment, 0, expected.size()), expected);
  // Sizes are rounded up to whole paragraphs: 47 + 16 + 1 = 64 bytes take 4.
  EXPECT_EQ(r.Word(environment - 1u, 3), (expected.size() + 15) / 16);
  // The shell: its own parent, its environment with its path.
  EXPECT_EQ(r.Word(image.shellPsp, 0x16), image.shellPsp);
  const uint16_t shellEnvironment = r.Word(image.shellPsp, 0x2C);
  EXPECT_EQ(r.Text(shellEnvironment, 0, 30),
            std::string("PATH=/usr/bin\0\0\x01\0\\usr\\bin\\bash\0", 30));
}

TEST(HostDosMemory, AnEnvironmentKeepsTo32Kb) {
  DosProcess process = SampleProcess();
  process.environment.clear();
  for (int i = 0; i < 100; ++i) {
    // Five characters of name and equals sign, 496 of value and a closing zero make 502 bytes.
    process.environment.push_back("V" + std::to_string(100 + i) + "=" + std::string(496, 'x'));
  }
  const DosMemoryImage image = BuildDosMemoryImage(process, 0xA000);
  const ImageReader r(image);
  const uint16_t environment = r.Word(image.programPsp, 0x2C);
  EXPECT_LE(r.Word(environment - 1u, 3) * 16u, 32768u);
  // 65 strings of 502 bytes and the path fit; the rest is left out.
  EXPECT_EQ(r.Text(environment, 64 * 502, 5), "V164=");
  // 65 strings take 32630 bytes and a 66th would reach 33132, past 32768. So the list ends here,
  // and the path is kept even though strings were dropped.
  EXPECT_EQ(r.Text(environment, 65 * 502, 4), std::string("\0\x01\0C", 4));
  EXPECT_EQ(r.Chain().back().segment + r.Chain().back().paragraphs + 1, 0xA000);
}

// Without room for its usual size the program takes what is left and ends the chain.
TEST(HostDosMemory, ASmallMemoryLeavesNothingFree) {
  const DosMemoryImage image = BuildDosMemoryImage(SampleProcess(), 0x1000);
  const ImageReader r(image);
  // 0x1000 paragraphs are 64 KB, yet the image is built up to 128 KB: a smaller request is raised.
  EXPECT_EQ(image.end, 0x20000u);
  const std::vector<Block> chain = r.Chain();
  // One block fewer than in the full memory: the free one is missing, so the program's own block
  // carries the 'Z'.
  ASSERT_EQ(chain.size(), 5u);
  EXPECT_EQ(chain.back().signature, 'Z');
  EXPECT_EQ(chain.back().owner, image.programPsp);
  EXPECT_EQ(chain.back().segment + chain.back().paragraphs + 1, 0x2000);
  EXPECT_EQ(r.Word(image.programPsp, 2), 0x2000);
}

TEST(HostDosMemory, ProgramNames) {
  // The name is what follows the last slash or backslash, without extension, in capitals and cut
  // to eight characters; "tmux: server" keeps its colon and space.
  const std::pair<std::string, std::string> rows[] = {
      {"/usr/bin/bash", "BASH"},
      {"C:\\QVLMGR\\QVLMGR.EXE", "QVLMGR"},
      {"tmux: server", "TMUX: SE"},
      {"", ""},
      {"/opt/longprogramname", "LONGPROG"},
  };
  for (const auto& [path, name] : rows) EXPECT_EQ(DosProgramName(path), name) << path;
}

TEST(HostDosMemory, TheProcessFromProc) {
  TempDir temp;
  const std::string proc = temp.MakeSubdirectory("proc");
  temp.MakeSubdirectory("proc/self");
  temp.MakeSubdirectory("proc/4242");
  // The process name holds spaces and brackets of its own, so the parent's number, 4242, can be
  // found reliably only by counting from the last closing bracket.
  std::ofstream(proc + "/self/stat") << "777 (QV (LM) GR) S 4242 777 1 0 -1\n";
  // The 13 bytes stop before a closing zero, so the last argument must be accepted without one.
  std::ofstream(proc + "/self/cmdline", std::ios::binary) << std::string("QVLMGR\0-a\0b c\0", 13);
  std::ofstream(proc + "/4242/comm") << "zsh\n";
  std::ofstream(proc + "/4242/environ", std::ios::binary) << std::string("A=1\0B=2\0", 8);
  FakeEnvironment environment;
  environment.Set("PATH", "/bin");
  environment.Set("TERM", "xterm");
  environment.SetProgramPath("/dos/c/QVLMGR/QVLMGR");
  // Stands in for the drive mapping: one host path has a DOS name, the others have none.
  const DosNameOf dosName = [](const std::string& path) -> std::optional<std::string> {
    if (path == "/dos/c/QVLMGR/QVLMGR") return "C:\\QVLMGR\\QVLMGR";
    return std::nullopt;
  };
  const DosProcess process = ReadDosProcess(environment, dosName, proc);
  EXPECT_EQ(process.environment, (std::vector<std::string>{"PATH=/bin", "TERM=xterm"}));
  EXPECT_EQ(process.programPath, "C:\\QVLMGR\\QVLMGR");
  // The program's own name is skipped, and each argument is put after a space.
  EXPECT_EQ(process.commandTail, " -a b c");
  EXPECT_EQ(process.shellName, "zsh");
  EXPECT_EQ(process.shellEnvironment, (std::vector<std::string>{"A=1", "B=2"}));
  // The parent's file cannot be read here: its name stands for it.
  EXPECT_EQ(process.shellPath, "zsh");

  environment.SetProgramPath("/elsewhere/QVLMGR");
  // A path outside the drives keeps its host form with backslashes and no drive letter.
  EXPECT_EQ(ReadDosProcess(environment, dosName, proc).programPath, "\\elsewhere\\QVLMGR");
  // With no /proc to read, the fields stay empty and the call still returns.
  const DosProcess unknown = ReadDosProcess(environment, dosName, temp.path() + "/none");
  EXPECT_EQ(unknown.commandTail, "");
  EXPECT_EQ(unknown.shellName, "");
}

}  // namespace
}  // namespace platform::testing
