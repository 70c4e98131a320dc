/*
 * Builds the mouse description from a series of driver calls. The reset call comes first, because
 * without a driver the rest is skipped and the answer is "None". Each vendor call then overwrites
 * the vendor text when it is answered, so the order of the calls decides which maker is named.
 * Only the last of them supplies the kind of mouse. A closing reset and show call put the driver
 * into a known state.
 */
#include "sysinfo/mouse_type.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/number_format.h"

namespace qvl {

namespace {

constexpr uint16_t kResetAndStatus = 0x0021;
constexpr uint16_t kMouseSystemsCall = 0x0070;
constexpr uint16_t kLogitechCall = 0x266C;
constexpr uint16_t kMicrosoftCall = 0x0024;
constexpr uint16_t kReset = 0x0000;
constexpr uint16_t kShowPointer = 0x0001;
constexpr uint16_t kAnswered = 0xFFFF;
constexpr uint16_t kOlderTwoButtons = 0xFFFF;
constexpr uint16_t kMouseSystemsSignature = 0xABCD;
constexpr uint16_t kLogitechSignature = 0x5353;

// Mouse types by the CH answer of the third interface, from 1.
constexpr std::array<std::string_view, 5> kMouseTypes = {"Bus", "Serial", "InPort", "PS/2", "HP"};
constexpr std::string_view kUnknownMouseType = "Unknown Mouse";

// Reads a little-endian word, low byte first; if either byte cannot be read there is no word.
std::optional<uint16_t> ReadWord(platform::MachineProbe& probe, uint32_t address) {
  std::optional<uint8_t> low = probe.ReadMemoryByte(address);
  std::optional<uint8_t> high = probe.ReadMemoryByte(address + 1);
  if (!low || !high) return std::nullopt;
  return MakeWord(*low, *high);
}

// The version word behind the structure the driver points to, when both signatures of
// the structure are in place.
std::optional<uint16_t> MouseSystemsVersion(platform::MachineProbe& probe, uint32_t data) {
  // An empty optional never equals the signature, so unreadable memory fails this test just as a
  // wrong value does.
  if (ReadWord(probe, data) != kMouseSystemsSignature ||
      ReadWord(probe, data + 8) != kMouseSystemsSignature) {
    return std::nullopt;
  }
  // The far pointer lies between the two signatures, offset at byte 2 and segment at byte 4.
  std::optional<uint16_t> offset = ReadWord(probe, data + 2);
  std::optional<uint16_t> segment = ReadWord(probe, data + 4);
  if (!offset || !segment) return std::nullopt;
  return ReadWord(probe, platform::RealAddress(*segment, *offset));
}

std::string Version(int major, std::string_view minor) {
  return "v" + std::to_string(major) + "." + std::string(minor);
}

// Codes count from 1, so 2 gives "Serial"; 0 and codes above 5 must not reach the array.
std::string_view MouseTypeName(uint8_t type) {
  return type >= 1 && type <= kMouseTypes.size() ? kMouseTypes[type - 1] : kUnknownMouseType;
}

}  // namespace

std::string DetectMouse(platform::MachineProbe& probe) {
  const platform::MouseRegisters reset = probe.MouseCall(kResetAndStatus, 0, 0);
  if (reset.ax != kAnswered) return "None";
  const int buttons = reset.bx == kOlderTwoButtons ? 2 : reset.bx;
  const std::string buttonsText = ", " + std::to_string(buttons) + " Buttons,";

  std::string type;
  std::string vendor;
  const platform::MouseRegisters systems =
      probe.MouseCall(kMouseSystemsCall, kMouseSystemsSignature, 0);
  if (systems.ax == kMouseSystemsSignature) {
    if (std::optional<uint16_t> version =
            MouseSystemsVersion(probe, platform::RealAddress(systems.bx, systems.cx))) {
      // The high byte is the major version, the low byte the minor.
      vendor = " (Mouse Systems " +
               Version(*version >> 8, TwoDigitByte(static_cast<uint8_t>(*version & 0xFF))) + ")";
    }
  }
  const platform::MouseRegisters logitech = probe.MouseCall(kLogitechCall, 0, 0);
  if (logitech.bx == kLogitechSignature) {
    // Both version bytes are already characters: 3630h gives '6' and '0', shown as "v6.0x".
    const char major = static_cast<char>(logitech.cx >> 8);
    const char minor = static_cast<char>(logitech.cx & 0xFF);
    vendor = " (Logitech v" + std::string(1, major) + "." + std::string(1, minor) + "x)";
  }
  const platform::MouseRegisters microsoft = probe.MouseCall(kMicrosoftCall, 0, 0);
  // The test is the reverse of the reset's: here FFFFh left in AX means that the call was not
  // answered.
  if (microsoft.ax != kAnswered) {
    // The minor version is packed decimal: BX 0820h gives major 8 and minor 20, so "v8.20".
    const int minor = BcdToInt(static_cast<uint8_t>(microsoft.bx & 0xFF));
    vendor = " (Microsoft " +
             Version(microsoft.bx >> 8, TwoDigitByte(static_cast<uint8_t>(minor))) + ")";
    type = MouseTypeName(static_cast<uint8_t>(microsoft.cx >> 8));
  }

  probe.MouseCall(kReset, 0, 0);
  probe.MouseCall(kShowPointer, 0, 0);
  return type + " Mouse" + buttonsText + vendor;
}

}  // namespace qvl
