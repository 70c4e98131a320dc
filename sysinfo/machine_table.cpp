/*
 * Turns identification bytes into display names through two constant tables. The name lookup scans
 * an ordered list of rows and stops at the first one whose model, submodel, revision and date
 * conditions all hold, so row order is part of the data. The signature lookup uses its argument
 * directly as an array index. Both return views of string literals, which stay valid for the whole
 * run, and neither keeps any state.
 */
#include "sysinfo/machine_table.h"

#include <array>

namespace qvl {

namespace {

// A row applies to any revision and date unless it names a revision, and then also a date.
struct MachineRow {
  // Model and submodel are compared exactly; only the revision and the date have a value that
  // means "any".
  uint8_t model;
  uint8_t submodel;
  // An int, not a byte, so that -1 lies outside the 0 to 255 a revision can take. A revision of
  // FFh is compared as 255 and is never mistaken for the wildcard.
  int revision;           // -1: any
  // Compared as a whole text with the ROM date key, separators included, so a date that differs in
  // one character does not match.
  std::string_view date;  // empty: any
  std::string_view name;
};

constexpr int kAny = -1;

// Within one model and submodel, the rows with conditions must stand before the row that takes any
// revision, or they are never reached. For FCh and 01h, revision 00h with an unlisted date passes
// the five dated rows and stops at the one with an empty date; revision 30h stops at the row after
// that; revision 05h falls through to the kAny row.
constexpr MachineRow kMachines[] = {
    {0xFC, 0x00, 0x01, "", "PC-AT 2x9, 6 MHz"},
    {0xFC, 0x00, kAny, "", "Industrial AT 7531/2"},
    {0xFC, 0x01, 0x00, "11/15/85", "PC-AT 319 or 339, 8 MHz"},
    {0xFC, 0x01, 0x00, "01/15&88", "Toshiba T5200/100"},
    {0xFC, 0x01, 0x00, "12/26*89", "Toshiba T1200/XE"},
    {0xFC, 0x01, 0x00, "07/24&90", "Toshiba T5200/200"},
    {0xFC, 0x01, 0x00, "09/17/87", "Tandy 3000"},
    {0xFC, 0x01, 0x00, "", "AT Clone"},
    {0xFC, 0x01, 0x30, "", "Tandy 3000NL"},
    {0xFC, 0x01, kAny, "", "Compaq 286/386 or Clone"},
    {0xFC, 0x02, kAny, "", "PC-XT/286"},
    {0xFC, 0x04, 0x03, "", "PS/2 Model 50Z, 10MHz, 286"},
    {0xFC, 0x04, kAny, "", "PS/2 Model 50, 10MHz, 286"},
    {0xFC, 0x05, kAny, "", "PS/2 Model 60, 10MHz, 286"},
    {0xFC, 0x06, kAny, "", "7552 Gearbox"},
    {0xFC, 0x09, 0x02, "", "PS/2 Model 30, 286"},
    {0xFC, 0x09, kAny, "", "PS/2 Model 25, 286"},
    {0xFC, 0x0B, kAny, "", "PS/1 Model 2011, 10MHz, 286"},
    {0xFC, 0x42, kAny, "", "Olivetti M280"},
    {0xFC, 0x45, kAny, "", "Olvetti M380 (XP1, 3, or 5)"},
    {0xFC, 0x48, kAny, "", "Olivetti M290"},
    {0xFC, 0x4F, kAny, "", "Olivetti M250"},
    {0xFC, 0x50, kAny, "", "Olivetti M380 (XP7)"},
    {0xFC, 0x51, kAny, "", "Olivetti PCS286"},
    {0xFC, 0x52, kAny, "", "Olivetti M300"},
    {0xFC, 0x81, kAny, "", "AT Clone with Phoenix 386 BIOS"},
    {0xFB, 0x00, 0x01, "", "PC-XT with Enh Kbd, 3.5\" Support"},
    {0xFB, 0x00, kAny, "", "PC-XT"},
    {0xFB, 0x01, kAny, "", "PC-XT/2"},
    {0xFB, 0x4C, kAny, "", "Olivetti M200"},
    {0xFA, 0x00, kAny, "", "PS/2 Model 30"},
    {0xFA, 0x01, kAny, "", "PS/2 Model 25/25L"},
    {0xFA, 0x4E, kAny, "", "Olivetti M111"},
    {0xF8, 0x00, kAny, "", "PS/2 Model 80, 16MHz, 386"},
    {0xF8, 0x01, kAny, "", "PS/2 Model 80, 20MHz, 386"},
    {0xF8, 0x04, kAny, "", "PS/2 Model 70, 20MHz, 386"},
    {0xF8, 0x09, kAny, "", "PS/2 Model 70, 16MHz, 386"},
    {0xF8, 0x0B, kAny, "", "PS/2 Model P70, 20MHz, 386"},
    {0xF8, 0x0C, kAny, "", "PS/2 55SX, 16MHz, 386SX"},
    {0xF8, 0x0D, kAny, "", "PS/2 Model 70, 25MHz, 386"},
    {0xF8, 0x11, kAny, "", "PS/2 Model 90, 25MHz, 486"},
    {0xF8, 0x13, kAny, "", "PS/2 Model 90, 33MHz, 486"},
    {0xF8, 0x14, kAny, "", "PS/2 Model 95, 25MHz, 486"},
    {0xF8, 0x16, kAny, "", "PS/2 Model 95, 33MHz, 486"},
    {0xF8, 0x19, kAny, "", "PS/2 Model 35/35LS/40, 20MHz, 386SX"},
    {0xF8, 0x1B, kAny, "", "PS/2 Model 70, 25MHz, 486"},
    {0xF8, 0x1C, kAny, "", "PS/2 Model 65-121, 16MHz, 386SX"},
    {0xF8, 0x1E, kAny, "", "PS/2 Model 55LS, 16MHz, 386SX"},
    {0xF8, 0x23, kAny, "", "PS/2 Model L40, 20MHz, 386SX"},
    {0xF8, 0x25, kAny, "", "PS/2 Model 57SLC, 20MHz, 386SLC"},
    {0xF8, 0x26, kAny, "", "PS/2 Model 56/57, 20/40MHz, 386SX/486SLC2"},
    {0xF8, 0x28, kAny, "", "PS/2 Model 90/95, 50MHz, 486 Enhanced"},
    {0xF8, 0x2A, kAny, "", "PS/2 Model 95, 50MHz, 486 Proc Upgrade"},
    {0xF8, 0x2B, kAny, "", "PS/2 Model 90, 50MHz, 486 Proc Upgrade"},
    {0xF8, 0x2C, kAny, "", "PS/2 Model 95, 20MHz, 486SX"},
    {0xF8, 0x2D, kAny, "", "PS/2 Model 90, 20MHz, 486SX"},
    {0xF8, 0x2E, kAny, "", "PS/2 Model 95, 20MHz, 486SX, 487SX"},
    {0xF8, 0x2F, kAny, "", "PS/2 Model 90, 20MHz, 486SX, 487SX"},
    {0xF8, 0x30, kAny, "", "PS/1 Model 2121, 16MHz, 386SX"},
    {0xF8, 0x38, kAny, "", "PS/2 Model 955X, 486SLCII"},
    {0xF8, 0x3F, kAny, "", "PS/2 Model 90, 25/50MHz, 486DX2"},
    {0xF8, 0x40, kAny, "", "PS/2 Model 95, 25/50MHz, 486DX2"},
    {0xF8, 0x41, kAny, "", "PS/2 Model 77, 33/66MHz, 486SX/486DX2"},
    {0xF8, 0x50, kAny, "", "PS/2 Model P70, 16MHz, 386"},
    {0xF8, 0x52, kAny, "", "PS/2 Model P75, 33MHz, 486"},
    {0xF8, 0x57, kAny, "", "PS/2 Model 90, 25MHz, 486SX"},
    {0xF8, 0x58, kAny, "", "PS/2 Model 95, 35MHz, 486SX"},
    {0xF8, 0x59, kAny, "", "PS/2 Model 90, 25MHz, 486SX, 487"},
    {0xF8, 0x5A, kAny, "", "PS/2 Model 95, 25MHz, 486SX, 487"},
    {0xF8, 0x61, kAny, "", "Olivetti P500"},
    {0xF8, 0x62, kAny, "", "Olivetti P800"},
    {0xF8, 0x80, kAny, "", "PS/2 Model 80, 25MHz, 386"},
    {0xF8, 0x99, kAny, "", "PS/2 Model 51, 386SX"},
    {0xF9, 0x00, kAny, "", "PC-Convertible"},
};

// Signature machines by model index 2 to 17; empty entries are not valid indices.
constexpr std::array<std::string_view, 18> kSignatureModels = {
    "",     "",    "200",  "300", "",      "220",   "310",   "325", "",
    "310A", "316", "220E", "210", "316SX", "316LT", "320LX", "",    "425E"};

// Checks only the extra conditions of a row; the caller has already matched model and submodel. A
// row that names another revision is refused whatever its date says.
constexpr bool Applies(const MachineRow& row, uint8_t revision, std::string_view dateKey) {
  if (row.revision != kAny && row.revision != revision) return false;
  return row.date.empty() || row.date == dateKey;
}

}  // namespace

// The returned view points into the table, so the caller may keep it after `dateKey` is gone.
std::string_view MachineTableName(uint8_t model, uint8_t submodel, uint8_t revision,
                                  std::string_view dateKey) {
  for (const MachineRow& row : kMachines) {
    if (row.model == model && row.submodel == submodel && Applies(row, revision, dateKey)) {
      return row.name;
    }
  }
  // Each pair that has a conditional row also has a kAny row without a date, so with this table
  // only an unlisted model and submodel gets here. A new conditional row without such a companion
  // would change that.
  return kUnknownMachine;
}

// The size check must come before the indexing, since `index` can be any byte read from ROM. Index
// 17 gives the last entry, 18 is past the end and 4 is a gap; the last two both give an empty
// text, which a caller can append without a test.
std::string_view SignatureModelName(uint8_t index) {
  return index < kSignatureModels.size() ? kSignatureModels[index] : std::string_view();
}

}  // namespace qvl
