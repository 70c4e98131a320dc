/*
 * Walks the DOS chain of memory control blocks and formats one report line per block with its
 * size, owner and likely role. Lines() locates the first block, and SetUp() gathers what the
 * classification depends on: the current PSP, the top of memory, the shell, the DOS version and
 * the XMS driver. Walk() then follows the chain, while Line() and Kind() describe each block it
 * reaches. Reads of single bytes share one cached window that is not refreshed while addresses
 * stay inside it, so a MemoryMap object serves one report. WriteMemoryMap() joins the finished
 * lines and commits them to a file.
 */
#include "sysinfo/memory_map.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/number_format.h"
#include "platform/atomic_writer.h"

namespace qvl {

namespace {

constexpr uint8_t kMiddleBlock = 'M';
constexpr uint8_t kLastBlock = 'Z';
// Segment 10000h is the first beyond one megabyte (65536 * 16 bytes). The walk keeps segments in
// 32 bits so that a sum past this limit can be seen instead of wrapping.
constexpr uint32_t kSegmentsInMegabyte = 0x10000;
constexpr uint32_t kSearchStep = 0x10;
// A control block is one 16-byte paragraph in front of the memory it describes: the signature at
// 0, the owner's PSP segment at 1, the size in paragraphs at 3 and the name at 8.
constexpr uint32_t kOwnerOffset = 1;
constexpr uint32_t kSizeOffset = 3;
constexpr uint32_t kNameOffset = 8;
constexpr size_t kNameLength = 8;
// This offset and the next lie in the PSP: the segment where the program's memory ends, and the
// segment of its environment.
constexpr uint32_t kTopOfMemoryOffset = 2;
constexpr uint32_t kEnvironmentOffset = 0x2C;
constexpr uint32_t kMaxEnvironment = 32768;
constexpr size_t kMaxProgramPath = 128;
constexpr uint8_t kInterrupt20 = 0x20;
constexpr uint8_t kInterrupt27 = 0x27;
constexpr uint8_t kInterruptOpcode = 0xCD;
constexpr uint8_t kShellVector = 0x2E;
constexpr uint16_t kFourDosCheck = 0xD44D;
constexpr uint16_t kFourDosAnswer = 0x44DD;
constexpr uint16_t kShellInterface = 0x5500;
constexpr uint16_t kXmsCheck = 0x4300;
constexpr uint8_t kXmsInstalled = 0x80;
constexpr uint16_t kXmsEntry = 0x4310;

constexpr std::string_view kHeading[] = {
    "",
    "    Convential Memory Below 640k bytes",
    "",
    "    MCB         Size         Owner    ",
    "  Segment    Kilo   Bytes   Segment     Type       "
    "      Owner Name",
    "  -------  ------- -------  ------- -------------"
    "    ----------------------",
};
constexpr std::string_view kAvailable = "Available            ";
constexpr std::string_view kTenBlanks = "          ";
constexpr std::string_view kSixBlanks = "      ";
constexpr std::string_view kUnknown = "[Unknown]  ";

// Real-mode memory; a byte that cannot be read counts as 00h. The bytes are read a window
// at a time and kept while the reads stay in the window: the report is one look at memory,
// and its strings are read a byte after the other.
class Memory {
 public:
  explicit Memory(platform::MachineProbe& probe) : probe_(probe) {}

  uint8_t Byte(uint32_t segment, uint32_t offset) {
    // Computed in 32 bits, so an offset past FFFFh runs on into the following memory instead of
    // wrapping to the start of the segment.
    const uint32_t address = segment * 16 + offset;
    Load(address);
    return window_[address - windowStart_];
  }
  // `count` bytes from `segment`:`offset` on.
  std::string Text(uint32_t segment, uint32_t offset, uint32_t count) {
    std::string text(count, '\0');
    // Reads the whole range straight from the probe and leaves the cached window as it was.
    probe_.ReadMemory(segment * 16 + offset, {reinterpret_cast<uint8_t*>(text.data()), text.size()},
                      0);
    return text;
  }
  // The offset of the first 00h of `segment` that directly follows another, below `limit`;
  // `limit` when there is none. With `zeroAtStartEnds`, a 00h at offset 0 counts too.
  uint32_t SecondZero(uint32_t segment, uint32_t limit, bool zeroAtStartEnds) {
    // For the bytes "A=1", 00h, 00h the zero at 3 only sets the flag and the search goes on from
    // 4; the zero found there lies exactly at `from`, so 4 is returned. Starting with the flag set
    // makes a lone 00h at offset 0 count as an empty environment.
    bool afterZero = zeroAtStartEnds;
    for (uint32_t from = 0; from < limit;) {
      const uint32_t zero = FindZero(segment, from, limit);
      if (zero == limit) break;
      if (afterZero && zero == from) return zero;
      afterZero = true;
      from = zero + 1;
    }
    return limit;
  }
  uint16_t Word(uint32_t segment, uint32_t offset) {
    return static_cast<uint16_t>(Byte(segment, offset) | Byte(segment, offset + 1) << 8);
  }
  bool IsBlock(uint32_t segment) {
    const uint8_t signature = Byte(segment, 0);
    return signature == kMiddleBlock || signature == kLastBlock;
  }
  // Interrupt 20h or 27h at offset 0.
  bool IsPsp(uint32_t segment) {
    const uint8_t second = Byte(segment, 1);
    return Byte(segment, 0) == kInterruptOpcode &&
           (second == kInterrupt20 || second == kInterrupt27);
  }
  // The name characters of the block at `segment`, at most eight, up to the first 00h.
  std::string BlockName(uint32_t segment) {
    std::string name;
    for (size_t i = 0; i < kNameLength; ++i) {
      const uint8_t c = Byte(segment, kNameOffset + static_cast<uint32_t>(i));
      if (c == 0) break;
      name += static_cast<char>(c);
    }
    return name;
  }

 private:
  static constexpr uint32_t kWindowBytes = 512;

  void Load(uint32_t address) {
    // The subtraction is unsigned, so an address below the window becomes a huge number and fails
    // the same test as one above it. The flag is needed because windowStart_ begins at 0, which
    // would make addresses 0 to 511 look loaded before any read.
    if (windowRead_ && address - windowStart_ < kWindowBytes) return;
    // Rounds down to a multiple of 512, for example 12345h to 12200h. The mask works only while
    // the window size is a power of two.
    windowStart_ = address & ~(kWindowBytes - 1);
    probe_.ReadMemory(windowStart_, window_, 0);
    windowRead_ = true;
  }
  // The offset of the first 00h from `segment`:`from` on, below `limit`; `limit` when none.
  uint32_t FindZero(uint32_t segment, uint32_t from, uint32_t limit) {
    while (from < limit) {
      const uint32_t address = segment * 16 + from;
      Load(address);
      // The scan must stop at the nearer of the limit and the window's end. At address 123F0h in
      // the window from 12200h, 16 bytes are left, and the next round loads the window that
      // follows.
      const uint32_t inWindow = std::min(limit - from, kWindowBytes - (address - windowStart_));
      const uint8_t* start = window_.data() + (address - windowStart_);
      if (const void* found = std::memchr(start, 0, inWindow)) {
        return from + static_cast<uint32_t>(static_cast<const uint8_t*>(found) - start);
      }
      from += inWindow;
    }
    return limit;
  }

  platform::MachineProbe& probe_;
  std::array<uint8_t, kWindowBytes> window_{};
  uint32_t windowStart_ = 0;
  bool windowRead_ = false;
};

// Lower case letters and the dot are not in the set; OwnerName() shows a dot for whatever is
// refused here.
bool PermittedNameCharacter(char c) {
  return c == '!' || c == '#' || c == '&' || c == '-' || c == '@' || c == '{' || c == '}' ||
         (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

std::string Right(uint32_t number, size_t width) {
  // A number wider than its column is kept whole and pushes the rest of the line to the right, so
  // no digits are lost.
  std::string text = std::to_string(number);
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return text;
}

class MemoryMap {
 public:
  explicit MemoryMap(platform::MachineProbe& probe) : probe_(probe), memory_(probe) {}

  std::vector<std::string> Lines() {
    // Asked first, so that everything read afterwards is memory as it is at this moment.
    const std::optional<uint32_t> listOfLists = probe_.GetListOfLists();
    SetUp();
    std::vector<std::string> lines(std::begin(kHeading), std::end(kHeading));
    if (!listOfLists) {
      lines.emplace_back("    DOS memory cannot be read.");
      return lines;
    }
    // The far pointer has its segment in the high word and its offset in the low word; the word
    // just before the list holds the first block's segment. 02CC0026h gives 2CC0h + 26h - 2 =
    // 2CE4h, read below as 02CEh:0004h. Subtracting from the linear address also works for an
    // offset of 0, which would wrap by itself.
    const uint32_t address = (*listOfLists >> 16) * 16 + (*listOfLists & 0xFFFF) - 2;
    firstBlock_ = memory_.Word(address >> 4, address & 0xF);
    // The first block normally belongs to DOS itself, so its owner identifies system blocks. If it
    // is 0, Kind() takes the first owner that is not.
    systemOwner_ = memory_.Word(firstBlock_, kOwnerOffset);
    Walk(lines);
    return lines;
  }

 private:
  void SetUp() {
    const platform::MultiplexRegisters xms = probe_.MultiplexCall(kXmsCheck, 0);
    // Only AL carries the answer, so AH is masked off. The entry point is asked for only when a
    // driver has answered; otherwise xmsSegment_ stays 0.
    if ((xms.ax & 0xFF) == kXmsInstalled) xmsSegment_ = probe_.MultiplexCall(kXmsEntry, 0).es;
    // Has to come before the top of memory and before any call of Variable(), which both read
    // through this PSP.
    psp_ = probe_.GetCurrentPsp();
    topOfMemory_ = memory_.Word(psp_, kTopOfMemoryOffset);
    // A first guess at the shell: the segment that handles interrupt 2Eh. A more direct answer
    // below replaces it where there is one.
    shellSegment_ = static_cast<uint16_t>(probe_.GetInterruptVector(kShellVector) >> 16);
    const platform::DosVersion version = probe_.GetDosVersion();
    dosMajor_ = version.major;
    dosMinor_ = version.minor;
    dosVersionText_ = std::to_string(dosMajor_) + "." + std::to_string(dosMinor_);
    const platform::MultiplexRegisters fourDos = probe_.MultiplexCall(kFourDosCheck, 0);
    if (fourDos.ax == kFourDosAnswer) {
      is4Dos_ = true;
      shellSegment_ = fourDos.cx;
      // The major version is in BL and the minor in BH, so BX = 3205h means major 5 and minor 50.
      shellMajor_ = static_cast<uint8_t>(fourDos.bx & 0xFF);
      shellMinor_ = static_cast<uint8_t>(fourDos.bx >> 8);
      shellName_ = "[4DOS]   ";
      if (Upper(Variable("COMSPEC")).find("NDOS") != std::string::npos) shellName_ = "[NDOS]   ";
    } else if (dosMajor_ >= 5) {
      const platform::MultiplexRegisters shell = probe_.MultiplexCall(kShellInterface, 0);
      // With carry set the call gave no answer, and the segment taken from the vector stands.
      if (!shell.carry) shellSegment_ = shell.ds;
    }
    if (Variable("OS") == "DRDOS") {
      isDrDos_ = true;
      dosName_ = "[DR-DOS] ";
      // Only the displayed text changes. dosMajor_ and dosMinor_ keep the numbers DOS reported,
      // which the tests in Kind() and OwnerName() go by.
      dosVersionText_ = Variable("VER");
    }
  }

  // A variable of this program's environment block; empty when it is not there.
  std::string Variable(std::string_view name) {
    const std::string& environment = ProgramEnvironment();
    for (size_t start = 0; start < environment.size();) {
      const size_t end = environment.find('\0', start);
      const std::string_view entry =
          std::string_view(environment).substr(start, end == std::string::npos ? end : end - start);
      if (entry.empty()) break;
      // The '=' must follow the name directly, so a search for "OS" skips an entry such as
      // "OSX=1". Case matters. The size test keeps the index of the '=' inside the entry.
      if (entry.size() > name.size() && entry.substr(0, name.size()) == name &&
          entry[name.size()] == '=') {
        return std::string(entry.substr(name.size() + 1));
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return {};
  }

  // The strings of this program's environment block up to the empty one that ends them,
  // read once.
  const std::string& ProgramEnvironment() {
    if (!programEnvironment_) {
      const uint16_t segment = memory_.Word(psp_, kEnvironmentOffset);
      const uint32_t last = memory_.SecondZero(segment, kMaxEnvironment, true);
      // The + 1 takes in the zero that ends the list: for "A=1", 00h, 00h `last` is 4 and five
      // bytes are copied. When no end is found `last` is already the maximum, and the minimum
      // keeps the copy at 32768 bytes.
      programEnvironment_ = memory_.Text(segment, 0, std::min(last + 1, kMaxEnvironment));
    }
    return *programEnvironment_;
  }

  void Walk(std::vector<std::string>& lines) {
    // Segments only grow: each block's successor lies above it and the search moves up, so
    // the walk ends at the top of memory at the latest.
    uint32_t segment = firstBlock_;
    for (;;) {
      const uint32_t start = segment;
      // When no signature stands where the chain points, the search moves up 16 paragraphs (256
      // bytes) at a time. A block found that way is listed as usual; if the top of memory comes
      // first, the message names the segment where the search began.
      while (!memory_.IsBlock(segment)) {
        segment += kSearchStep;
        if (segment >= topOfMemory_) {
          lines.push_back(DamagedAt(start));
          return;
        }
      }
      const uint8_t signature = memory_.Byte(segment, 0);
      lines.push_back(Line(segment));
      // The + 1 counts the control block's own paragraph: a block at 0253h with 0010h paragraphs
      // is followed by one at 0264h.
      const uint32_t next = segment + memory_.Word(segment, kSizeOffset) + 1;
      // Kept from the first successor inside the megabyte, so that the cast loses nothing. Kind()
      // uses it to tell reserved memory from device memory.
      if (secondBlock_ == 0 && next > firstBlock_ && next < kSegmentsInMegabyte) {
        secondBlock_ = static_cast<uint16_t>(next);
      }
      // Tested after the line is added, so the last block is listed too, and before the checks on
      // `next`, which has no meaning for it.
      if (signature == kLastBlock) return;
      // A block reaching past one megabyte cannot have a true size: 9000h with 8000h paragraphs
      // would lead to 11001h. A successor between the top of memory and that limit ends the walk
      // without a message.
      if (next > kSegmentsInMegabyte) {
        lines.push_back(DamagedAt(segment));
        return;
      }
      if (next >= topOfMemory_) return;
      segment = next;
    }
  }

  static std::string DamagedAt(uint32_t segment) {
    return "    The chain of memory control blocks is damaged at segment " +
           HexDigits(static_cast<uint16_t>(segment), 4) + ".";
  }

  std::string Line(uint32_t segment) {
    const uint16_t owner = memory_.Word(segment, kOwnerOffset);
    // The size word counts paragraphs. 0061h is 97 * 16 = 1552 bytes; the remainder of 528 gives
    // 5280 / 1024 = 5, shown as "1.5k".
    const uint32_t bytes = static_cast<uint32_t>(memory_.Word(segment, kSizeOffset)) * 16;
    // The tenth of a kilobyte, cut off.
    const uint32_t tenth = bytes % 1024 * 10 / 1024;
    std::string line = "    " + HexDigits(static_cast<uint16_t>(segment), 4) +
                       Right(bytes / 1024, 6) + "." + std::to_string(tenth) + "k" +
                       Right(bytes, 9) + "    " + HexDigits(owner, 4) + "   ";
    return line + Kind(segment, owner, bytes);
  }

  // The type and name columns, by the first rule that applies.
  std::string Kind(uint32_t segment, uint16_t owner, uint32_t bytes) {
    // Owner 0 marks a free block. Sizes are multiples of 16, so fewer than 16 bytes means a
    // control block with no memory behind it.
    if (owner == 0) return std::string(kAvailable) + (bytes >= 16 ? dosName_ : "[unusable]");
    // Must follow the test for free blocks, so that the owner taken here is never 0.
    if (systemOwner_ == 0) systemOwner_ = owner;
    if (memory_.IsPsp(owner)) {
      // A program's PSP lies directly behind the control block of its own memory. An owner
      // elsewhere means the block is an extra one held by that program, reported as its
      // environment.
      const bool ownBlock = owner == segment + 1;
      const bool shell = owner == shellSegment_;
      if (ownBlock && shell) {
        return "Sys-Shell  " + std::string(kSixBlanks) + shellName_ +
               (is4Dos_ ? ShellVersion() : "");
      }
      if (ownBlock) return "Program    " + OwnerName(segment, owner);
      if (shell) return "Sys-Envmt  " + std::string(kSixBlanks) + shellName_;
      return "Environment" + OwnerName(segment, owner);
    }
    // Without an XMS driver xmsSegment_ is 0 and the right side is -1, which no segment equals.
    if (static_cast<int>(segment) == static_cast<int>(xmsSegment_) - 1) {
      return "XMS-Ctrl   " + KernelNote();
    }
    if (owner == systemOwner_) {
      if (isDrDos_) return "Config     " + KernelNote();
      const std::string name = memory_.BlockName(segment);
      // From DOS 4 on, system blocks carry a name: "SC" is reported as reserved and "SD" as
      // configuration data. A name of one letter gets '\0' as its second, so nothing is read past
      // its end.
      if (dosMajor_ > 3 && !name.empty() && name[0] == 'S') {
        const char kind = name.size() > 1 ? name[1] : '\0';
        return (kind == 'C' ? "Reserved   " : kind == 'D' ? "Config     " : "") + KernelNote();
      }
      return "Data       " + KernelNote();
    }
    if (!isDrDos_) return (owner < secondBlock_ ? "Reserved   " : "Device     ") + KernelNote();
    // Only the owner's low byte is compared. With systemOwner_ at 0008h, owner FF06h gives 06h,
    // below 7, and is an XMS block; 0007h is reserved and 0253h a device.
    if ((owner & 0xFF) < systemOwner_ - 1) return "XMS Block      " + memory_.BlockName(segment);
    return (owner == systemOwner_ - 1 ? "Reserved   " : "Device     ") + KernelNote();
  }

  std::string ShellVersion() const {
    return Right(shellMajor_, 2) + "." + TwoDigitByte(shellMinor_);
  }

  std::string KernelNote() const {
    // Gives "<[MS-DOS] 5.0 kernel>" for version 5.0. With isDrDos_ set, the text from VER comes
    // first and the number DOS reported follows in brackets.
    const std::string kind =
        isDrDos_ ? " (" + std::to_string(dosMajor_) + "." + std::to_string(dosMinor_) + ")"
                 : " kernel";
    return std::string(kSixBlanks) + "<" + dosName_ + dosVersionText_ + kind + ">";
  }

  // The program a block belongs to, after ten blanks: the file name of the program path in
  // the owner's environment, or a name from a memory control block.
  std::string OwnerName(uint32_t segment, uint16_t owner) {
    const std::string lead(kTenBlanks);
    const uint16_t environment = memory_.Word(owner, kEnvironmentOffset);
    // Steps back to the control block of the environment. The cast keeps a segment of 0 within 16
    // bits, as FFFFh.
    const uint16_t environmentBlock = static_cast<uint16_t>(environment - 1);
    // The environment word can outlive the block it points to. Unless that block still belongs to
    // the same owner its contents say nothing about this program, and the name has to come from
    // elsewhere.
    if (memory_.Word(environmentBlock, kOwnerOffset) != owner) {
      if (dosMajor_ < 4 && !isDrDos_) return lead + "  " + std::string(kUnknown);
      if (owner <= systemOwner_) return lead + dosName_;
      // The name stands in the control block of the program itself, one paragraph below its PSP,
      // not in the block being listed.
      return lead + memory_.BlockName(static_cast<uint16_t>(owner - 1));
    }
    // Environments carry the program path from DOS 3 on.
    if (dosMajor_ < 3) return lead + std::string(kUnknown);
    const uint32_t size = static_cast<uint32_t>(memory_.Word(environmentBlock, kSizeOffset)) * 16;
    if (std::optional<std::string> path = ProgramPath(environment, size)) {
      return lead +
             path->substr(path->rfind('\\') == std::string::npos ? 0 : path->rfind('\\') + 1);
    }
    if (dosMajor_ <= 3 && !isDrDos_) return lead;
    std::string name = memory_.BlockName(segment);
    // The name field may hold leftover bytes, so what is not permitted becomes a dot and cannot
    // upset the report's layout.
    for (char& c : name) c = PermittedNameCharacter(c) ? c : '.';
    return lead + name;
  }

  // The path after the strings of an environment of `size` bytes, from DOS 3 on: after the
  // empty string that ends them, a count of 1 and the path up to its 00h.
  std::optional<std::string> ProgramPath(uint16_t environment, uint32_t size) {
    // Two 00h bytes end at i.
    const uint32_t i = memory_.SecondZero(environment, size, false);
    if (i < size) {
      // `i` is the second zero and the count word follows it. For "A=1", 00h, 00h, 01h, 00h,
      // "C:\X.COM" `i` is 4, the count's low byte is at 5 and the path starts at 7, which is i +
      // 3. Only the low byte is checked.
      if (i + 1 >= size || memory_.Byte(environment, i + 1) != 1) return std::nullopt;
      std::string path;
      // Bounded by the block and by 128 characters, so a path without its final 00h cannot run on
      // into other memory.
      for (uint32_t j = i + 3; j < size && path.size() < kMaxProgramPath; ++j) {
        const uint8_t p = memory_.Byte(environment, j);
        if (p == 0) break;
        path += static_cast<char>(p);
      }
      return path;
    }
    return std::nullopt;
  }

  platform::MachineProbe& probe_;
  Memory memory_;
  uint16_t firstBlock_ = 0;
  uint16_t secondBlock_ = 0;
  uint16_t systemOwner_ = 0;
  uint16_t topOfMemory_ = 0;
  uint16_t shellSegment_ = 0;
  uint16_t xmsSegment_ = 0;
  uint16_t psp_ = 0;
  uint8_t dosMajor_ = 0;
  uint8_t dosMinor_ = 0;
  // Nine characters, like shellName_ and the texts that replace either of them, so that what
  // follows stays in its column.
  std::string dosName_ = "[MS-DOS] ";
  std::string dosVersionText_;
  std::string shellName_ = "[COMMAND]";
  bool is4Dos_ = false;
  bool isDrDos_ = false;
  uint8_t shellMajor_ = 0;
  uint8_t shellMinor_ = 0;
  // Empty until the first read, which tells an environment not read yet from one that holds no
  // strings.
  std::optional<std::string> programEnvironment_;
};

}  // namespace

std::vector<std::string> MemoryMapLines(platform::MachineProbe& probe) {
  return MemoryMap(probe).Lines();
}

platform::DosError WriteMemoryMap(platform::FileSystem& files, platform::MachineProbe& probe) {
  platform::Result<platform::AtomicWriter> writer = platform::AtomicWriter::Begin(
      files, kMemoryMapFileName, platform::AtomicWriter::Durability::Deferred);
  if (!writer) return writer.error();
  std::string text;
  // Every line, the last included, ends with CR and LF. The whole text is built before the one
  // write.
  for (const std::string& line : MemoryMapLines(probe)) text += line + "\r\n";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  // A failed write returns its own error and never reaches Commit().
  if (platform::Result<size_t> written = writer->file().Write({bytes, text.size()}); !written) {
    return written.error();
  }
  return writer->Commit();
}

}  // namespace qvl
