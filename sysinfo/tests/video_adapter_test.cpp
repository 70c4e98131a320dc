// The adapter table, and the XGA search through the Micro Channel slots.
#include "sysinfo/video_adapter.h"

#include <gtest/gtest.h>

#include "platform/fake_machine_probe.h"

namespace qvl::testing {
namespace {

TEST(VideoAdapter, AdapterClassRows) {
  struct Row {
    int adapterClass;
    std::string_view expected;
  };
  const Row rows[] = {
      {1, "Color Graphics Array (CGA)"},
      {2, "MCGA"},
      {3, "Enhanced Graphics Array (EGA)"},
      {4, "Enhanced Graphics Array (EGA)"},
      {5, "Enhanced Graphics Array (EGA)"},
      {6, "IBM 8514"},
      {7, "Monochrome Display Adapter (MDA) or Hercules"},
      {8, "AT&T 400"},
      {9, "Video Graphics Array (VGA)"},
      {10, "3270 PC"},
      {0, "Unknown"},
      {11, "Unknown"},
      {-2, "Unknown"},
  };
  for (const Row& row : rows) {
    platform::FakeMachineProbe probe;
    probe.description().adapterClass = row.adapterClass;
    EXPECT_EQ(DetectVideoAdapter(probe), row.expected) << row.adapterClass;
  }
}

class XgaTest : public ::testing::Test {
 protected:
  XgaTest() {
    probe.description().adapterClass = 9;
    probe.description().posBase = 0x100;
  }
  // An XGA adapter of `instance` in `slot`, whose index-52h register reads `index52`.
  void PutXga(uint8_t slot, uint8_t instance, uint8_t index52, uint8_t mode = 0x01) {
    probe.description().slots[slot].adapterId = 0x8FDA;
    probe.description().slots[slot].pos[0] = static_cast<uint8_t>(instance << 1);
    probe.description().xga[static_cast<uint16_t>(0x2100 + instance * 16)] = {mode, index52};
  }
  platform::FakeMachineProbe probe;
};

TEST_F(XgaTest, VgaWithoutXga) {
  EXPECT_EQ(FindXgaAdapter(probe), 0);
  EXPECT_EQ(DetectVideoAdapter(probe), "Video Graphics Array (VGA)");
  probe.description().posBase.reset();
  EXPECT_EQ(FindXgaAdapter(probe), 0);
  probe.description().posBase = 0xFFFF;
  EXPECT_EQ(FindXgaAdapter(probe), 0);
}

TEST_F(XgaTest, XgaInASlotIsFoundByItsInstance) {
  PutXga(4, 3, 0x05);
  EXPECT_EQ(FindXgaAdapter(probe), 0x2130);
  EXPECT_EQ(DetectVideoAdapter(probe), "Extended Graphics Array (XGA)");
}

TEST_F(XgaTest, XgaNotInItsOperatingModeIsAVga) {
  PutXga(4, 3, 0x05, 0x00);
  EXPECT_EQ(DetectVideoAdapter(probe), "Video Graphics Array (VGA)");
}

// A candidate whose index-52h register reads 0 or 0Fh is skipped; the search goes on.
TEST_F(XgaTest, CandidatesReadingZeroOrAllOnesAreSkipped) {
  PutXga(0, 0, 0x00);
  PutXga(2, 1, 0x0F);
  EXPECT_EQ(FindXgaAdapter(probe), 0);
  PutXga(7, 2, 0x1A);
  EXPECT_EQ(FindXgaAdapter(probe), 0x2120);
}

// The system board is set up through port 94h, the slots through the BIOS, each with
// interrupts off while it is in setup mode; the search stops at the adapter found.
TEST_F(XgaTest, SlotsAreSetUpWithInterruptsOff) {
  PutXga(1, 0, 0x05);
  FindXgaAdapter(probe);
  EXPECT_EQ(probe.calls(),
            (std::vector<std::string>{"cli", "out 0094 DF", "out 0094 FF", "sti", "cli", "setup 1",
                                      "enable 1", "sti", "out 210A 52"}));
  EXPECT_TRUE(probe.interruptsEnabled());
}

}  // namespace
}  // namespace qvl::testing
