// The help window on the memory screen: its title, place and colours; Tab and Shift+Tab
// going round the cross-references; Enter, a press and a double click; Backspace; scrolling
// to a cross-reference out of sight; a context without a topic; rewrapping when zoomed; and
// Esc and the close icon ending a modal run.
#include "tv/help/help_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tv/app/application_palettes.h"
#include "tv/help/help_viewer.h"
#include "tv/testing/test_program.h"

namespace tv {
namespace {

constexpr uint16_t kAlpha = 10;
constexpr uint16_t kBeta = 20;
constexpr uint16_t kGamma = 30;

// The window, 60 x 18, is centred on the 80 x 25 screen at (10,3); the viewer's text starts
// one column into its interior: page column c of line l is at (12 + c, 4 + l).
constexpr int kTextX = 12;
constexpr int kTextY = 4;

HelpBook Book() {
  HelpBook book;
  // "Alpha", its rule, a blank line, then "See beta and gamma.": beta at column 4, gamma at 13.
  HelpBlock alpha{HelpBlockKind::Paragraph,
                  1,
                  0,
                  "See beta and gamma.",
                  {HelpCrossRef{4, 4, kBeta}, HelpCrossRef{13, 5, kGamma}}};
  HelpBlock beta{HelpBlockKind::Paragraph, 1, 0, "Back to alpha.", {HelpCrossRef{8, 5, kAlpha}}};
  // Forty lines; the last one leads back to alpha.
  std::string lines;
  for (int n = 1; n <= 40; ++n) lines += "Line " + std::to_string(n) + (n < 40 ? "\n" : "");
  lines += " alpha";
  HelpBlock gamma{HelpBlockKind::Fixed,
                  1,
                  0,
                  lines,
                  {HelpCrossRef{static_cast<uint16_t>(lines.size() - 5), 5, kAlpha}}};
  book.topics = {{"Alpha", {alpha}}, {"Beta", {beta}}, {"Gamma", {gamma}}};
  book.contexts = {{kAlpha, 0}, {kBeta, 1}, {kGamma, 2}};
  return book;
}

class HelpWindowTest : public testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    helpFile = std::make_shared<THelpFile>(Book());
    ASSERT_TRUE(helpFile->Ok());
  }
  // Runs a help window at `context` modally on the program: at each wait with nothing queued,
  // the next step looks at the screen and queues input; Esc once they are used up.
  uint16_t Run(uint16_t context, std::vector<std::function<void()>> steps) {
    window = new THelpWindow(helpFile, context);
    for (auto& step : steps) terminal->WhenIdle(std::move(step));
    terminal->WhenIdle([this] { terminal->PushKey(kbEsc); });
    const uint16_t result = app->ExecView(window);
    Destroy(window);
    return result;
  }
  THelpViewer& Viewer() { return *window->Viewer(); }
  std::string Row(int line) { return terminal->RawText(kTextY + line).substr(kTextX, 30); }

  std::shared_ptr<THelpFile> helpFile;
  THelpWindow* window = nullptr;
};

TEST_F(HelpWindowTest, ShowsTheTopicTitledHelpInItsColours) {
  const TPalette& palette = AppColorPalette();
  std::string frame;
  std::vector<std::string> rows;
  uint8_t text = 0;
  uint8_t selected = 0;
  uint8_t other = 0;
  Run(kAlpha, {[&] {
        frame = terminal->RawText(3);
        for (int line = 0; line < 4; ++line) rows.push_back(Row(line));
        text = terminal->Attr(kTextX, kTextY + 3);
        selected = terminal->Attr(kTextX + 4, kTextY + 3);
        other = terminal->Attr(kTextX + 13, kTextY + 3);
      }});
  EXPECT_NE(frame.substr(10, 60).find(" Help "), std::string::npos) << frame;
  EXPECT_EQ(rows[0].substr(0, 5), "Alpha");
  EXPECT_EQ(rows[1].substr(0, 6), "\xC4\xC4\xC4\xC4\xC4 ");
  EXPECT_EQ(rows[3].substr(0, 20), "See beta and gamma. ");
  EXPECT_EQ(text, palette[69]);
  EXPECT_EQ(selected, palette[71]);
  EXPECT_EQ(other, palette[70]);
}

struct TabCase {
  const char* name;
  std::vector<KeyCode> keys;
  int selected;
};

class HelpTabTest : public HelpWindowTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(HelpTabTest, TabAndShiftTabGoRoundTheCrossReferences) {
  int selected = -2;
  Run(kAlpha, {[&] {
                 for (KeyCode key : GetParam().keys) terminal->PushKey(key);
               },
               [&] { selected = Viewer().Selected(); }});
  EXPECT_EQ(selected, GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpTabTest,
                         ::testing::Values(TabCase{"None", {}, 0}, TabCase{"Tab", {kbTab}, 1},
                                           TabCase{"TabRoundToTheFirst", {kbTab, kbTab}, 0},
                                           TabCase{"ShiftTabRoundToTheLast", {kbShiftTab}, 1},
                                           TabCase{"TabThenShiftTab", {kbTab, kbShiftTab}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpWindowTest, EnterFollowsTheSelectedCrossReferenceAndBackspaceComesBack) {
  std::vector<uint16_t> contexts;
  std::string title;
  auto note = [&] { contexts.push_back(Viewer().Context()); };
  Run(kAlpha, {[&] {
                 terminal->PushKey(kbTab);
                 terminal->PushKey(kbEnter);
               },
               [&] {
                 note();
                 title = Row(0);
                 terminal->PushKey(kbBack);
               },
               [&] {
                 note();
                 terminal->PushKey(kbBack);
               },
               note});
  EXPECT_EQ(contexts, (std::vector<uint16_t>{kGamma, kAlpha, kAlpha}));
  EXPECT_EQ(title.substr(0, 6), "Gamma ");
}

TEST_F(HelpWindowTest, APressSelectsAndADoubleClickFollows) {
  int selected = -2;
  uint16_t context = 0;
  Run(kAlpha, {[&] { terminal->PushClick(kTextX + 15, kTextY + 3); },
               [&] {
                 selected = Viewer().Selected();
                 // Between the two references: nothing changes.
                 terminal->PushClick(kTextX + 10, kTextY + 3);
               },
               [&] {
                 EXPECT_EQ(Viewer().Selected(), 1);
                 terminal->PushDoubleClick(kTextX + 5, kTextY + 3);
               },
               [&] { context = Viewer().Context(); }});
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(context, kBeta);
}

TEST_F(HelpWindowTest, ScrollsToACrossReferenceOutOfSightAndWithThePageKeys) {
  int first = -1;
  int top = -1;
  std::string shown;
  int paged = -1;
  // Gamma's only reference is on its last line, below the 16 rows shown; the topic is shown
  // from its top all the same, and Tab brings the reference into sight.
  Run(kGamma, {[&] {
                 first = Viewer().delta.y;
                 terminal->PushKey(kbTab);
               },
               [&] {
                 top = Viewer().delta.y;
                 shown = Row(15);
                 for (KeyCode key : {kbPgUp, kbPgUp, kbPgUp, kbPgDn}) terminal->PushKey(key);
               },
               [&] { paged = Viewer().delta.y; }});
  EXPECT_EQ(first, 0);
  // 3 title lines and 40 text lines; the last one shown on the bottom row.
  EXPECT_EQ(top, 43 - 16);
  EXPECT_EQ(shown.substr(0, 14), "Line 40 alpha ");
  // Pages of 15 rows: up to the top, then one page down.
  EXPECT_EQ(paged, 15);
}

TEST_F(HelpWindowTest, AContextWithoutATopicSaysSo) {
  std::string row;
  int selected = -2;
  Run(99, {[&] {
             row = Row(0);
             selected = Viewer().Selected();
             terminal->PushKey(kbTab);
             terminal->PushKey(kbEnter);
           },
           [&] { EXPECT_EQ(Viewer().Context(), 99); }});
  EXPECT_EQ(row, "No help available in this cont");
  EXPECT_EQ(selected, -1);
}

TEST_F(HelpWindowTest, ZoomingRewrapsTheText) {
  HelpBook book;
  const std::string words = std::string(30, 'a') + " " + std::string(40, 'b');
  book.topics = {HelpTopic{"", {HelpBlock{HelpBlockKind::Paragraph, 0, 0, words, {}}}}};
  book.contexts = {{1, 0}};
  helpFile = std::make_shared<THelpFile>(book);
  size_t before = 0;
  size_t after = 0;
  Run(1, {[&] {
            before = Viewer().Page().lines.size();
            window->Zoom();
          },
          [&] { after = Viewer().Page().lines.size(); }});
  EXPECT_EQ(before, 2u);
  EXPECT_EQ(after, 1u);
}

TEST_F(HelpWindowTest, EscAndTheCloseIconEndTheModalRun) {
  EXPECT_EQ(Run(kAlpha, {}), cmClose);
  EXPECT_EQ(terminal->PendingActions(), 0u);
  // The close icon sits at columns 3 to 5 of the frame's top row; the Esc queued after it
  // is never needed.
  EXPECT_EQ(Run(kAlpha, {[&] { terminal->PushClick(10 + 4, 3); }}), cmClose);
  EXPECT_EQ(terminal->PendingActions(), 1u);
}

}  // namespace
}  // namespace tv
