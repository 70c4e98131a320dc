// The report windows on the in-memory screen: their numbers and titles by kind, the memory
// map's report shown and TEMP.$$$ gone afterwards, the environment's strings in order,
// scrolling both ways, tiling, and a report that cannot be written or read back told to the
// user with no window opened.
#include "sysinfo/report_windows.h"

#include <gtest/gtest.h>

#include "platform/fake_services.h"
#include "sysinfo/memory_map.h"
#include "sysinfo/tests/dos_memory_fixture.h"
#include "tv/controls/scroll_bar.h"
#include "tv/testing/test_program.h"

namespace qvl::testing {
namespace {

using namespace tv;

// The interior of a window over the whole desktop (the whole screen here, less the frame).
constexpr int kTopRow = 1;
constexpr int kRows = 23;
constexpr int kColumns = 78;

class ReportWindowsTest : public tv::testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The counters are static and outlive a test, while googletest builds a new fixture each time.
    // Without the reset a window's number would depend on the tests run before it in the same
    // process.
    TMemoryMapWindow::nextNumber = 1;
    TEnvironmentWindow::nextNumber = 1;
    DescribeMachine();
  }

  // A DOS 6 machine with the shell and this program; the last block is free up to A000h.
  void DescribeMachine() {
    platform::MachineDescription& d = fake.machineProbe.description();
    DosMemoryFixture m(d);
    d.dosVersion = {6, 20};
    d.currentPsp = 0x0300;
    // The high word of the vector is the segment 0200h, the PSP of COMMAND below.
    d.interruptVectors[0x2E] = 0x02000000;
    m.ListOfLists(0x0100);
    // A block is one header paragraph and then its size in paragraphs, so the next header lies at
    // segment + size + 1: 0100h + 00FEh + 1 = 01FFh. If one size changes, the segments after it
    // must move too. The last size, A000h - 1300h - 1, makes the chain end at A000h.
    m.Block(0x0100, 'M', 0x0008, 0x00FE, "SD");
    m.Block(0x01FF, 'M', 0x0200, 0x00A0, "COMMAND");
    // A PSP starts one paragraph after its block's header, so the block at 01FFh holds the PSP
    // 0200h that it names as its owner. The second argument is the environment's segment, 02A1h,
    // again one past a header.
    m.Psp(0x0200, 0x02A1);
    m.Block(0x02A0, 'M', 0x0200, 0x0010);
    m.Block(0x02B1, 'M', 0x0300, 0x004D);
    m.Environment(0x02B2, {"PATH=C:\\DOS"}, "C:\\QVLMGR\\QVLMGR.EXE");
    m.Block(0x02FF, 'M', 0x0300, 0x1000, "QVLMGR");
    m.Psp(0x0300, 0x02B2);
    m.Block(0x1300, 'Z', 0x0000, 0xA000 - 0x1300 - 1);
  }

  platform::Services services() { return fake.services(); }

  template <class Window>
  std::vector<Window*> WindowsOf() const {
    // The topmost view comes first, so the window opened last is at index 0.
    std::vector<Window*> windows;
    for (TView* view : TProgram::deskTop->SubViews()) {
      if (auto* window = dynamic_cast<Window*>(view)) windows.push_back(window);
    }
    return windows;
  }
  static TReportViewer* ViewerOf(TWindow* window) {
    return dynamic_cast<TReportViewer*>(
        window->FirstThat([](TView* view) { return dynamic_cast<TReportViewer*>(view); }));
  }
  // Row 0 is the first line inside the frame, read from column 1 to leave out the left edge.
  std::string Shown(int row) const { return terminal->RawText(kTopRow + row).substr(1, kColumns); }
  std::string ScreenText() const {
    std::string text;
    for (int row = 0; row < 25; ++row) text += terminal->RawText(row) + "\n";
    return text;
  }
  // Resizing also cuts a longer text to 78 columns, so the result always compares with a full
  // interior row.
  static std::string Padded(std::string text) {
    text.resize(kColumns, ' ');
    return text;
  }

  platform::FakeServices fake;
};

TEST_F(ReportWindowsTest, EachKindNumbersItsOwnWindows) {
  platform::Services s = services();
  OpenMemoryMapWindow(s);
  OpenMemoryMapWindow(s);
  OpenEnvironmentWindow(s);
  std::vector<TMemoryMapWindow*> maps = WindowsOf<TMemoryMapWindow>();
  std::vector<TEnvironmentWindow*> environments = WindowsOf<TEnvironmentWindow>();
  ASSERT_EQ(maps.size(), 2u);
  ASSERT_EQ(environments.size(), 1u);
  // The second map lies in front and is therefore found first. The environment window starts again
  // at 1 because it counts separately.
  EXPECT_EQ(maps[0]->number, 2);
  EXPECT_EQ(maps[1]->number, 1);
  EXPECT_EQ(environments[0]->number, 1);
  EXPECT_EQ(maps[0]->title, "Viewing DOS Memory Map");
  EXPECT_EQ(environments[0]->title, "Viewing DOS Environment");
  for (TWindow* window : {static_cast<TWindow*>(maps[0]), static_cast<TWindow*>(environments[0])}) {
    EXPECT_NE(window->options & ofTileable, 0);
    EXPECT_EQ(window->GetBounds(), TProgram::deskTop->GetExtent());
    EXPECT_EQ(ViewerOf(window)->growMode, gfGrowHiX | gfGrowHiY);
  }
  EXPECT_EQ(TProgram::deskTop->current, environments[0]);
}

TEST_F(ReportWindowsTest, TheMemoryMapShowsTheReportAndLeavesNoFile) {
  platform::Services s = services();
  // Comparing with these lines shows only that the report reaches the viewer whole; the literal
  // screen rows below check the text itself.
  const std::vector<std::string> report = MemoryMapLines(fake.machineProbe);
  OpenMemoryMapWindow(s);
  RunScript();
  TReportViewer* viewer = ViewerOf(WindowsOf<TMemoryMapWindow>().at(0));
  ASSERT_EQ(viewer->Lines->Count(), static_cast<int>(report.size()));
  for (int i = 0; i < viewer->Lines->Count(); ++i) EXPECT_EQ(viewer->Lines->Line(i), report[i]);
  ASSERT_EQ(report.size(), 12u);
  EXPECT_EQ(viewer->limit, (TPoint{static_cast<int>(report[6].size()), 12}));
  EXPECT_EQ(Shown(1), Padded("    Convential Memory Below 640k bytes"));
  // Sizes come from paragraphs of 16 bytes: 00FEh is 254, times 16 is 4064 bytes or 3.97k, shown
  // as 3.9k because the tenths are cut, not rounded. The free block's 577520 bytes, 563.98k,
  // become 563.9k in the same way.
  EXPECT_EQ(Shown(6), Padded("    0100     3.9k     4064    0008   Config           "
                             "<[MS-DOS] 6.20 kernel>"));
  EXPECT_EQ(Shown(10), Padded("    02FF    64.0k    65536    0300   Program              "
                              "QVLMGR.EXE"));
  EXPECT_EQ(Shown(11),
            Padded("    1300   563.9k   577520    0000   Available            [MS-DOS] "));
  EXPECT_EQ(Shown(12), Padded(""));
  EXPECT_FALSE(fake.files.FileExists("TEMP.$$$"));
  EXPECT_EQ(fake.files.ListDirectory("C:\\")->size(), 0u);
}

TEST_F(ReportWindowsTest, TheEnvironmentInItsOrder) {
  struct Row {
    std::vector<std::pair<std::string, std::string>> variables;
    std::vector<std::string> lines;
  };
  // A variable with an empty value keeps its equals sign. With no variables at all the viewer
  // still holds one line, an empty one.
  const Row rows[] = {
      {{{"COMSPEC", "C:\\COMMAND.COM"}, {"PATH", "C:\\DOS;C:\\"}, {"PROMPT", "$P$G"}},
       {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS;C:\\", "PROMPT=$P$G"}},
      {{{"ONLY", "one"}}, {"ONLY=one"}},
      {{{"EMPTY", ""}}, {"EMPTY="}},
      {{}, {""}},
  };
  for (const Row& row : rows) {
    platform::FakeEnvironment environment;
    for (const auto& [name, value] : row.variables) environment.Set(name, value);
    // The window is not put on the desktop: its lines must be there as soon as the constructor
    // returns.
    TEnvironmentWindow window(environment);
    TReportViewer* viewer = ViewerOf(&window);
    ASSERT_EQ(viewer->Lines->Count(), static_cast<int>(row.lines.size()));
    for (int i = 0; i < viewer->Lines->Count(); ++i) {
      EXPECT_EQ(viewer->Lines->Line(i), row.lines[static_cast<size_t>(i)]);
    }
  }
}

// Sixty variables, one of them longer than a line may be: the keys scroll both ways.
TEST_F(ReportWindowsTest, ScrollsBothWays) {
  std::vector<std::string> expected;
  for (int n = 0; n < 60; ++n) {
    std::string value;
    // The running alphabet makes a view that is off by a column show different text.
    for (int column = 0; value.size() < static_cast<size_t>(n == 7 ? 300 : 100); ++column) {
      value += static_cast<char>('A' + column % 26);
    }
    fake.environment.Set("V" + std::to_string(n), value);
    // A line is cut at 255 characters: V7 would need 3 + 300 = 303. The others have 103 or 104, so
    // V7 alone sets the width of the scroll range.
    expected.push_back(("V" + std::to_string(n) + "=" + value).substr(0, 255));
  }
  platform::Services s = services();
  OpenEnvironmentWindow(s);
  TReportViewer* viewer = ViewerOf(WindowsOf<TEnvironmentWindow>().at(0));
  EXPECT_EQ(viewer->limit, (TPoint{255, 60}));
  // With 23 of 60 lines visible the last top row is 37; with 78 of 255 columns visible the last
  // left column is 177.
  EXPECT_EQ(viewer->vScrollBar->maxVal, 60 - kRows);
  EXPECT_EQ(viewer->hScrollBar->maxVal, 255 - kColumns);
  struct Case {
    std::vector<KeyCode> keys;
    TPoint delta;
  } cases[] = {
      {{}, {0, 0}},
      {{kbDown, kbDown}, {0, 2}},
      {{kbPgDn}, {0, 24}},
      {{kbCtrlPgDn}, {0, 37}},
      {{kbUp, kbRight, kbRight}, {2, 36}},
      {{kbEnd}, {255 - kColumns, 36}},
      {{kbHome, kbCtrlPgUp}, {0, 0}},
  };
  // The viewer is not reset between cases, so each delta builds on the one before. From row 2 a
  // page down moves 22 rows, one less than are visible, to 24; Ctrl-PgDn goes on to 37 and Up
  // returns to 36.
  for (const Case& c : cases) {
    for (KeyCode key : c.keys) terminal->PushKey(key);
    RunScript();
    EXPECT_EQ(viewer->delta, c.delta) << ::testing::PrintToString(c.keys);
    for (int row : {0, kRows - 1}) {
      const std::string& line = expected[static_cast<size_t>(c.delta.y + row)];
      const size_t from = static_cast<size_t>(c.delta.x);
      // After End the view starts at column 177, beyond the 104 characters of the lines checked,
      // so they must show blank. The comparison comes first because substr throws when the start
      // lies past the end.
      EXPECT_EQ(Shown(row), Padded(from < line.size() ? line.substr(from, kColumns) : ""))
          << ::testing::PrintToString(c.keys) << " row " << row;
    }
  }
}

// Tiled one above the other, each viewer keeps its lines and its bars follow its new size.
TEST_F(ReportWindowsTest, TileOneAboveTheOther) {
  fake.environment.Set("PATH", "C:\\DOS");
  platform::Services s = services();
  OpenMemoryMapWindow(s);
  OpenEnvironmentWindow(s);
  app->Tile();
  RunScript();
  TWindow* map = WindowsOf<TMemoryMapWindow>().at(0);
  TWindow* environment = WindowsOf<TEnvironmentWindow>().at(0);
  EXPECT_EQ(map->size.x, 80);
  // An odd 25 rows cannot be halved, so the checks below use the height the map window got. At 12
  // rows, for example, its viewer would have 10 and its bar would end at 2.
  EXPECT_EQ(map->size.y + environment->size.y, 25);
  EXPECT_NE(map->origin.y, environment->origin.y);
  TReportViewer* viewer = ViewerOf(map);
  EXPECT_EQ(viewer->size, (TPoint{78, map->size.y - 2}));
  EXPECT_EQ(viewer->vScrollBar->maxVal, 12 - viewer->size.y);
  EXPECT_EQ(terminal->RawText(map->origin.y + 1 + 6).substr(1, 40),
            "    0100     3.9k     4064    0008   Con");
  EXPECT_EQ(terminal->RawText(environment->origin.y + 1).substr(1, 12), "PATH=C:\\DOS ");
}

TEST_F(ReportWindowsTest, AReportThatCannotBeWrittenOpensNoWindow) {
  fake.files.PutFile("TEMP.$$$", "a stale report\r\n", platform::kAttrReadOnly);
  bool told = false;
  // Opening the window does not return before the error box is closed, so the handler that reads
  // the screen and presses Enter has to be in place first.
  terminal->WhenIdle([&] {
    const std::string screen = ScreenText();
    told = screen.find("TEMP.$$$ Could Not Be Written:") != std::string::npos &&
           screen.find("Access denied.") != std::string::npos;
    terminal->PushKey(kbEnter);
  });
  platform::Services s = services();
  OpenMemoryMapWindow(s);
  EXPECT_TRUE(told) << ScreenText();
  EXPECT_TRUE(WindowsOf<TMemoryMapWindow>().empty());
  EXPECT_EQ(fake.console.output(), "\a");
  // The read-only file must keep its contents: a failed write neither empties nor deletes it.
  EXPECT_EQ(fake.files.Contents("TEMP.$$$"), "a stale report\r\n");
}

TEST_F(ReportWindowsTest, AReportThatCannotBeReadBackOpensNoWindow) {
  // Here the report is written and only reading it back fails, so a file is left to clean up; it
  // must be gone although nothing was shown.
  fake.files.FailOpens("TEMP.$$$", 1, platform::DosError::SharingViolation);
  bool told = false;
  terminal->WhenIdle([&] {
    told = ScreenText().find("Cannot Read") != std::string::npos;
    terminal->PushKey(kbEnter);
  });
  platform::Services s = services();
  OpenMemoryMapWindow(s);
  EXPECT_TRUE(told) << ScreenText();
  EXPECT_TRUE(WindowsOf<TMemoryMapWindow>().empty());
  EXPECT_FALSE(fake.files.FileExists("TEMP.$$$"));
}

TEST_F(ReportWindowsTest, ReadingStopsWhenMemoryRunsLow) {
  // This has to be set before the window is built, since the constructor reads the lines. The
  // viewer then stays empty, but the window is valid and the temporary file is still removed.
  app->lowMemory = true;
  platform::Services s = services();
  TMemoryMapWindow window(s);
  EXPECT_EQ(ViewerOf(&window)->Lines->Count(), 0);
  EXPECT_TRUE(window.Valid(cmValid));
  EXPECT_FALSE(fake.files.FileExists("TEMP.$$$"));
}

}  // namespace
}  // namespace qvl::testing
