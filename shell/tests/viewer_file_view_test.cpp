// Viewing and printing through ViewOrPrintFile: viewer windows with their numbers, titles
// and scrolling, files that cannot be opened or read, the "Printing File." box with the
// printer's job or its failure, cancelling, and the root file commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/file_viewer.h"
#include "shell/printing.h"
#include "shell/tests/shell_test_support.h"
#include "shell/tests/viewer_test_support.h"
#include "shell/view_or_print.h"
#include "tv/controls/scroll_bar.h"
#include "tv/views/desktop.h"

namespace qvl::testing {
namespace {

using namespace tv;

// The viewer's interior on the screen: the desktop (rows 2 to 23) less the frame.
constexpr int kTopRow = 3;
constexpr int kRows = 20;
constexpr int kColumns = 78;

// Line n of the wide test file: its number, then letters that change from column to column.
std::string WideLine(int n) {
  std::string line = "Row " + std::to_string(n) + ":";
  // The loop ends on the total length, so the prefix counts too: "Row 5:" gets 114 letters and
  // "Row 12:" gets 113, both making 120 columns.
  for (int column = 0; line.size() < 120; ++column) line += static_cast<char>('A' + column % 26);
  return line;
}

// Fixture with a running application and window numbering that starts at 1. Dialogs block the call
// that opens them, so the tests queue their keys and idle actions before making that call.
class ViewerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The counter is static and outlives a test. Without this reset the numbers and titles
    // expected below would depend on which tests ran earlier.
    TFileViewWindow::nextNumber = 1;
    MakeApp();
  }

  platform::Services services() { return app->services(); }

  // ViewOrPrintFile with "View File" chosen.
  void View(std::string_view name) {
    // Enter has to be waiting already, because ViewOrPrintFile returns only after its options
    // dialog closes. "View File" is the choice at the start, so Enter alone accepts it.
    terminal->PushKey(kbEnter);
    ViewOrPrintFile(app->services(), name);
  }
  // The viewer windows on the desktop, front to back.
  std::vector<TFileViewWindow*> Viewers() const {
    std::vector<TFileViewWindow*> windows;
    // SubViews gives front to back order, which the tests rely on when they take index 0 as the
    // newest window. Views of other types on the desktop fail the cast and are left out.
    for (TView* view : TProgram::deskTop->SubViews()) {
      if (auto* window = dynamic_cast<TFileViewWindow*>(view)) windows.push_back(window);
    }
    return windows;
  }
  static TTextFileView* ScrollerOf(TFileViewWindow* window) {
    // The lambda's pointer serves as the condition: FirstThat stops at the first subview that
    // casts to TTextFileView. The result is null if there is none, so callers check it before use.
    return dynamic_cast<TTextFileView*>(
        window->FirstThat([](TView* view) { return dynamic_cast<TTextFileView*>(view); }));
  }
  // A row of the viewer's interior as shown.
  std::string Shown(int row) const { return terminal->RawText(kTopRow + row).substr(1, kColumns); }
  // The wide file's line n as the viewer shows it from column `column`.
  static std::string Expected(int n, int column) {
    // Lines from 60 on do not exist and show as blanks. Resizing pads or cuts to the 78 visible
    // columns; from column 42, the 78 characters left of a 120 column line fit exactly.
    std::string text = n < 60 ? WideLine(n).substr(static_cast<size_t>(column)) : "";
    text.resize(kColumns, ' ');
    return text;
  }
};

TEST_F(ViewerTest, WindowsAreNumberedInTurnAndAltNumberSelectsThem) {
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) files().PutFile(name, "text\r\n");
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) View(name);
  std::vector<TFileViewWindow*> windows = Viewers();
  ASSERT_EQ(windows.size(), 3u);
  // Front to back: the newest in front.
  EXPECT_EQ(windows[0]->number, 3);
  EXPECT_EQ(windows[1]->number, 2);
  EXPECT_EQ(windows[2]->number, 1);
  EXPECT_EQ(windows[2]->title, "Viewing A.TXT");
  for (TFileViewWindow* window : windows) {
    EXPECT_NE(window->options & ofTileable, 0);
    EXPECT_EQ(window->GetBounds(), TProgram::deskTop->GetExtent());
  }
  EXPECT_EQ(TProgram::deskTop->current, windows[0]);

  // The order matters: window 3 is current at the start, so picking 1, then 3, then 2 makes every
  // step change the selection.
  for (short number : {1, 3, 2}) {
    // The codes of Alt-1, Alt-2 and Alt-3 lie 0x100 apart, so number 3 gives kbAlt1 + 0x200.
    terminal->PushKey(static_cast<KeyCode>(kbAlt1 + (number - 1) * 0x100));
    RunScript();
    auto* current = dynamic_cast<TFileViewWindow*>(TProgram::deskTop->current);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->number, number);
    // Row 2 is the top row of the desktop, where the frame of the front window shows its title.
    // This proves the window was also redrawn in front, not just made current.
    EXPECT_NE(terminal->RawText(2).find(current->title), std::string::npos) << number;
  }
}

TEST_F(ViewerTest, AFileThatCannotBeOpenedIsReportedAndStillUsesANumber) {
  files().PutFile("A.TXT", "a\r\n");
  files().PutFile("B.TXT", "b\r\n");
  View("A.TXT");
  bool reported = false;
  // Queued before View, which does not return until the message box is closed. View's own Enter
  // answers the options dialog; this action then runs with the message on screen and its Enter
  // dismisses it.
  WhenIdle([&] { reported = ScreenShows("Cannot open file C:\\NOWHERE\\X.TXT."); }, {kbEnter});
  View("C:\\NOWHERE\\X.TXT");
  EXPECT_TRUE(reported);
  EXPECT_EQ(fake.console.output(), "\a");
  View("B.TXT");
  std::vector<TFileViewWindow*> windows = Viewers();
  ASSERT_EQ(windows.size(), 2u);
  // The failed file took number 2 although no window of it reached the desktop, so B.TXT gets 3.
  EXPECT_EQ(windows[0]->number, 3);
  EXPECT_EQ(windows[0]->title, "Viewing B.TXT");
  EXPECT_EQ(windows[1]->number, 1);
}

TEST_F(ViewerTest, ShowsTheFileAndScrollsWithTheKeys) {
  std::string text;
  for (int n = 0; n < 60; ++n) text += WideLine(n) + "\r\n";
  files().PutFile("WIDE.TXT", text);
  View("WIDE.TXT");
  TTextFileView* view = ScrollerOf(Viewers().at(0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->limit, (TPoint{120, 60}));
  // The scroll bars stop where the last line and column reach the window's edge: 60 - 20 = 40 down
  // and 120 - 78 = 42 across.
  EXPECT_EQ(view->vScrollBar->maxVal, 60 - kRows);
  EXPECT_EQ(view->hScrollBar->maxVal, 120 - kColumns);

  // The cases build on one another, since the view is not reset between them. PgDn moves 19 rows,
  // one less than a window, so it goes from 2 to 21; Up in the fifth case starts from the 40 that
  // Ctrl-PgDn reached.
  struct Case {
    std::vector<KeyCode> keys;
    TPoint delta;
  } cases[] = {
      {{}, {0, 0}},
      {{kbDown, kbDown}, {0, 2}},
      {{kbPgDn}, {0, 21}},
      {{kbCtrlPgDn}, {0, 40}},
      {{kbUp, kbRight, kbRight}, {2, 39}},
      {{kbEnd}, {42, 39}},
      {{kbHome, kbCtrlPgUp}, {0, 0}},
  };
  for (const Case& c : cases) {
    for (KeyCode key : c.keys) terminal->PushKey(key);
    RunScript();
    EXPECT_EQ(view->delta, c.delta) << ::testing::PrintToString(c.keys);
    for (int row : {0, kRows - 1}) {
      EXPECT_EQ(Shown(row), Expected(c.delta.y + row, c.delta.x))
          << ::testing::PrintToString(c.keys) << " row " << row;
    }
  }
}

TEST_F(ViewerTest, ShortFilesLeaveBlankRowsAndLongLinesAreCut) {
  // The last line has no CR LF and must still be counted, which makes three lines.
  files().PutFile("SHORT.TXT", "one\r\n" + std::string(300, 'w') + "\r\nthree");
  View("SHORT.TXT");
  TTextFileView* view = ScrollerOf(Viewers().at(0));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Lines->Count(), 3);
  EXPECT_EQ(view->Lines->At(1), std::string(255, 'w'));
  EXPECT_EQ(view->Lines->At(2), "three");
  EXPECT_EQ(view->limit, (TPoint{255, 3}));
  // Three lines fit in 20 rows, so the range is held at 0 rather than going to 3 - 20 = -17.
  EXPECT_EQ(view->vScrollBar->maxVal, 0);
  terminal->PushKey(kbEnd);
  RunScript();
  // End scrolls to column 255 - 78 = 177. That is far past the end of "one", so its row is blank,
  // while the long line still fills the window.
  EXPECT_EQ(Shown(0), std::string(kColumns, ' '));
  EXPECT_EQ(Shown(1), std::string(kColumns, 'w'));
  EXPECT_EQ(Shown(3), std::string(kColumns, ' '));
}

TEST_F(ViewerTest, AReadFailureKeepsTheLinesReadSoFar) {
  ReadFailingFileSystem failing;
  failing.PutFile("T.TXT", "first\r\nsecond\r\nthird\r\n");
  // "first" and its CR LF are exactly 7 bytes, so the failure comes right after one whole line.
  failing.FailReadsOf("T.TXT", 7);
  bool reported = false;
  WhenIdle([&] { reported = ScreenShows("Cannot read all of file T.TXT."); }, {kbEnter});
  // Built directly because the application's services use another file system. The constructor
  // reads the file and shows the error box itself, so the idle action above must already be
  // queued.
  auto* window = new TFileViewWindow("T.TXT", failing, fake.console);
  EXPECT_TRUE(reported);
  // Getting the same pointer back shows that a partly read file still makes an acceptable window.
  // The desktop owns it from here on.
  ASSERT_EQ(app->InsertWindow(window), window);
  EXPECT_EQ(ScrollerOf(window)->Lines->Count(), 1);
  EXPECT_EQ(ScrollerOf(window)->Lines->At(0), "first");
}

TEST_F(ViewerTest, ReadingStopsWhenMemoryRunsLow) {
  files().PutFile("A.TXT", NumberedLines(10));
  app->lowMemory = true;
  TFileViewWindow window("A.TXT", files(), fake.console);
  // Memory is low before the first line, so none is kept, yet the window remains valid instead of
  // being refused.
  EXPECT_EQ(ScrollerOf(&window)->Lines->Count(), 0);
  EXPECT_TRUE(window.Valid(cmValid));
}

TEST_F(ViewerTest, CancellingNeitherViewsNorPrints) {
  files().PutFile("A.TXT", "a\r\n");
  // Esc is tried at once and again after moving to "Print File", to show that the selected button
  // has no effect on a cancelled dialog.
  for (KeyCode key : {kbEsc, kbDown}) {
    terminal->PushKey(key);
    if (key == kbDown) terminal->PushKey(kbEsc);
    ViewOrPrintFile(app->services(), "A.TXT");
  }
  EXPECT_TRUE(Viewers().empty());
  EXPECT_TRUE(fake.printer.jobs().empty());
  // An unchanged counter proves that no viewer window was even constructed, as a failed one would
  // have used a number too.
  EXPECT_EQ(TFileViewWindow::nextNumber, 1);
}

TEST_F(ViewerTest, PrintingSaysSoAndPrintsTheFileAsOneJob) {
  files().PutFile("README.DOC", NumberedLines(3));
  bool told = false;
  terminal->PushKey(kbDown);
  terminal->PushKey(kbEnter);
  WhenIdle([&] { told = ScreenShows("Printing File.") && ScreenShows("Information"); }, {kbEnter});
  ViewOrPrintFile(app->services(), "README.DOC");
  EXPECT_TRUE(told);
  EXPECT_TRUE(Viewers().empty());
  ASSERT_EQ(fake.printer.jobs().size(), 1u);
  EXPECT_TRUE(fake.printer.jobs()[0].ended);
  // The page is closed by a form feed and CR LF even though three lines do not fill it.
  EXPECT_EQ(fake.printer.jobs()[0].bytes,
            PageHeader("README.DOC", 1) + NumberedLines(3) + "\x0c\r\n");
  // No bell: the box is information, unlike the error messages, which sound one.
  EXPECT_EQ(fake.console.output(), "");
}

TEST_F(ViewerTest, PrintingProblemsAreReportedAfterThePrintingBox) {
  // 300 lines come to 2892 bytes before any header, so a printer failing after 1000 bytes stops in
  // the middle of the job.
  files().PutFile("README.DOC", NumberedLines(300));
  struct Case {
    const char* name;
    void (*prepare)(platform::FakePrinter&);
    std::string message;
  } cases[] = {
      {"README.DOC", [](platform::FakePrinter& p) { p.SetMissing(); },
       platform::FakePrinter::kMissingReason},
      {"README.DOC", [](platform::FakePrinter& p) { p.FailAfter(1000); },
       "Printing of README.DOC stopped."},
      {"MISSING.DOC", [](platform::FakePrinter&) {}, "Cannot open file MISSING.DOC."},
  };
  for (const Case& c : cases) {
    // A fresh printer clears the missing or failing state and the jobs of the case before. The
    // console is cleared likewise, since exactly one bell is expected per case.
    fake.printer = platform::FakePrinter();
    c.prepare(fake.printer);
    fake.console.Clear();
    bool boxShown = false;
    bool reported = false;
    terminal->PushKey(kbDown);
    terminal->PushKey(kbEnter);
    // Idle actions run in the order queued: the first sees and closes the printing box, the second
    // sees the error that follows. The box comes up even for a file that cannot be opened.
    WhenIdle([&] { boxShown = ScreenShows("Printing File."); }, {kbEnter});
    WhenIdle([&] { reported = ScreenShows(c.message); }, {kbEnter});
    ViewOrPrintFile(app->services(), c.name);
    EXPECT_TRUE(boxShown) << c.message;
    EXPECT_TRUE(reported) << c.message;
    EXPECT_EQ(fake.console.output(), "\a") << c.message;
    EXPECT_FALSE(fake.printer.JobOpen()) << c.message;
  }
}

TEST_F(ViewerTest, ViewAFileHandsTheChosenFullPathOn) {
  files().PutFile("C:\\QVLMGR\\README.DOC", "Read me first.\r\n");
  bool dialogShown = false;
  uint16_t helpCtx = 0;
  // The first action answers the file name dialog, with "\r" as its Enter; the second, queued
  // below, accepts "View File" in the options dialog. The help context is read here because it
  // belongs to the dialog while that is open.
  WhenIdle([&] {
    dialogShown = ScreenShows("View A File");
    helpCtx = app->GetHelpCtx();
    terminal->PushText("readme.doc\r");
  });
  terminal->WhenIdle([this] { terminal->PushKey(kbEnter); });
  ViewAFileCommand(app->services());
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(helpCtx, hcViewAFile);
  ASSERT_EQ(Viewers().size(), 1u);
  EXPECT_EQ(Viewers()[0]->title, "Viewing C:\\QVLMGR\\README.DOC");
  EXPECT_EQ(ScrollerOf(Viewers()[0])->Lines->At(0), "Read me first.");
}

TEST_F(ViewerTest, CancellingViewAFileAsksNothingMore) {
  terminal->PushKey(kbEsc);
  ViewAFileCommand(app->services());
  EXPECT_TRUE(Viewers().empty());
  EXPECT_EQ(terminal->PendingActions(), 0u);
}

TEST_F(ViewerTest, RootFilesAreTakenFromTheFirstBootDrive) {
  std::unique_ptr<TSetupRecord> holder;
  TSetupRecord setup = DefaultSetupRecord();
  setup.SetBootDrive1("C:\\");
  PutRecord(kSetupRecordFile, setup);
  terminal->PushKey(kbEnter);
  // The holder goes in empty and must come out empty, so the setup record the command reads is not
  // left behind in it.
  ViewOrPrintRootFile(app->services(), holder, RootFile::Autoexec);
  EXPECT_EQ(holder, nullptr);
  ASSERT_EQ(Viewers().size(), 1u);
  EXPECT_EQ(Viewers()[0]->title, "Viewing C:\\AUTOEXEC.BAT");
  EXPECT_EQ(ScrollerOf(Viewers()[0])->Lines->At(0), "@ECHO OFF");

  terminal->PushKey(kbDown);
  terminal->PushKey(kbEnter);
  // Down and the first Enter choose printing; this second Enter closes the "Printing File." box.
  terminal->PushKey(kbEnter);
  ViewOrPrintRootFile(app->services(), holder, RootFile::ConfigSys);
  ASSERT_EQ(fake.printer.jobs().size(), 1u);
  EXPECT_EQ(fake.printer.jobs()[0].bytes, PageHeader("C:\\CONFIG.SYS", 1) + "FILES=40\r\n\x0c\r\n");
}

TEST_F(ViewerTest, RootFilesDoNothingWithoutAFirstBootDrive) {
  std::unique_ptr<TSetupRecord> holder;
  TSetupRecord setup = DefaultSetupRecord();
  setup.SetBootDrive1("");
  PutRecord(kSetupRecordFile, setup);
  // No dialog comes up: the memory terminal would abort on a wait without input.
  ViewOrPrintRootFile(app->services(), holder, RootFile::Autoexec);
  ViewOrPrintRootFile(app->services(), holder, RootFile::ConfigSys);
  EXPECT_EQ(holder, nullptr);
  EXPECT_TRUE(Viewers().empty());
  EXPECT_TRUE(fake.printer.jobs().empty());
}

}  // namespace
}  // namespace qvl::testing
