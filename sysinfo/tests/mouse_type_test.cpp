// The mouse text from the driver's reset and its vendor interfaces.
#include "sysinfo/mouse_type.h"

#include <gtest/gtest.h>

#include "platform/fake_machine_probe.h"

namespace qvl::testing {
namespace {

using platform::MouseDriver;

// Builds a driver that answers the Microsoft interface alone. The minor number is BCD, so 0x20
// prints as "20" and 0x05 as "05". The button count defaults to 2.
MouseDriver Microsoft(uint8_t major, uint8_t minorBcd, uint8_t type, uint16_t buttons = 2) {
  MouseDriver mouse;
  mouse.buttons = buttons;
  mouse.microsoft = MouseDriver::Microsoft{major, minorBcd, type};
  return mouse;
}

TEST(MouseType, DriverRows) {
  MouseDriver plain;
  plain.buttons = 3;
  MouseDriver systems;
  // High byte major, low byte minor: 0x0704 is expected as "v7.04".
  systems.mouseSystemsVersion = 0x0704;
  MouseDriver logitech;
  // The two digits are characters, and the text puts a literal x after them: '6', '1' gives
  // "v6.1x".
  logitech.logitechVersion = std::array<char, 2>{'6', '1'};
  // Every interface answers: the last one names the vendor.
  MouseDriver all = Microsoft(7, 0x05, 4);
  all.mouseSystemsVersion = 0x0704;
  all.logitechVersion = std::array<char, 2>{'6', '1'};
  // With both vendors answering, the row expects Logitech's v6.1x and no trace of the 0x0810 set
  // here.
  MouseDriver logitechAndSystems = logitech;
  logitechAndSystems.mouseSystemsVersion = 0x0810;

  struct Row {
    std::optional<MouseDriver> driver;
    std::string_view expected;
  };
  // A button count of FFFFh is expected as 2, and type 7 falls back to "Unknown Mouse", which
  // doubles the word Mouse. Without a Microsoft answer the type name is empty, so the text starts
  // with a space. Without a vendor it ends at the comma.
  const Row rows[] = {
      {std::nullopt, "None"},
      {Microsoft(8, 0x20, 2), "Serial Mouse, 2 Buttons, (Microsoft v8.20)"},
      {Microsoft(6, 0x05, 1), "Bus Mouse, 2 Buttons, (Microsoft v6.05)"},
      {Microsoft(9, 0x00, 3, 0xFFFF), "InPort Mouse, 2 Buttons, (Microsoft v9.00)"},
      {Microsoft(8, 0x20, 5, 3), "HP Mouse, 3 Buttons, (Microsoft v8.20)"},
      {Microsoft(8, 0x20, 7), "Unknown Mouse Mouse, 2 Buttons, (Microsoft v8.20)"},
      {plain, " Mouse, 3 Buttons,"},
      {systems, " Mouse, 2 Buttons, (Mouse Systems v7.04)"},
      {logitech, " Mouse, 2 Buttons, (Logitech v6.1x)"},
      {logitechAndSystems, " Mouse, 2 Buttons, (Logitech v6.1x)"},
      {all, "PS/2 Mouse, 2 Buttons, (Microsoft v7.05)"},
  };
  for (const Row& row : rows) {
    platform::FakeMachineProbe probe;
    probe.description().mouse = row.driver;
    EXPECT_EQ(DetectMouse(probe), row.expected);
  }
}

// A driver whose function 70h points to a structure of the test's own at 2000h:0000h.
class StructureAt2000 : public platform::FakeMachineProbe {
 public:
  // The second signature is word 4, at byte offset 8. Words 1 and 2, taken as offset and segment,
  // give 2000h:0010h, which is where the last word lies: 0x0612, version 6 and 12h = 18.
  StructureAt2000(uint16_t first, uint16_t second) {
    description().mouse = MouseDriver{};
    const uint16_t words[] = {first, 0x0010, 0x2000, 0, second, 0, 0, 0, 0x0612};
    // Words go in low byte first, as real-mode memory holds them, and 2000h:0000h is linear
    // address 20000h.
    for (size_t i = 0; i < std::size(words); ++i) {
      description().memory[0x20000 + 2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
      description().memory[0x20000 + 2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
    }
  }
  // Takes over just the vendor query. Other calls go on to the fake, so the reset still finds the
  // driver set in the constructor.
  platform::MouseRegisters MouseCall(uint16_t ax, uint16_t bx, uint16_t cx) override {
    if (ax == 0x70 && bx == 0xABCD) return {0xABCD, 0x2000, 0x0000};
    return FakeMachineProbe::MouseCall(ax, bx, cx);
  }
};

// One matching signature is not enough: the text then ends after the buttons, with no vendor.
TEST(MouseType, MouseSystemsNeedsBothSignatures) {
  StructureAt2000 both(0xABCD, 0xABCD);
  EXPECT_EQ(DetectMouse(both), " Mouse, 2 Buttons, (Mouse Systems v6.18)");
  StructureAt2000 firstOnly(0xABCD, 0x1234);
  EXPECT_EQ(DetectMouse(firstOnly), " Mouse, 2 Buttons,");
  StructureAt2000 secondOnly(0x0000, 0xABCD);
  EXPECT_EQ(DetectMouse(secondOnly), " Mouse, 2 Buttons,");
}

// The order matters: the vendor queries come first, then reset (0) and show pointer (1) close the
// sequence.
TEST(MouseType, LeavesTheDriverResetWithItsPointerShown) {
  platform::FakeMachineProbe probe;
  probe.description().mouse = Microsoft(8, 0x20, 2);
  DetectMouse(probe);
  EXPECT_EQ(probe.calls(), (std::vector<std::string>{"mouse 0021", "mouse 0070", "mouse 266C",
                                                     "mouse 0024", "mouse 0000", "mouse 0001"}));
  // Without a driver the first call settles it, so no query, reset or show follows.
  platform::FakeMachineProbe none;
  DetectMouse(none);
  EXPECT_EQ(none.calls(), (std::vector<std::string>{"mouse 0021"}));
}

}  // namespace
}  // namespace qvl::testing
