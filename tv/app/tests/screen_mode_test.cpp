// The application palette follows the terminal's screen mode (colour, black-and-white,
// monochrome), also on a terminal that learns its mode only when it starts, as a real
// terminal does from its terminal type: the menu's normal, hot, highlighted and greyed items
// take that mode's colours from the first paint on, and a monochrome screen shows no shadows.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "tv/app/application_palettes.h"
#include "tv/testing/menu_test_app.h"

namespace tv {
namespace {

using testing::cmViewActive;
using testing::MenuTestApp;
using testing::TestStatusDefs;

// Reports colour until it is started, then the mode it was made for.
class LateModeTerminal : public MemoryTerminal {
 public:
  explicit LateModeTerminal(ScreenMode mode) : MemoryTerminal(80, 25, mode) {}
  ScreenMode Mode() const override {
    return Started() ? MemoryTerminal::Mode() : ScreenMode::Color;
  }
};

struct ModeCase {
  const char* name;
  ScreenMode mode;
  uint8_t normal;
  uint8_t hot;
  uint8_t selected;
  uint8_t selectedHot;
  uint8_t disabled;
  uint8_t rightOfTheBox;  // the shadow's colour, or the desktop's where there is none
};

void PrintTo(const ModeCase& c, std::ostream* out) {
  *out << c.name;
}

class ModeLearnedAtStartTest : public ::testing::TestWithParam<ModeCase> {
 protected:
  void SetUp() override {
    TView::ResetCommands();
    terminal.emplace(GetParam().mode);
    app.emplace(*terminal, clock, TestStatusDefs());
    app->Init();
  }
  void TearDown() override {
    app.reset();
    TView::ResetCommands();
  }
  void RunScript() {
    app->QuitWhenIdle(*terminal);
    app->Run();
  }

  platform::FakeClock clock;
  std::optional<LateModeTerminal> terminal;
  std::optional<MenuTestApp> app;
};

TEST_P(ModeLearnedAtStartTest, TheMenuTakesTheColoursOfTheTerminalsMode) {
  const ModeCase& c = GetParam();
  EXPECT_EQ(app->Mode(), c.mode);
  EXPECT_EQ(app->GetPalette(), AppPaletteFor(c.mode));
  // Row 1: "  Configuration  Edit  Help"; the box below "Configuration" has "View Active" on
  // row 4 from column 4.
  TView::DisableCommand(cmViewActive);
  terminal->PushKey(kbAltO);
  terminal->WhenIdle([&] {
    EXPECT_EQ(terminal->Attr(2, 1), c.selected);
    EXPECT_EQ(terminal->Attr(3, 1), c.selectedHot);
    EXPECT_EQ(terminal->Attr(17, 1), c.hot);
    EXPECT_EQ(terminal->Attr(18, 1), c.normal);
    EXPECT_EQ(terminal->Attr(5, 4), c.disabled);
    const TView* box = app->First();
    EXPECT_EQ(terminal->Attr(box->origin.x + box->size.x, box->origin.y + 1), c.rightOfTheBox);
    terminal->PushKey(kbEsc);
  });
  RunScript();
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeLearnedAtStartTest,
                         ::testing::Values(ModeCase{"Colour", ScreenMode::Color, 0x70, 0x74, 0x20,
                                                    0x24, 0x78, 0x08},
                                           ModeCase{"BlackAndWhite", ScreenMode::BlackWhite, 0x70,
                                                    0x7F, 0x07, 0x0F, 0x78, 0x08},
                                           ModeCase{"Monochrome", ScreenMode::Monochrome, 0x07,
                                                    0x0F, 0x70, 0x70, 0x07, 0x70}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
