/*
 * Turns the text of a machine profile into a MachineDescription, one line at a time.
 * ParseMachineProfile cuts the text at newlines; ReadLine splits a line into tokens, finds the
 * first in kKeywords and calls its reader, which checks the number of values and writes into the
 * shared Reading. The first fault ends the parse and drops everything read so far. What depends on
 * several lines (the probe answers, the check of popad-bug, the top of memory in the PSPs) waits
 * until after the last line, so those lines may come in any order.
 */
#include "sysinfo/machine_profile.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <vector>

namespace qvl {

namespace {

using platform::CoprocessorClass;
using platform::MachineDescription;
using platform::ProcessorClass;

constexpr uint32_t kFirstMegabyte = 0x100000;
constexpr size_t kCmosSize = 128;
constexpr size_t kSlots = 10;
constexpr uint32_t kKeyboardStatus = platform::RealAddress(0x0040, 0x0096);
constexpr uint8_t kEnhancedKeyboardBit = 0x10;
// Where the expanded memory manager of a profile is entered.
constexpr uint32_t kExpandedMemoryManager = 0xC8000000;

// A line's values: words, or texts between double quotes (a backslash takes the next
// character as it is).
struct Token {
  std::string text;
  // Kept because the number readers refuse a quoted token, while ByteValues takes its characters
  // as bytes.
  bool quoted = false;
};

// One line being read: its values and the first thing found wrong with them. Readers go on
// after a fault with harmless values; the line's first fault is the one reported.
struct Line {
  std::vector<Token> values;
  std::optional<std::string> error;

  void Fail(std::string message) {
    if (!error) error = std::move(message);
  }
};

// Splits a line into tokens; a # outside quotes starts a comment.
std::vector<Token> Tokens(std::string_view line, Line& context) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // The carriage return counts as a blank, so a file with CR LF line ends leaves nothing on its
    // last word.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      // An empty pair of quotes still becomes a token and counts as a value.
      Token token{"", true};
      ++i;
      while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        token.text += line[i++];
      }
      if (i >= line.size()) context.Fail("a quotation mark is not closed");
      // Steps over the closing quote. On an unclosed text this goes past the end of the line,
      // which the outer loop's test allows for.
      ++i;
      tokens.push_back(std::move(token));
    } else {
      Token token;
      // Only a blank or a # ends a word. A quotation mark inside it is an ordinary character: ab"c
      // d" gives the two words ab"c and d".
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '#') {
        token.text += line[i++];
      }
      tokens.push_back(std::move(token));
    }
  }
  return tokens;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string Bytes(size_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// Changes A to Z only and leaves other characters alone, so the result does not depend on a
// locale.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

// Hexadecimal digits, a trailing h allowed.
uint32_t Hex(Line& line, const Token& token, int maxDigits, std::string_view what) {
  // A view into the token, shortened by the trailing h without changing the token, whose full text
  // the fault quotes.
  std::string_view digits = token.text;
  if (!digits.empty() && (digits.back() == 'h' || digits.back() == 'H')) digits.remove_suffix(1);
  uint32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // The limit on digits keeps the value in range for the casts in HexByte and HexWord. Leading
  // zeros count towards it, so 0FF is no byte. The comparison of end refuses anything left over:
  // in 0x1F the conversion stops at the x.
  if (token.quoted || digits.empty() || static_cast<int>(digits.size()) > maxDigits ||
      error != std::errc() || end != digits.data() + digits.size()) {
    line.Fail(Quoted(token.text) + " is not " + std::string(what));
    return 0;
  }
  return value;
}

uint8_t HexByte(Line& line, const Token& token) {
  return static_cast<uint8_t>(Hex(line, token, 2, "a hexadecimal byte (00 to FF)"));
}

uint16_t HexWord(Line& line, const Token& token) {
  return static_cast<uint16_t>(Hex(line, token, 4, "a hexadecimal word (0000 to FFFF)"));
}

uint32_t Decimal(Line& line, const Token& token, uint32_t low, uint32_t high) {
  uint32_t value = 0;
  const std::string& text = token.text;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (token.quoted || text.empty() || error != std::errc() || end != text.data() + text.size() ||
      value < low || value > high) {
    line.Fail(Quoted(text) + " is not a number from " + std::to_string(low) + " to " +
              std::to_string(high));
    // The lowest allowed value stands in for a faulty one, so a caller may use the result before
    // it looks at the line's error: a faulty slot number still indexes slot 0.
    return low;
  }
  return value;
}

// SSSS:OOOO as segment * 65536 + offset.
uint32_t FarPointer(Line& line, const Token& token) {
  // F000:FFF5 becomes F000FFF5h, with both halves kept apart. An empty half, or a second colon,
  // fails in HexWord.
  const size_t colon = token.text.find(':');
  if (token.quoted || colon == std::string::npos) {
    line.Fail(Quoted(token.text) + " is not an address segment:offset (F000:FFF5)");
    return 0;
  }
  const uint16_t segment = HexWord(line, Token{token.text.substr(0, colon)});
  const uint16_t offset = HexWord(line, Token{token.text.substr(colon + 1)});
  return static_cast<uint32_t>(segment) << 16 | offset;
}

// SSSS:OOOO as a linear address.
uint32_t Address(Line& line, const Token& token) {
  // Goes through FarPointer so that both forms accept the same text. F000:FFF5 gives F0000h +
  // FFF5h = FFFF5h.
  const uint32_t pointer = FarPointer(line, token);
  return platform::RealAddress(static_cast<uint16_t>(pointer >> 16),
                               static_cast<uint16_t>(pointer & 0xFFFF));
}

// A hard disk's drive number, 80 to 99.
uint8_t Drive(Line& line, const Token& token) {
  const uint8_t drive = HexByte(line, token);
  if (drive < platform::kFirstHardDisk || drive > platform::kLastHardDisk) {
    line.Fail(Quoted(token.text) + " is not a hard disk (80 to 99)");
  }
  // A number out of range is returned as it is, not replaced. Callers have to test line.error
  // before they use it as the key of a boot sector.
  return drive;
}

// A version "M.mm": major 0 to 99, two digits of minor.
platform::DosVersion Version(Line& line, const Token& token) {
  const std::string& text = token.text;
  const size_t dot = text.find('.');
  const bool shaped = !token.quoted && dot != std::string::npos && dot > 0 && dot <= 2 &&
                      text.size() == dot + 3 && std::all_of(text.begin(), text.end(), [](char c) {
                        return c == '.' || (c >= '0' && c <= '9');
                      });
  if (!shaped) {
    line.Fail(Quoted(text) + " is not a version with two minor digits (6.20)");
    return {};
  }
  // 6.20 gives major 6 and minor 20 as plain numbers; a reader that needs another form converts
  // them itself.
  return platform::DosVersion{static_cast<uint8_t>(std::stoi(text.substr(0, dot))),
                              static_cast<uint8_t>(std::stoi(text.substr(dot + 1)))};
}

// One row of a name table. The name has to be in small letters, since Named lowers the token and
// then compares exactly.
template <class Value>
struct Name {
  std::string_view name;
  Value value;
};

// Finds the token in a table without regard to case, so VGA and vga both give 9. When nothing
// matches, the fault lists the names of the table in their order, so a row added there also
// appears in the message.
template <class Value, size_t N>
Value Named(Line& line, const Token& token, const Name<Value> (&names)[N], std::string_view what) {
  const std::string lower = Lower(token.text);
  for (const Name<Value>& entry : names) {
    if (entry.name == lower) return entry.value;
  }
  std::string list;
  for (const Name<Value>& entry : names)
    list += (list.empty() ? "" : ", ") + std::string(entry.name);
  line.Fail(Quoted(token.text) + " is no " + std::string(what) + " (" + list + ")");
  return names[0].value;
}

constexpr Name<ProcessorClass> kProcessors[] = {
    {"8088", ProcessorClass::I8088},   {"8086", ProcessorClass::I8086},
    {"v20", ProcessorClass::V20},      {"v30", ProcessorClass::V30},
    {"80188", ProcessorClass::I80188}, {"80186", ProcessorClass::I80186},
    {"80286", ProcessorClass::I80286}, {"80386", ProcessorClass::I80386},
    {"80486", ProcessorClass::I80486}, {"unknown", ProcessorClass::Undetermined},
};
constexpr Name<CoprocessorClass> kCoprocessors[] = {
    {"none", CoprocessorClass::None},
    {"8087", CoprocessorClass::I8087},
    {"80287", CoprocessorClass::I80287},
    {"80387", CoprocessorClass::I80387},
    {"unidentified", CoprocessorClass::Unidentified},
};
// Adapter classes in the graphics library's driver numbers.
constexpr Name<int> kAdapters[] = {
    {"cga", 1},      {"mcga", 2},   {"ega", 3}, {"ega64", 4},   {"ega-mono", 5}, {"ibm8514", 6},
    {"hercules", 7}, {"att400", 8}, {"vga", 9}, {"pc3270", 10}, {"none", -2},
};
constexpr Name<uint8_t> kMouseTypes[] = {
    {"bus", 1}, {"serial", 2}, {"inport", 3}, {"ps2", 4}, {"hp", 5},
};
constexpr Name<bool> kKeyboards[] = {{"101-key", true}, {"84-key", false}};

// The description being read, with what is settled only after the last line.
struct Reading {
  MachineDescription description;
  // Unset when the profile has no processor line; the probe answers of the description then stay
  // as they were by default.
  std::optional<ProcessorClass> processor;
  std::optional<CoprocessorClass> coprocessor;
  // Only noted when its line is read, since the processor line it is checked against may come
  // later.
  bool popAllBug = false;
  // The PSPs described, whose top of memory follows the conventional memory.
  std::vector<uint16_t> psps;
};

// False, with the line's form as the fault, when the line has too few or too many values.
bool NeedCount(Line& line, size_t low, size_t high, std::string_view form) {
  // Counts the values after the keyword, which ReadLine has taken off. Readers index the values
  // without further tests, so they have to return when this is false.
  if (line.values.size() >= low && line.values.size() <= high) return true;
  line.Fail("the line should read: " + std::string(form));
  return false;
}

// Makes the driver on first use. The four mouse lines can therefore come in any order, and one of
// them alone is enough to give the machine a driver.
platform::MouseDriver& Mouse(Reading& r) {
  if (!r.description.mouse) r.description.mouse = platform::MouseDriver{};
  return *r.description.mouse;
}

// Hexadecimal bytes or texts, from value `first` on.
std::vector<uint8_t> ByteValues(Line& line, size_t first) {
  // 41 "BC" 0 gives the bytes 41h, 42h, 43h and 00h. A text gets no closing zero; a profile that
  // needs one writes it as a value of its own.
  std::vector<uint8_t> bytes;
  for (size_t i = first; i < line.values.size(); ++i) {
    const Token& value = line.values[i];
    if (value.quoted) {
      bytes.insert(bytes.end(), value.text.begin(), value.text.end());
    } else {
      bytes.push_back(HexByte(line, value));
    }
  }
  return bytes;
}

// `bytes` into the first megabyte from `start`, which `where` names for the fault.
void PutMemory(Reading& r, Line& line, uint32_t start, const std::vector<uint8_t>& bytes,
               std::string_view where) {
  // The end may touch the limit: FFFF5h leaves room for 11 bytes. The test comes before the loop,
  // so a block that does not fit is not stored in part.
  if (start + bytes.size() > kFirstMegabyte) {
    line.Fail(std::string(where) + " and its " + Bytes(bytes.size()) +
              " run past the first megabyte");
    return;
  }
  for (size_t i = 0; i < bytes.size(); ++i) {
    // A byte described twice keeps the value of the later line.
    r.description.memory[start + static_cast<uint32_t>(i)] = bytes[i];
  }
}

// Low byte first, as the processor stores words: 1234h puts 34h at the address and 12h after it.
void PutWord(Reading& r, uint32_t address, uint16_t value) {
  r.description.memory[address] = static_cast<uint8_t>(value & 0xFF);
  r.description.memory[address + 1] = static_cast<uint8_t>(value >> 8);
}

void ReadMemory(Reading& r, Line& line) {
  if (!NeedCount(line, 2, 1024, "memory SSSS:OOOO bytes-or-\"text\"...")) return;
  const uint32_t start = Address(line, line.values[0]);
  // After a faulty address the bytes land at 0. This does no harm, because the fault makes
  // ParseMachineProfile drop the whole description.
  PutMemory(r, line, start, ByteValues(line, 1), Quoted(line.values[0].text));
}

// The first sector of a drive, all zeros until described.
std::vector<uint8_t>& BootSector(Reading& r, uint8_t drive) {
  // Looking up a drive creates its entry, so callers rule out a faulty drive number first. Lines
  // for the same drive work on the same sector, and the later one wins where they overlap.
  std::vector<uint8_t>& sector = r.description.bootSectors[drive];
  if (sector.empty()) sector.assign(platform::kSectorBytes, 0);
  return sector;
}

void ReadBootSector(Reading& r, Line& line) {
  // 514 is the drive, the offset and 512 single bytes. A quoted text can hold many bytes in one
  // value, so the length is tested again below.
  if (!NeedCount(line, 3, 514, "boot-sector drive offset bytes...")) return;
  const uint8_t drive = Drive(line, line.values[0]);
  constexpr std::string_view kOffset = "an offset in the sector (000 to 1FF)";
  uint32_t offset = Hex(line, line.values[1], 4, kOffset);
  // Four digits pass Hex, so 200 and above have to be refused here.
  if (offset >= platform::kSectorBytes) {
    line.Fail(Quoted(line.values[1].text) + " is not " + std::string(kOffset));
    offset = 0;
  }
  const std::vector<uint8_t> bytes = ByteValues(line, 2);
  // Offset 1FE with two bytes ends exactly at 512 and fits.
  if (offset + bytes.size() > platform::kSectorBytes) {
    line.Fail("offset " + line.values[1].text + " and its " + Bytes(bytes.size()) +
              " run past the sector's 512 bytes");
    return;
  }
  // A faulty drive or byte stops here, before BootSector would create a sector for it.
  if (line.error) return;
  std::copy(bytes.begin(), bytes.end(), BootSector(r, drive).begin() + offset);
}

void ReadPartition(Reading& r, Line& line) {
  constexpr size_t kTableOffset = 0x1BE;
  constexpr size_t kEntryBytes = 16;
  if (!NeedCount(line, 2 + kEntryBytes, 2 + kEntryBytes,
                 "partition drive entry (1 to 4) 16 bytes")) {
    return;
  }
  const uint8_t drive = Drive(line, line.values[0]);
  const uint32_t entry = Decimal(line, line.values[1], 1, 4);
  const std::vector<uint8_t> bytes = ByteValues(line, 2);
  // Returns before BootSector is called, so that a faulty drive number gets no sector.
  if (line.error) return;
  std::vector<uint8_t>& sector = BootSector(r, drive);
  // Entries count from 1: entry 1 starts at 1BEh, entry 4 at 1BEh + 3 * 16 = 1EEh.
  std::copy(bytes.begin(), bytes.end(), sector.begin() + kTableOffset + (entry - 1) * kEntryBytes);
  // A partition table carries the boot sector's mark.
  sector[0x1FE] = 0x55;
  sector[0x1FF] = 0xAA;
}

void ReadListOfLists(Reading& r, Line& line) {
  if (!NeedCount(line, 2, 2, "list-of-lists SSSS:OOOO first-memory-control-block")) return;
  const uint32_t pointer = FarPointer(line, line.values[0]);
  const uint16_t firstBlock = HexWord(line, line.values[1]);
  // The same value is read a second time as a linear address: the far form is what the description
  // keeps, the linear one is where the word goes. A fault is reported once, since Fail keeps the
  // first.
  const uint32_t address = Address(line, line.values[0]);
  // Without this test, address - 2 would wrap round to a huge number for 0000:0000 and 0000:0001.
  // A faulty pointer also arrives here as 0, but its own fault stands.
  if (address < 2) {
    line.Fail(Quoted(line.values[0].text) + " leaves no room for the word below it");
    return;
  }
  r.description.listOfLists = pointer;
  // DOS keeps the segment of the first memory control block in the word just below the list of
  // lists.
  PutWord(r, address - 2, firstBlock);
}

void ReadCurrentPsp(Reading& r, Line& line) {
  if (NeedCount(line, 1, 1, "current-psp segment")) {
    r.description.currentPsp = HexWord(line, line.values[0]);
  }
}

void ReadMemoryControlBlock(Reading& r, Line& line) {
  constexpr size_t kNameLength = 8;
  if (!NeedCount(line, 4, 5, "mcb segment M|Z owner paragraphs [\"name\"]")) return;
  const std::vector<Token>& v = line.values;
  const uint16_t segment = HexWord(line, v[0]);
  const std::string signature = v[1].text;
  // The letter is compared as written: a small m or z is refused, unlike keywords and table names.
  if (v[1].quoted || (signature != "M" && signature != "Z")) {
    line.Fail(Quoted(signature) + " is no block signature (M, Z)");
  }
  const uint16_t owner = HexWord(line, v[2]);
  const uint16_t paragraphs = HexWord(line, v[3]);
  std::string name = v.size() > 4 ? v[4].text : "";
  if (v.size() > 4 && (!v[4].quoted || name.size() > kNameLength)) {
    line.Fail(Quoted(name) + " is not a name of at most 8 characters between quotes");
  }
  // Past this point the signature is one letter and the name has at most 8 characters, so
  // signature[0] exists and the resize can only lengthen the name.
  if (line.error) return;
  name.resize(kNameLength, '\0');
  // One paragraph in all: the letter, owner and size as words with the low byte first, three zero
  // bytes, then the name filled up with zeros, 1 + 2 + 2 + 3 + 8 = 16 bytes.
  std::vector<uint8_t> bytes = {static_cast<uint8_t>(signature[0]),
                                static_cast<uint8_t>(owner & 0xFF),
                                static_cast<uint8_t>(owner >> 8),
                                static_cast<uint8_t>(paragraphs & 0xFF),
                                static_cast<uint8_t>(paragraphs >> 8),
                                0,
                                0,
                                0};
  bytes.insert(bytes.end(), name.begin(), name.end());
  PutMemory(r, line, platform::RealAddress(segment, 0), bytes, "block " + v[0].text);
}

void ReadPsp(Reading& r, Line& line) {
  constexpr uint16_t kPspBytes = 0x100;
  if (!NeedCount(line, 2, 2, "psp segment environment-segment")) return;
  const uint16_t segment = HexWord(line, line.values[0]);
  const uint16_t environment = HexWord(line, line.values[1]);
  if (line.error) return;
  const uint32_t start = platform::RealAddress(segment, 0);
  // Segment FFF0 is the last that fits: FFF00h + 100h = 100000h. The writes below rely on this
  // test, since they do not go through PutMemory.
  if (start + kPspBytes > kFirstMegabyte) {
    line.Fail("the PSP at " + line.values[0].text + " runs past the first megabyte");
    return;
  }
  // Interrupt 20h at offset 0, the environment at 2Ch, an empty command tail at 80h.
  r.description.memory[start] = 0xCD;
  r.description.memory[start + 1] = 0x20;
  PutWord(r, start + 0x2C, environment);
  r.description.memory[start + 0x80] = 0;
  r.description.memory[start + 0x81] = 0x0D;
  // The word at offset 2 is still missing. It is written at the end of the parse, because a
  // conventional-memory line may follow this one.
  r.psps.push_back(segment);
}

void ReadEnvironment(Reading& r, Line& line) {
  constexpr std::string_view kForm = "environment segment \"NAME=value\"... [path \"program\"]";
  if (!NeedCount(line, 1, 1024, kForm)) return;
  const std::vector<Token>& v = line.values;
  const uint16_t segment = HexWord(line, v[0]);
  std::vector<uint8_t> bytes;
  size_t i = 1;
  // Each variable ends with a zero. The loop stops at the first unquoted word, which can only be
  // path; a quoted "path" would count as a variable.
  for (; i < v.size() && v[i].quoted; ++i) {
    bytes.insert(bytes.end(), v[i].text.begin(), v[i].text.end());
    bytes.push_back(0);
  }
  // An environment without variables still begins with two zeros: this one and the one that ends
  // the list.
  if (bytes.empty()) bytes.push_back(0);
  bytes.push_back(0);
  if (i < v.size()) {
    // The count is tested before v[i + 1] is touched, so a line that ends in path does not read
    // past the values.
    if (v[i].text != "path" || i + 2 != v.size() || !v[i + 1].quoted) {
      line.Fail("the line should read: " + std::string(kForm));
      return;
    }
    // The word 1, low byte first, stands between the list and the program's path. "A=1" path "X"
    // gives 41 3D 31 00 00 01 00 58 00.
    bytes.insert(bytes.end(), {1, 0});
    bytes.insert(bytes.end(), v[i + 1].text.begin(), v[i + 1].text.end());
    bytes.push_back(0);
  }
  PutMemory(r, line, platform::RealAddress(segment, 0), bytes, "the environment at " + v[0].text);
}

void ReadInterruptVector(Reading& r, Line& line) {
  if (!NeedCount(line, 2, 2, "interrupt-vector number SSSS:OOOO")) return;
  r.description.interruptVectors[HexByte(line, line.values[0])] = FarPointer(line, line.values[1]);
}

void ReadFourDos(Reading& r, Line& line) {
  if (!NeedCount(line, 2, 2, "4dos version psp-segment")) return;
  const platform::DosVersion version = Version(line, line.values[0]);
  r.description.fourDosShell =
      platform::FourDosShell{version.major, version.minor, HexWord(line, line.values[1])};
}

void ReadShellInterface(Reading& r, Line& line) {
  if (NeedCount(line, 1, 1, "shell-interface segment")) {
    r.description.shellInterfaceSegment = HexWord(line, line.values[0]);
  }
}

void ReadXms(Reading& r, Line& line) {
  if (NeedCount(line, 1, 1, "xms SSSS:OOOO")) {
    r.description.xmsEntry = FarPointer(line, line.values[0]);
  }
}

void ReadConfigTable(Reading& r, Line& line) {
  if (!NeedCount(line, 4, 8,
                 "config-table model submodel revision feature-1 [feature-2 .. feature-5]")) {
    return;
  }
  // The length word counts the bytes after it.
  std::vector<uint8_t> table = {static_cast<uint8_t>(line.values.size()), 0};
  // Four values make the table 04 00 and four bytes. Feature bytes that are left out shorten the
  // table; they are not filled in as zeros.
  for (const Token& token : line.values) table.push_back(HexByte(line, token));
  r.description.configurationTable = table;
}

void ReadCmos(Reading& r, Line& line) {
  if (!NeedCount(line, 2, kCmosSize + 1, "cmos register bytes...")) return;
  const std::vector<Token>& v = line.values;
  const uint8_t first = HexByte(line, v[0]);
  // v.size() - 1 is the number of bytes, since each value here is one byte and quoted text is
  // refused. From register 70, 16 bytes fit (112 + 16 = 128) and 17 do not.
  if (first + v.size() - 1 > kCmosSize) {
    line.Fail("register " + v[0].text + " and its " + Bytes(v.size() - 1) +
              " run past the CMOS memory (registers 00 to 7F)");
    return;
  }
  std::vector<uint8_t>& cmos = r.description.cmos;
  // The memory stays empty until the first cmos line; from then on a register that no line names
  // holds 0. Later lines add to what is there.
  if (cmos.empty()) cmos.assign(kCmosSize, 0);
  for (size_t i = 1; i < v.size(); ++i) cmos[first + i - 1] = HexByte(line, v[i]);
}

void ReadSlot(Reading& r, Line& line) {
  if (!NeedCount(line, 3, 6, "slot number adapter-id pos-2 [pos-3 pos-4 pos-5]")) return;
  const std::vector<Token>& v = line.values;
  // The range of Decimal, and its lowest value after a fault, keep the index from 0 to 9.
  platform::McaSlot& slot = r.description.slots[Decimal(line, v[0], 0, kSlots - 1)];
  slot.adapterId = HexWord(line, v[1]);
  // The first register given is number 2, so pos[0] holds POS 2 and pos[3] holds POS 5. Registers
  // left out keep their values.
  for (size_t i = 2; i < v.size(); ++i) slot.pos[i - 2] = HexByte(line, v[i]);
}

void ReadProcessor(Reading& r, Line& line) {
  if (!NeedCount(line, 1, 1, "processor 8088|8086|v20|v30|80188|80186|80286|80386|80486|unknown")) {
    return;
  }
  // Kept in the reading and turned into probe answers after the last line, when it is known
  // whether popad-bug was given.
  r.processor = Named(line, line.values[0], kProcessors, "processor");
}

void ReadPopAllBug(Reading& r, Line& line) {
  if (NeedCount(line, 0, 0, "popad-bug")) r.popAllBug = true;
}

void ReadCoprocessor(Reading& r, Line& line) {
  if (!NeedCount(line, 1, 1, "coprocessor none|8087|80287|80387|unidentified")) return;
  r.coprocessor = Named(line, line.values[0], kCoprocessors, "coprocessor");
}

void ReadAdapter(Reading& r, Line& line) {
  if (!NeedCount(line, 1, 1,
                 "adapter cga|mcga|ega|ega64|ega-mono|ibm8514|hercules|att400|vga|pc3270|none")) {
    return;
  }
  r.description.adapterClass = Named(line, line.values[0], kAdapters, "adapter");
}

void ReadMouse(Reading& r, Line& line) {
  if (!NeedCount(line, 1, 1, "mouse buttons (FFFF for a two-button driver of the older kind)")) {
    return;
  }
  const Token& buttons = line.values[0];
  // FFFF is tested first, because Decimal would refuse it: it takes 1 to 16 only.
  Mouse(r).buttons = Lower(buttons.text) == "ffff"
                         ? uint16_t{0xFFFF}
                         : static_cast<uint16_t>(Decimal(line, buttons, 1, 16));
}

void ReadMicrosoftMouse(Reading& r, Line& line) {
  if (!NeedCount(line, 2, 2, "mouse-microsoft version bus|serial|inport|ps2|hp")) return;
  const platform::DosVersion version = Version(line, line.values[0]);
  // The driver gives the minor version in packed decimal.
  const auto minorBcd = static_cast<uint8_t>((version.minor / 10) << 4 | version.minor % 10);
  // Version 8.20 is stored as major 8 and minor 2 << 4 | 0 = 20h.
  Mouse(r).microsoft = platform::MouseDriver::Microsoft{
      version.major, minorBcd, Named(line, line.values[1], kMouseTypes, "mouse type")};
}

void ReadLogitechMouse(Reading& r, Line& line) {
  if (!NeedCount(line, 1, 1, "mouse-logitech major.minor (one character each, 6.1)")) return;
  const Token& version = line.values[0];
  // The length is tested before text[1] is read. The two sides are kept as characters, not
  // numbers, so a letter is accepted as well.
  if (version.quoted || version.text.size() != 3 || version.text[1] != '.') {
    line.Fail(Quoted(version.text) + " is not a version of one character on each side (6.1)");
    return;
  }
  Mouse(r).logitechVersion = std::array<char, 2>{version.text[0], version.text[2]};
}

void ReadMouseSystemsMouse(Reading& r, Line& line) {
  if (!NeedCount(line, 1, 1, "mouse-systems version")) return;
  const platform::DosVersion version = Version(line, line.values[0]);
  // The minor version stays binary here, not packed decimal as for mouse-microsoft: 7.10 gives
  // 070Ah.
  Mouse(r).mouseSystemsVersion = static_cast<uint16_t>(version.major << 8 | version.minor);
}

void ReadConventionalMemory(Reading& r, Line& line) {
  if (!NeedCount(line, 1, 1, "conventional-memory kilobytes")) return;
  // The upper limit of 1024 KB is one paragraph more than a word can count; ParseMachineProfile
  // limits the top of memory for that case.
  r.description.conventionalKb = static_cast<uint16_t>(Decimal(line, line.values[0], 16, 1024));
}

void ReadExtendedMemory(Reading& r, Line& line) {
  if (!NeedCount(line, 1, 1, "extended-memory kilobytes")) return;
  r.description.extendedKb = static_cast<uint16_t>(Decimal(line, line.values[0], 0, 65535));
}

void ReadExpandedMemory(Reading& r, Line& line) {
  constexpr std::string_view kForm = "expanded-memory pages, or expanded-memory error status";
  if (!NeedCount(line, 1, 2, kForm)) return;
  const std::vector<Token>& v = line.values;
  // Both forms of the line set the vector, so a manager that reports an error is still present. An
  // interrupt-vector line for 67 has its effect only if it comes later.
  r.description.interruptVectors[0x67] = kExpandedMemoryManager;
  if (v.size() == 1) {
    // A page count goes with status 0, and an error status with 0 pages.
    r.description.ems = {0, static_cast<uint16_t>(Decimal(line, v[0], 0, 2048))};
  } else if (Lower(v[0].text) == "error") {
    r.description.ems = {HexByte(line, v[1]), 0};
  } else {
    line.Fail("the line should read: " + std::string(kForm));
  }
}

void ReadEquipment(Reading& r, Line& line) {
  if (NeedCount(line, 1, 1, "equipment word")) {
    r.description.equipment = HexWord(line, line.values[0]);
  }
}

void ReadKeyboard(Reading& r, Line& line) {
  if (!NeedCount(line, 1, 1, "keyboard 101-key|84-key")) return;
  // Changes a single bit and keeps the others as an earlier memory line set them. A later memory
  // line for 0040:0096 replaces the whole byte, this bit included.
  uint8_t& status = r.description.memory[kKeyboardStatus];
  const bool enhanced = Named(line, line.values[0], kKeyboards, "keyboard");
  status = static_cast<uint8_t>(enhanced ? status | kEnhancedKeyboardBit
                                         : status & ~kEnhancedKeyboardBit);
}

void ReadDos(Reading& r, Line& line) {
  if (NeedCount(line, 1, 1, "dos version"))
    r.description.dosVersion = Version(line, line.values[0]);
}

void ReadTrueDos(Reading& r, Line& line) {
  if (NeedCount(line, 1, 1, "true-dos version")) {
    r.description.trueDosVersion = Version(line, line.values[0]);
  }
}

void ReadDrDos(Reading& r, Line& line) {
  if (NeedCount(line, 1, 1, "dr-dos version-code")) {
    r.description.drDosVersion = HexWord(line, line.values[0]);
  }
}

void ReadJoystick(Reading& r, Line& line) {
  constexpr uint16_t kTypicalReads = 50;
  if (!NeedCount(line, 0, 1, "joystick [reads until a timer runs out]")) return;
  // The keyword alone is enough for a joystick; a count of 0 is refused.
  r.description.joystickReads =
      line.values.empty() ? kTypicalReads
                          : static_cast<uint16_t>(Decimal(line, line.values[0], 1, 65535));
}

void ReadPosBase(Reading& r, Line& line) {
  if (NeedCount(line, 1, 1, "pos-base port")) r.description.posBase = HexWord(line, line.values[0]);
}

void ReadXga(Reading& r, Line& line) {
  if (!NeedCount(line, 3, 3, "xga register-base operating-mode index-52h")) return;
  const std::vector<Token>& v = line.values;
  // Keyed by the register base: a second line with the same base replaces the first.
  r.description.xga[HexWord(line, v[0])] =
      platform::XgaRegisters{HexByte(line, v[1]), HexByte(line, v[2])};
}

// One keyword of the profile and the function that reads its line.
struct Keyword {
  std::string_view name;
  // Whether the keyword may stand on several lines; ReadLine refuses the second line of one that
  // may not.
  bool repeats;
  // Gets the values without the keyword and reports faults through the Line. It may leave
  // half-read values in the Reading after a fault, since the description is then dropped.
  void (*read)(Reading&, Line&);
};

// Names are in small letters, as FindKeyword gets a lowered word. The keywords that repeat are
// those whose lines say which address, register, slot, drive or number they describe; the others
// set one thing for the whole machine.
constexpr Keyword kKeywords[] = {
    {"memory", true, ReadMemory},
    {"config-table", false, ReadConfigTable},
    {"processor", false, ReadProcessor},
    {"popad-bug", false, ReadPopAllBug},
    {"coprocessor", false, ReadCoprocessor},
    {"cmos", true, ReadCmos},
    {"adapter", false, ReadAdapter},
    {"mouse", false, ReadMouse},
    {"mouse-microsoft", false, ReadMicrosoftMouse},
    {"mouse-logitech", false, ReadLogitechMouse},
    {"mouse-systems", false, ReadMouseSystemsMouse},
    {"conventional-memory", false, ReadConventionalMemory},
    {"extended-memory", false, ReadExtendedMemory},
    {"expanded-memory", false, ReadExpandedMemory},
    {"equipment", false, ReadEquipment},
    {"keyboard", false, ReadKeyboard},
    {"dos", false, ReadDos},
    {"true-dos", false, ReadTrueDos},
    {"dr-dos", false, ReadDrDos},
    {"joystick", false, ReadJoystick},
    {"pos-base", false, ReadPosBase},
    {"slot", true, ReadSlot},
    {"xga", true, ReadXga},
    {"boot-sector", true, ReadBootSector},
    {"partition", true, ReadPartition},
    {"list-of-lists", false, ReadListOfLists},
    {"current-psp", false, ReadCurrentPsp},
    {"mcb", true, ReadMemoryControlBlock},
    {"psp", true, ReadPsp},
    {"environment", true, ReadEnvironment},
    {"interrupt-vector", true, ReadInterruptVector},
    {"4dos", false, ReadFourDos},
    {"shell-interface", false, ReadShellInterface},
    {"xms", false, ReadXms},
};

const Keyword* FindKeyword(std::string_view name) {
  for (const Keyword& keyword : kKeywords) {
    if (keyword.name == name) return &keyword;
  }
  return nullptr;
}

// Reads one line into `reading`; the fault, when there is one.
std::optional<std::string> ReadLine(Reading& reading, std::string_view text, int number,
                                    std::map<std::string_view, int>& seen) {
  Line line;
  line.values = Tokens(text, line);
  // Before the keyword is looked at, so an unclosed quotation mark is reported even on a line with
  // an unknown keyword.
  if (line.error) return line.error;
  if (line.values.empty()) return std::nullopt;
  // A copy, because the next statement removes the token from the values.
  const Token name = line.values.front();
  line.values.erase(line.values.begin());
  // A quoted first word is never a keyword, even if its text matches one.
  const Keyword* keyword = name.quoted ? nullptr : FindKeyword(Lower(name.text));
  if (keyword == nullptr) return "unknown keyword " + Quoted(name.text);
  // The key has to be the table's name, which lives as long as the program: the map outlives the
  // line, and a view of the token would not. emplace leaves an existing entry alone, so the number
  // stays that of the first line.
  auto [first, fresh] = seen.emplace(keyword->name, number);
  if (!fresh && !keyword->repeats) {
    return std::string(keyword->name) + " is given a second time (first on line " +
           std::to_string(first->second) + ")";
  }
  keyword->read(reading, line);
  return line.error;
}

}  // namespace

ParsedProfile ParseMachineProfile(std::string_view text) {
  Reading reading;
  std::map<std::string_view, int> seen;
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    // The last line needs no newline. A text that ends with one gives no extra line, since start
    // then equals the size and the loop ends; an empty text gives the default description and no
    // error.
    if (end == std::string_view::npos) end = text.size();
    ++number;
    if (std::optional<std::string> fault =
            ReadLine(reading, text.substr(start, end - start), number, seen)) {
      return ParsedProfile{{}, ProfileError{number, *fault}};
    }
    start = end + 1;
  }
  // An unset processor also differs from the 80386, so popad-bug without a processor line is a
  // fault too. The error names the line of popad-bug, not the last line read; seen has that entry,
  // as only that line sets the flag.
  if (reading.popAllBug && reading.processor != ProcessorClass::I80386) {
    return ParsedProfile{{},
                         ProfileError{seen["popad-bug"], "popad-bug is a fault of the 80386 only"}};
  }
  // The probes answer as the processor and coprocessor named do.
  if (reading.processor) {
    reading.description.probes =
        platform::ProcessorProbeAnswers(*reading.processor, reading.popAllBug);
  }
  // Has to come after the processor, whose assignment replaces all the probe answers and would
  // wipe out those set here.
  if (reading.coprocessor) {
    platform::SetCoprocessorProbeAnswers(reading.description.probes, *reading.coprocessor);
  }
  // DOS keeps the top of conventional memory in every PSP.
  const uint32_t top = std::min<uint32_t>(reading.description.conventionalKb * 64u, 0xFFFF);
  // 640 KB make a top of 640 * 64 = A000h paragraphs. 1024 KB would make 10000h, so the limit of
  // FFFFh keeps the value in a word. Written last, it also replaces what a memory line put at
  // offset 2 of a PSP.
  for (uint16_t psp : reading.psps) {
    PutWord(reading, platform::RealAddress(psp, 2), static_cast<uint16_t>(top));
  }
  return ParsedProfile{std::move(reading.description), std::nullopt};
}

std::string ProfileErrorText(std::string_view fileName, const ProfileError& error) {
  return std::string(fileName) + ", line " + std::to_string(error.line) + ": " + error.message;
}

}  // namespace qvl
