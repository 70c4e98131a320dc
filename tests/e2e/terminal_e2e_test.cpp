// The real QVLMGR on terminals a new user may have: tiny and resized terminals, the menu
// bar's Esc, and the colours on a colour (linux) and a monochrome (vt100) terminal type.
#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include "tests/e2e/qvlmgr_session.h"
#include "tests/e2e/styled_screen.h"

namespace e2e {
namespace {

using TerminalTest = QvlmgrSession;
using std::chrono::milliseconds;

// Where `text` begins on the styled screen (row, column); (-1, -1) when it is not there.
std::pair<int, int> Find(const std::vector<StyledRow>& rows, const std::string& text) {
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      if (Glyphs(rows[y], x, text.size()) == text) {
        return {static_cast<int>(y), static_cast<int>(x)};
      }
    }
  }
  return {-1, -1};
}

const StyledCell& CellOf(const std::vector<StyledRow>& rows, const std::string& text,
                         size_t offset = 0) {
  static const StyledCell kMissing;
  const auto [y, x] = Find(rows, text);
  if (y < 0) return kMissing;
  return rows[static_cast<size_t>(y)][static_cast<size_t>(x) + offset];
}

class TinyTerminalTest : public QvlmgrSession,
                         public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TinyTerminalTest, AViewerComesBackAsItWasWhenTheTerminalGrowsAgain) {
  auto session = Start();
  session->SendKeys({"M-a"});
  ASSERT_TRUE(session->WaitForText("File Output Options")) << session->Screen();
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("Viewing C:\\AUTOEXEC.BAT")) << session->Screen();

  const auto [width, height] = GetParam();
  session->Resize(width, height);
  std::this_thread::sleep_for(milliseconds(300));
  session->Resize(80, 25);
  ASSERT_TRUE(session->WaitForText("Viewing C:\\AUTOEXEC.BAT")) << session->Screen();
  const auto rows = Lines(session->Screen());
  ASSERT_EQ(rows.size(), 25u);
  // The window fills the desktop again: frame on rows 2 and 23, the text from row 3 (the root
  // file as the installer left it).
  EXPECT_NE(rows[2].find("Viewing C:\\AUTOEXEC.BAT"), std::string::npos) << rows[2];
  EXPECT_EQ(rows[3].find("║REM Standard Configuration - AUTOEXEC.BAT"), 0u) << rows[3];
  EXPECT_EQ(rows[23].find("╚"), 0u) << rows[23];
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TinyTerminalTest,
                         ::testing::Values(std::pair{80, 3}, std::pair{10, 3}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

// Each script opens a pull-down and presses Esc once; the Down after it would open the
// pull-down again in a menu bar left active.
struct EscScript {
  const char* name;
  std::vector<std::string> open;
};

void PrintTo(const EscScript& script, std::ostream* out) {
  *out << script.name;
}

class MenuEscTest : public QvlmgrSession, public ::testing::WithParamInterface<EscScript> {};

TEST_P(MenuEscTest, OneEscClosesThePullDownAndTheBar) {
  auto session = Start();
  session->SendKeys(GetParam().open);
  ASSERT_TRUE(session->WaitForText("Readme File")) << session->Screen();
  session->SendKeys({"Escape"});
  ASSERT_TRUE(session->WaitForGone("Readme File")) << session->Screen();
  session->SendKeys({"Down"});
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_EQ(session->Screen().find("Readme File"), std::string::npos) << session->Screen();
  // "Files" looks like the other titles again.
  const auto rows = ParseStyledScreen(session->ScreenWithStyles());
  const StyledCell& files = CellOf(rows, "Files", 1);
  const StyledCell& setup = CellOf(rows, "Setup", 1);
  EXPECT_EQ(files.background, setup.background);
  EXPECT_EQ(files.foreground, setup.foreground);
  // The keys reach the program again.
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Openers, MenuEscTest,
                         ::testing::Values(EscScript{"AltLetter", {"M-f"}},
                                           EscScript{"F10",
                                                     {"F10", "Right", "Right", "Right", "Right",
                                                      "Right", "Down"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalTest, EscInASubmenuClosesOnlyThatSubmenu) {
  auto session = Start();
  session->SendKeys({"M-o", "r"});
  ASSERT_TRUE(session->WaitForText("Autoexec.Bat")) << session->Screen();
  session->SendKeys({"Escape"});
  ASSERT_TRUE(session->WaitForGone("Autoexec.Bat")) << session->Screen();
  EXPECT_NE(session->Screen().find("View Active"), std::string::npos) << session->Screen();
  session->SendKeys({"Escape"});
  ASSERT_TRUE(session->WaitForGone("View Active")) << session->Screen();
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

// On vt100 (no colours) the monochrome palette: the highlighted title is inverse, the others
// plain with bold hot letters; greyed items are plain, enabled hot letters bold.
TEST_F(TerminalTest, AMonochromeTerminalShowsHighlightHotLettersAndGreyedItems) {
  auto session = Start({{"TERM", "vt100"}});
  session->SendKeys({"F10"});
  std::this_thread::sleep_for(milliseconds(300));
  auto rows = ParseStyledScreen(session->ScreenWithStyles());
  EXPECT_TRUE(CellOf(rows, "Configuration").reverse);
  EXPECT_FALSE(CellOf(rows, "Edit").reverse);
  EXPECT_TRUE(CellOf(rows, "Edit").bold);
  EXPECT_FALSE(CellOf(rows, "Edit", 1).bold);

  session->SendKeys({"Right", "Down"});
  ASSERT_TRUE(session->WaitForText("Show clipboard")) << session->Screen();
  rows = ParseStyledScreen(session->ScreenWithStyles());
  const StyledCell& greyed = CellOf(rows, "Save as", 1);  // no editor open: greyed
  const StyledCell& enabledHot = CellOf(rows, "Show clipboard");
  const StyledCell& enabled = CellOf(rows, "Show clipboard", 1);
  EXPECT_FALSE(greyed.bold);
  EXPECT_FALSE(greyed.reverse);
  EXPECT_TRUE(enabledHot.bold);
  EXPECT_FALSE(enabled.bold);
  EXPECT_FALSE(enabled.reverse);
  session->SendKeys({"Escape", "M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

// On linux (8 colours) the colour palette: black on light grey, hot letters red, the
// highlighted title on green.
TEST_F(TerminalTest, AColourTerminalShowsTheColourPalette) {
  auto session = Start({{"TERM", "linux"}});
  session->SendKeys({"F10"});
  std::this_thread::sleep_for(milliseconds(300));
  const auto rows = ParseStyledScreen(session->ScreenWithStyles());
  const StyledCell& selected = CellOf(rows, "Configuration");
  const StyledCell& hot = CellOf(rows, "Edit");
  const StyledCell& normal = CellOf(rows, "Edit", 1);
  EXPECT_EQ(selected.background, 2);
  EXPECT_EQ(hot.foreground, 1);
  EXPECT_EQ(hot.background, 7);
  EXPECT_EQ(normal.foreground, 0);
  EXPECT_EQ(normal.background, 7);
  session->SendKeys({"Escape", "M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
