/*
 * Lays out a chain of DOS memory blocks as sparse byte ranges and answers reads from it.
 * ReadDosProcess gathers strings from the environment and the proc directory; BuildDosMemoryImage
 * turns them into environment blocks, computes every segment from the block before it, and writes
 * headers, PSPs and strings through ImageWriter. Room must be made with Piece before anything is
 * written there, because writes outside the pieces are dropped. At and Copy rely on the pieces
 * being sorted and apart, and supply zeros for the gaps between them.
 */
#include "platform/host_dos_memory.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/host_text_file.h"
#include "platform/machine_probe.h"

namespace platform {

namespace {

// Calls `visit(piece, from, to)` for each piece holding part of the `size` bytes from `start`
// on, with the linear addresses of that part.
template <typename Pieces, typename Visit>
void ForEachOverlap(Pieces& pieces, uint32_t start, uint32_t size, Visit visit) {
  const uint32_t stop = start + size;
  for (auto& piece : pieces) {
    // Ranges are half-open: 10h bytes from 4F8h on meet a piece starting at 500h in 500h up to
    // 508h. A piece that merely touches the range is not visited.
    const uint32_t from = std::max(start, piece.start);
    const uint32_t to = std::min(stop, piece.start + static_cast<uint32_t>(piece.bytes.size()));
    if (from < to) visit(piece, from, to);
  }
}

constexpr uint32_t kImageBase = 0x500;  // after the interrupt table and the BIOS data area
// Leaves room for the largest layout: with both environments at 32 KB (800h paragraphs each) the
// program's PSP lands at segment 160Ah and ends at 161Ah, still below 2000h.
constexpr uint16_t kMinimumTop = 0x2000;
constexpr uint16_t kListOfListsSegment = 0x0116;
constexpr uint16_t kListOfListsOffset = 0x0026;
constexpr uint16_t kFirstBlock = 0x0255;
constexpr uint16_t kSystemOwner = 0x0008;
constexpr uint16_t kSystemDataParagraphs = 0x0300;
constexpr uint16_t kShellParagraphs = 0x00B0;
constexpr uint16_t kShellEnvironmentParagraphs = 0x0010;
// Counted from the PSP, which is part of the block: 4000h paragraphs are 256 KB.
constexpr uint16_t kProgramParagraphs = 0x4000;
constexpr size_t kMaxEnvironment = 32768;
constexpr size_t kMaxCommandTail = 126;
constexpr size_t kMcbNameLength = 8;

// Rounds up to whole 16-byte paragraphs: 16 bytes take 1, 17 take 2. The result has 16 bits,
// enough for sizes below 1 MB.
uint16_t Paragraphs(size_t bytes) {
  return static_cast<uint16_t>((bytes + 15) / 16);
}

// The bytes of an environment block: the strings, the empty string that ends them, the
// count of strings that follow (1) and the program's path.
std::vector<uint8_t> EnvironmentBlock(const std::vector<std::string>& strings,
                                      const std::string& path) {
  // Space for the ending empty string, the two-byte count, the path and its NUL is reserved before
  // any string is taken, so the path is never what gets cut.
  const size_t tail = 1 + 2 + path.size() + 1;
  std::vector<uint8_t> block;
  for (const std::string& text : strings) {
    // Stops at the first string that does not fit, even if a later, shorter one would. "A=1" with
    // path "C:\P" makes 4 + 8 = 12 bytes.
    if (block.size() + text.size() + 1 + tail > kMaxEnvironment) break;
    block.insert(block.end(), text.begin(), text.end());
    block.push_back(0);
  }
  // An environment without strings still begins with an empty one.
  if (block.empty()) block.push_back(0);
  block.push_back(0);
  block.push_back(1);
  block.push_back(0);
  block.insert(block.end(), path.begin(), path.end());
  block.push_back(0);
  return block;
}

// Writes DOS structures by segment and offset into an image it does not own; the image must
// outlive it. Multi-byte values are stored low byte first.
class ImageWriter {
 public:
  explicit ImageWriter(DosMemoryImage& image) : image_(image) {}

  // Room for `size` bytes from `segment`:0 on, kept in the order of the pieces' addresses.
  void Piece(uint16_t segment, uint32_t size) {
    const uint32_t start = RealAddress(segment, 0);
    // upper_bound finds the first piece that starts after the new one, so inserting there keeps
    // the order that DosMemoryImage::At searches by. Overlap is not checked; the caller must keep
    // pieces apart.
    const auto after = std::upper_bound(
        image_.pieces.begin(), image_.pieces.end(), start,
        [](uint32_t wanted, const DosMemoryImage::Piece& piece) { return wanted < piece.start; });
    image_.pieces.insert(after, {start, std::vector<uint8_t>(size, 0)});
  }
  // An address in no piece is ignored silently, so a forgotten Piece call shows up as zeros in the
  // image, not as an error.
  void Byte(uint16_t segment, uint16_t offset, uint8_t value) {
    const uint32_t address = RealAddress(segment, offset);
    for (DosMemoryImage::Piece& piece : image_.pieces) {
      if (address >= piece.start && address - piece.start < piece.bytes.size()) {
        piece.bytes[address - piece.start] = value;
        return;
      }
    }
  }
  // `bytes` from `segment`:0 on, as far as the pieces reach.
  void Bytes(uint16_t segment, const std::vector<uint8_t>& bytes) {
    const uint32_t start = RealAddress(segment, 0);
    ForEachOverlap(image_.pieces, start, static_cast<uint32_t>(bytes.size()),
                   [&](DosMemoryImage::Piece& piece, uint32_t from, uint32_t to) {
                     std::copy(bytes.begin() + (from - start), bytes.begin() + (to - start),
                               piece.bytes.begin() + (from - piece.start));
                   });
  }
  void Word(uint16_t segment, uint16_t offset, uint16_t value) {
    Byte(segment, offset, static_cast<uint8_t>(value & 0xFF));
    Byte(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
  }
  // A memory control block at `segment`; the block's memory follows it.
  void Block(uint16_t segment, char signature, uint16_t owner, uint16_t paragraphs,
             const std::string& name) {
    // Signature 'M' means another block follows and 'Z' marks the last one. The next header sits
    // at segment + paragraphs + 1, so `paragraphs` leaves out the header itself. A name shorter
    // than eight characters is ended by the zeros Piece put there.
    Byte(segment, 0, static_cast<uint8_t>(signature));
    Word(segment, 1, owner);
    Word(segment, 3, paragraphs);
    for (size_t i = 0; i < kMcbNameLength && i < name.size(); ++i) {
      Byte(segment, static_cast<uint16_t>(8 + i), static_cast<uint8_t>(name[i]));
    }
  }
  // A program segment prefix: the interrupt-20h instruction, the top of memory, the parent,
  // the environment, the DOS call and the command tail.
  void Psp(uint16_t segment, uint16_t top, uint16_t parent, uint16_t environment,
           const std::string& tail) {
    Byte(segment, 0, 0xCD);
    Byte(segment, 1, 0x20);
    Word(segment, 2, top);
    Word(segment, 0x16, parent);
    Word(segment, 0x2C, environment);
    Byte(segment, 0x50, 0xCD);
    Byte(segment, 0x51, 0x21);
    Byte(segment, 0x52, 0xCB);
    // With the length byte at 80h and text from 81h on, 126 characters put the closing carriage
    // return at FFh, the last byte of the PSP. One more would spill into the memory behind it.
    const std::string text = tail.substr(0, kMaxCommandTail);
    Byte(segment, 0x80, static_cast<uint8_t>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) {
      Byte(segment, static_cast<uint16_t>(0x81 + i), static_cast<uint8_t>(text[i]));
    }
    Byte(segment, static_cast<uint16_t>(0x81 + text.size()), 0x0D);
  }

 private:
  DosMemoryImage& image_;
};

// A NUL ends a part instead of separating two: "a", NUL, "b", NUL gives two parts, not three.
// Empty parts between NULs are kept, and a last part without a NUL still counts.
std::vector<std::string> NulSeparated(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::optional<std::string> ReadText(const std::string& path) {
  std::string reason;
  return ReadHostTextFile(path, reason);
}

// The parent's process id, the fourth field of <proc>/self/stat (after the name in
// parentheses, which may itself hold blanks and parentheses).
std::optional<long> ParentId(const std::string& proc) {
  std::optional<std::string> stat = ReadText(proc + "/self/stat");
  if (!stat) return std::nullopt;
  // Searching from the end copes with names that hold parentheses. In "42 (a) b) S 7 1" the last
  // one is followed by a blank, the state letter and a blank, so the number starts four characters
  // on and the result is 7.
  const size_t close = stat->rfind(')');
  if (close == std::string::npos || close + 4 >= stat->size()) return std::nullopt;
  const size_t blank = stat->find(' ', close + 3);
  try {
    return std::stol(stat->substr(close + 4, blank - (close + 4)));
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<std::string> LinkTarget(const std::string& path) {
  char buffer[PATH_MAX];
  // readlink adds no terminating NUL, so the string is built from the returned length. A failed or
  // empty read gives nullopt.
  const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer - 1);
  if (length <= 0) return std::nullopt;
  return std::string(buffer, static_cast<size_t>(length));
}

std::string ShownPath(const std::string& hostPath, const DosNameOf& dosName) {
  if (hostPath.empty()) return hostPath;
  // `dosName` may be an empty std::function, which would throw if called.
  if (dosName) {
    if (std::optional<std::string> name = dosName(hostPath)) return *name;
  }
  std::string shown = hostPath;
  std::replace(shown.begin(), shown.end(), '/', '\\');
  return shown;
}

}  // namespace

std::optional<uint8_t> DosMemoryImage::At(uint32_t address) const {
  if (address < base || address >= end) return std::nullopt;
  // The last piece that starts at or below the address is the only one that can hold it.
  const auto after =
      std::upper_bound(pieces.begin(), pieces.end(), address,
                       [](uint32_t wanted, const Piece& piece) { return wanted < piece.start; });
  // An address inside the span but before the first piece, or in a gap after one, reads as 0;
  // nullopt is kept for addresses outside the span.
  if (after == pieces.begin()) return 0;
  const Piece& piece = *(after - 1);
  return address - piece.start < piece.bytes.size() ? piece.bytes[address - piece.start] : 0;
}

void DosMemoryImage::Copy(uint32_t address, std::span<uint8_t> bytes) const {
  // The pieces cover only parts of the range, so the buffer is cleared first; otherwise the gaps
  // would keep the caller's old bytes.
  std::fill(bytes.begin(), bytes.end(), uint8_t{0});
  ForEachOverlap(pieces, address, static_cast<uint32_t>(bytes.size()),
                 [&](const Piece& piece, uint32_t from, uint32_t to) {
                   std::copy(piece.bytes.begin() + (from - piece.start),
                             piece.bytes.begin() + (to - piece.start),
                             bytes.begin() + (from - address));
                 });
}

std::string DosProgramName(const std::string& path) {
  const size_t separator = path.find_last_of("\\/");
  std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
  // Cutting at the first dot comes before the limit of eight: "python3.11" gives "PYTHON3". A name
  // that begins with a dot gives an empty string.
  name = name.substr(0, name.find('.'));
  if (name.size() > kMcbNameLength) name.resize(kMcbNameLength);
  for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return name;
}

DosMemoryImage BuildDosMemoryImage(const DosProcess& process, uint16_t topSegment) {
  const uint16_t top = std::max(topSegment, kMinimumTop);
  DosMemoryImage image;
  image.base = kImageBase;
  image.end = RealAddress(top, 0);
  image.listOfLists = static_cast<uint32_t>(kListOfListsSegment) << 16 | kListOfListsOffset;
  ImageWriter write(image);

  const std::vector<uint8_t> shellEnvironment =
      EnvironmentBlock(process.shellEnvironment, process.shellPath);
  const std::vector<uint8_t> programEnvironment =
      EnvironmentBlock(process.environment, process.programPath);

  // Each header follows the last paragraph of the block before: 255h + 300h + 1 = 556h for the
  // shell's header and 557h for its PSP, then 557h + B0h = 607h for its environment. These sums
  // must agree with the sizes passed to Block below, or a walk along the chain goes astray.
  const uint16_t shellMcb = static_cast<uint16_t>(kFirstBlock + kSystemDataParagraphs + 1);
  image.shellPsp = static_cast<uint16_t>(shellMcb + 1);
  const uint16_t shellEnvironmentMcb = static_cast<uint16_t>(image.shellPsp + kShellParagraphs);
  // A short environment still gets 10h paragraphs (256 bytes); a longer one gets what it needs.
  const uint16_t shellEnvironmentParagraphs =
      std::max(Paragraphs(shellEnvironment.size()), kShellEnvironmentParagraphs);
  const uint16_t programEnvironmentMcb =
      static_cast<uint16_t>(shellEnvironmentMcb + shellEnvironmentParagraphs + 1);
  const uint16_t programEnvironmentParagraphs = Paragraphs(programEnvironment.size());
  const uint16_t programMcb =
      static_cast<uint16_t>(programEnvironmentMcb + programEnvironmentParagraphs + 1);
  image.programPsp = static_cast<uint16_t>(programMcb + 1);

  // Everything from the kernel's data to the end of the program's PSP, and the free
  // block's header.
  constexpr uint32_t kPspBytes = 0x100;
  // One piece covers everything from 500h through the program's PSP, so the writes up to there
  // need no further Piece calls.
  write.Piece(static_cast<uint16_t>(kImageBase / 16),
              RealAddress(image.programPsp, 0) + kPspBytes - kImageBase);
  // DOS keeps the segment of the first memory control block in the word just before the list of
  // lists, which is where a walk begins.
  write.Word(kListOfListsSegment, kListOfListsOffset - 2, kFirstBlock);
  write.Block(kFirstBlock, 'M', kSystemOwner, kSystemDataParagraphs, "SD");

  write.Block(shellMcb, 'M', image.shellPsp, kShellParagraphs, DosProgramName(process.shellName));
  // The primary shell is its own parent.
  write.Psp(image.shellPsp, top, image.shellPsp, static_cast<uint16_t>(shellEnvironmentMcb + 1),
            "");
  write.Block(shellEnvironmentMcb, 'M', image.shellPsp, shellEnvironmentParagraphs, "");
  write.Bytes(static_cast<uint16_t>(shellEnvironmentMcb + 1), shellEnvironment);
  write.Block(programEnvironmentMcb, 'M', image.programPsp, programEnvironmentParagraphs, "");
  write.Bytes(static_cast<uint16_t>(programEnvironmentMcb + 1), programEnvironment);

  // The program takes its usual size and leaves the rest free, or takes all there is.
  const uint32_t left = top - image.programPsp;
  const std::string programName = DosProgramName(process.programPath);
  // A free block needs its header and at least one paragraph. With 4002h paragraphs left it gets
  // exactly one; with 4001h the program takes them all and its own block becomes the last.
  if (left > kProgramParagraphs + 1u) {
    write.Block(programMcb, 'M', image.programPsp, kProgramParagraphs, programName);
    const uint16_t freeMcb = static_cast<uint16_t>(image.programPsp + kProgramParagraphs);
    // The free block's header lies far beyond the first piece, so it needs 16 bytes of its own.
    // The free memory behind it is not stored.
    write.Piece(freeMcb, 16);
    write.Block(freeMcb, 'Z', 0, static_cast<uint16_t>(top - freeMcb - 1), "");
  } else {
    write.Block(programMcb, 'Z', image.programPsp, static_cast<uint16_t>(left), programName);
  }
  write.Psp(image.programPsp, top, image.shellPsp, static_cast<uint16_t>(programEnvironmentMcb + 1),
            process.commandTail);
  return image;
}

std::vector<std::string> EnvironmentStrings(Environment& environment) {
  return EnvironmentStrings(environment.All());
}

std::vector<std::string> EnvironmentStrings(
    const std::vector<std::pair<std::string, std::string>>& variables) {
  std::vector<std::string> strings;
  strings.reserve(variables.size());
  // A variable with an empty value still gets its equals sign, as "NAME=".
  for (const auto& [name, value] : variables) strings.push_back(name + "=" + value);
  return strings;
}

DosProcess ReadDosProcess(Environment& environment, const DosNameOf& dosName,
                          const std::string& proc) {
  DosProcess process;
  process.environment = EnvironmentStrings(environment);
  process.programPath = ShownPath(environment.ProgramPath(), dosName);
  if (std::optional<std::string> commandLine = ReadText(proc + "/self/cmdline")) {
    std::vector<std::string> arguments = NulSeparated(*commandLine);
    // Argument 0 is the program itself and is skipped. Each other argument brings a blank before
    // it, so the tail for "a" and "b" is " a b", with the leading blank DOS also keeps.
    for (size_t i = 1; i < arguments.size(); ++i) process.commandTail += " " + arguments[i];
  }
  std::optional<long> parent = ParentId(proc);
  // Without a parent id the shell's fields stay empty, but the program's own are already filled.
  if (!parent) return process;
  const std::string parentDirectory = proc + "/" + std::to_string(*parent);
  if (std::optional<std::string> comm = ReadText(parentDirectory + "/comm")) {
    // The kernel ends comm with a newline, which is not part of the name.
    process.shellName = comm->substr(0, comm->find('\n'));
  }
  if (std::optional<std::string> variables = ReadText(parentDirectory + "/environ")) {
    process.shellEnvironment = NulSeparated(*variables);
  }
  std::optional<std::string> shellFile = LinkTarget(parentDirectory + "/exe");
  // The exe link of another user's process may be unreadable; the bare process name then stands in
  // for the path.
  process.shellPath = ShownPath(shellFile.value_or(process.shellName), dosName);
  return process;
}

}  // namespace platform
