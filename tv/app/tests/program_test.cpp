// The program: the standard views and their order, the event loop's waiting and idle work,
// the status line's first look at keys, terminal resizes and suspension.
#include "tv/app/program.h"

#include <gtest/gtest.h>

#include <vector>

#include "tv/testing/test_program.h"

namespace tv {
namespace {

using std::chrono::milliseconds;

// A one-row bar that turns Alt+X into cmQuit, as the status line does.
class Bar : public TView {
 public:
  Bar(const TRect& bounds, uint8_t growModes) : TView(bounds) { growMode = growModes; }
  void HandleEvent(TEvent& event) override {
    if (event.what == evKeyDown && event.keyDown.keyCode == kbAltX) {
      event = TEvent::Command(cmQuit);
      return;
    }
    TView::HandleEvent(event);
  }
};

// The program's layout: title row 0, menu row 1, desktop, status line on the last row.
class BarApp : public testing::TestApp {
 public:
  using TestApp::TestApp;
  TView* InitMenuBar(TRect r) override {
    titleBar = new Bar(r, gfGrowHiX);
    Insert(titleBar);
    r.a.y = 1;
    r.b.y = 2;
    return new Bar(r, gfGrowHiX);
  }
  TView* InitStatusLine(TRect r) override {
    r.a.y = r.b.y - 1;
    return new Bar(r, gfGrowLoY | gfGrowHiX | gfGrowHiY);
  }
  TView* titleBar = nullptr;
};

class ProgramLayoutTest : public ::testing::Test {
 protected:
  void Make(int width, int height) {
    app.reset();
    terminal.emplace(width, height);
    app.emplace(*terminal, clock);
    app->Init();
  }
  platform::FakeClock clock;
  std::optional<MemoryTerminal> terminal;
  std::optional<BarApp> app;
};

TEST_F(ProgramLayoutTest, InitPutsTheDesktopBetweenTheBarsInTheRightOrder) {
  Make(80, 25);
  ASSERT_NE(TProgram::deskTop, nullptr);
  EXPECT_EQ(TProgram::deskTop->GetBounds(), TRect(0, 2, 80, 24));
  EXPECT_EQ(TProgram::menuBar->GetBounds(), TRect(0, 1, 80, 2));
  EXPECT_EQ(TProgram::statusLine->GetBounds(), TRect(0, 24, 80, 25));
  // Front to back: menu bar, status line, desktop, and the title bar InitMenuBar inserted.
  EXPECT_EQ(app->SubViews(), (std::vector<TView*>{TProgram::menuBar, TProgram::statusLine,
                                                  TProgram::deskTop, app->titleBar}));
  EXPECT_EQ(app->Current(), TProgram::deskTop);
  EXPECT_TRUE(terminal->Started());
}

TEST_F(ProgramLayoutTest, TheStatusLineSeesKeysFirstEvenInAModalDialog) {
  Make(80, 25);
  terminal->PushKey(kbAltX);
  app->Run();  // ends by the status line's cmQuit
  EXPECT_EQ(terminal->PendingInput(), 0u);
}

TEST_F(ProgramLayoutTest, SmallTerminalsAndResizesKeepTheLayoutSound) {
  Make(40, 10);
  auto* window = new TWindow(TRect(2, 1, 30, 7), "Small", 1);
  TProgram::deskTop->Insert(window);
  app->Repaint();
  EXPECT_EQ(TProgram::deskTop->GetBounds(), TRect(0, 2, 40, 9));
  EXPECT_EQ(terminal->Text(9).size(), 40u);

  for (auto [w, h] : {std::pair{20, 4}, std::pair{0, 0}, std::pair{1, 1}, std::pair{80, 25}}) {
    terminal->PushResize(w, h);
    terminal->PushKey(kbF5);  // any event, so the loop reads the resize
    app->QuitWhenIdle(*terminal);
    app->Run();
    EXPECT_EQ(app->Screen().width, w);
    EXPECT_EQ(terminal->Screen().height, h);
    for (TView* view : app->SubViews()) {
      EXPECT_GE(view->size.x, 0);
      EXPECT_GE(view->size.y, 0);
    }
    EXPECT_GE(window->size.x, 0);
  }
  EXPECT_EQ(TProgram::deskTop->GetBounds(), TRect(0, 2, 80, 24));
  EXPECT_EQ(TProgram::statusLine->GetBounds(), TRect(0, 24, 80, 25));
  EXPECT_EQ(TProgram::menuBar->GetBounds(), TRect(0, 1, 80, 2));
}

class ProgramTest : public testing::ProgramTest {};

TEST_F(ProgramTest, IdleRunsEachTimeTheIdleTimeoutPasses) {
  app->idleTimeout = milliseconds(1000);
  std::vector<milliseconds> timeouts;
  const int idleAtStart = app->idleCalls;
  terminal->OnTimedWait([&](milliseconds timeout) {
    timeouts.push_back(timeout);
    clock.AdvanceTicks(timeout);
    if (timeouts.size() == 3) {
      TEvent quit = TEvent::Command(cmQuit);
      app->PutEvent(quit);
    }
  });
  app->Run();
  EXPECT_EQ(timeouts, (std::vector<milliseconds>(3, milliseconds(1000))));
  EXPECT_EQ(app->idleCalls - idleAtStart, 3);
}

// Records the auto-repeat events it gets.
class AutoTarget : public TView {
 public:
  explicit AutoTarget(const TRect& bounds) : TView(bounds) { eventMask |= evMouseAuto; }
  void HandleEvent(TEvent& event) override {
    if (event.what == evMouseAuto) {
      ++autos;
      TEvent quit = TEvent::Command(cmQuit);
      PutEvent(quit);
      ClearEvent(event);
    }
    TView::HandleEvent(event);
  }
  int autos = 0;
};

TEST_F(ProgramTest, AHeldButtonShortensTheWaitToTheAutoRepeat) {
  auto* target = new AutoTarget(TRect(0, 0, 10, 10));
  TProgram::deskTop->Insert(target);
  app->idleTimeout = milliseconds(1000);
  std::vector<milliseconds> timeouts;
  terminal->OnTimedWait([&](milliseconds timeout) {
    timeouts.push_back(timeout);
    clock.AdvanceTicks(timeout);
  });
  terminal->PushMouse(4, 4, mbLeftButton);
  app->Run();
  EXPECT_EQ(target->autos, 1);
  ASSERT_FALSE(timeouts.empty());
  EXPECT_EQ(timeouts.front(), milliseconds(440));
}

TEST_F(ProgramTest, PutEventIsTakenBeforeInput) {
  terminal->PushKey(kbF5);
  TEvent command = TEvent::Command(cmZoom);
  app->PutEvent(command);
  EXPECT_TRUE(app->EventWaiting());
  TEvent event;
  app->GetEvent(event);
  EXPECT_EQ(event.what, evCommand);
  app->GetEvent(event);
  EXPECT_EQ(event.what, evKeyDown);
  EXPECT_FALSE(app->EventWaiting());
}

// A wake report ends a wait that would otherwise last for ever, with no event, so the program
// can look at what woke it; the key behind it is the next event.
TEST_F(ProgramTest, AWakeEndsTheWaitWithNoEvent) {
  TerminalInput wake;
  wake.kind = TerminalInput::Kind::Wake;
  terminal->PushInput(wake);
  terminal->PushKey(kbF5);
  TEvent event = TEvent::Command(cmZoom);
  app->GetEvent(event);
  EXPECT_EQ(event.what, evNothing);
  app->GetEvent(event);
  EXPECT_EQ(event.what, evKeyDown);

  terminal->PushInput(wake);
  EXPECT_TRUE(app->EventWaiting());
}

// Nothing is shown before the program first waits; that wait shows one frame with whatever
// start-up put on the desktop meanwhile.
TEST_F(ProgramTest, TheFirstFrameGoesOutAtTheFirstWaitWithWhatStartUpAdded) {
  EXPECT_TRUE(terminal->Started());
  EXPECT_EQ(terminal->ShowCount(), 0);
  AddWindow(TRect(10, 5, 40, 15), "Start");
  int shownAtWait = -1;
  terminal->WhenIdle([&] { shownAtWait = terminal->ShowCount(); });
  RunScript();
  EXPECT_EQ(shownAtWait, 1);
  EXPECT_NE(terminal->Text(5).find("Start"), std::string::npos) << terminal->Dump();
}

TEST_F(ProgramTest, SuspendGivesTheScreenBackAndResumeRepaints) {
  app->Repaint();
  const int shown = terminal->ShowCount();
  app->Suspend();
  EXPECT_FALSE(terminal->Started());
  app->Resume();
  EXPECT_TRUE(terminal->Started());
  EXPECT_EQ(terminal->StartCount(), 2);
  // At once, in one frame.
  EXPECT_EQ(terminal->ShowCount(), shown + 1);
  EXPECT_EQ(terminal->Char(0, 0), 0xB0);
}

TEST_F(ProgramTest, ProgramsComeAndGoInOneProcess) {
  for (int i = 0; i < 3; ++i) {
    MakeApp(60 + i, 20);
    EXPECT_EQ(TProgram::application, &*app);
    EXPECT_EQ(TProgram::deskTop->size.x, 60 + i);
    AddWindow(TRect(0, 0, 20, 8));
  }
  app.reset();
  EXPECT_EQ(TProgram::application, nullptr);
  EXPECT_EQ(TProgram::deskTop, nullptr);
  EXPECT_FALSE(terminal->Started());
}

// A window that refuses to let the program end until allowed.
class Unsaved : public TWindow {
 public:
  Unsaved() : TWindow(TRect(0, 0, 20, 8), "Unsaved", 0) {}
  bool Valid(uint16_t command) override { return command != cmQuit || saved; }
  bool saved = false;
};

TEST_F(ProgramTest, QuitWaitsUntilEveryViewAgrees) {
  auto* window = new Unsaved;
  TProgram::deskTop->Insert(window);
  int refusals = 0;
  auto quit = [this] {
    TEvent event = TEvent::Command(cmQuit);
    app->PutEvent(event);
  };
  terminal->WhenIdle(quit);
  terminal->WhenIdle([&] {
    ++refusals;
    window->saved = true;
    quit();
  });
  app->Run();
  EXPECT_EQ(refusals, 1);
}

}  // namespace
}  // namespace tv
