// The host's signals: an end keeps the unsaved texts, closes whatever runs and lets the normal
// shut-down follow, with the exit status a shell gives a program that signal ended; a hang-up
// also stops writes to the terminal from waiting; a stop gives the terminal back until the
// process is continued, and a continue takes it anew.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "shell/editor_windows.h"
#include "shell/program_entry.h"
#include "shell/tests/shell_test_support.h"
#include "tv/dialogs/dialog.h"
#include "tv/editor/editor.h"
#include "tv/menus/menu_view.h"
#include "tv/views/desktop.h"

namespace qvl::testing {
namespace {

using namespace tv;
using platform::SignalRequest;

constexpr std::string_view kKeptConfig = "C:\\QVLMGR\\DEFAULT.$C";

void Wake(MemoryTerminal& screen) {
  TerminalInput wake;
  wake.kind = TerminalInput::Kind::Wake;
  screen.PushInput(wake);
}

class SignalEndTest : public ShellTest {
 protected:
  void TearDown() override {
    ShellTest::TearDown();
    ReleaseEditorBuffers();
    EditorDialog = DefEditorDialog;
  }
  // The signal arrives and wakes the wait.
  void Signal(SignalRequest request) {
    signals.Raise(request);
    Wake(*terminal);
  }
  // DEFAULT.C open with a change, which quitting would ask about.
  TEditWindow* EditDefaultConfig() {
    TEditWindow* window = OpenEditorWindow("DEFAULT.C", true);
    if (window != nullptr) window->editor->InsertText("BREAK=ON\r\n", false);
    return window;
  }
};

// The configuration is protected: the shut-down makes its files read-only again, and so
// shows that it ran. The restart asked for before the signal is not made.
TEST_F(SignalEndTest, TerminateKeepsTheTextThenShutsDownNormallyWithTheSignalsStatus) {
  TConfigList list;
  ASSERT_TRUE(list.Insert(
      std::make_unique<TConfigEntry>("Standard Configuration", "DEFAULT", 1, 1, "", "", "")));
  PutRecord(kConfigListFile, list);
  const std::string config = files().Contents(kDefaultConfig).value();
  MemoryTerminal screen(80, 25);
  screen.WhenIdle([&] { screen.PushKey(kbEsc); });  // the start-up selection
  screen.WhenIdle([&] {
    ASSERT_NE(EditDefaultConfig(), nullptr);
    fake.machine.RequestRestart(platform::kWarmResetFlag);
    signals.Raise(SignalRequest::Terminate);
    Wake(screen);
  });

  EXPECT_EQ(RunQvlmgr(fake.services(), screen, signals), 128 + SIGTERM);

  EXPECT_EQ(files().Contents(kKeptConfig), "BREAK=ON\r\n" + config);
  EXPECT_EQ(files().Contents(kDefaultConfig), config);
  EXPECT_EQ(Attribute(kDefaultConfig), platform::kAttrReadOnly);
  EXPECT_EQ(Attribute(kDefaultAutoexec), platform::kAttrReadOnly);
  EXPECT_FALSE(screen.Started());
  const std::string& console = fake.console.output();
  EXPECT_EQ(console.substr(console.size() - 12), "<color 7,0>\n") << console;
  EXPECT_TRUE(fake.machine.restarts().empty());
}

TEST_F(SignalEndTest, EveryEndSignalEndsTheProgramAndAHangUpLeavesTheTerminalAsGone) {
  for (const SignalRequest request : {SignalRequest::HangUp, SignalRequest::Terminate,
                                      SignalRequest::Interrupt, SignalRequest::Quit}) {
    SCOPED_TRACE(static_cast<int>(request));
    const int stopsBefore = signals.stopsWaitingForTerminal;
    MakeApp();
    WhenIdle([&] { Signal(request); });
    app->Run();
    EXPECT_EQ(app->EndedBy(), request);
    EXPECT_EQ(signals.stopsWaitingForTerminal - stopsBefore,
              request == SignalRequest::HangUp ? 1 : 0);
    EXPECT_EQ(terminal->Disconnected(), request == SignalRequest::HangUp);
    Finish();
  }
}

struct Running {
  const char* what;
  std::function<void(MemoryTerminal&, TProgram&)> start;
  std::function<bool(TEditWindow&)> runs;
};

// Each waits in a loop of its own when the signal comes; the program still ends at once,
// asking nothing about the changed text, which is kept.
TEST_F(SignalEndTest, WhateverRunsWhenTheSignalComesIsClosed) {
  const Running cases[] = {
      {"a dialog", [](MemoryTerminal& screen, TProgram&) { screen.PushKey(kbF7); },
       [](TEditWindow&) { return dynamic_cast<TDialog*>(TProgram::application->TopView()); }},
      {"a menu box",
       [](MemoryTerminal& screen, TProgram&) {
         screen.PushKey(kbF10);
         screen.PushKey(kbDown);
       },
       [](TEditWindow&) { return dynamic_cast<TMenuView*>(TProgram::application->TopView()); }},
      {"a window dragged with the mouse held",
       [](MemoryTerminal& screen, TProgram&) { screen.PushMouse(10, 2, mbLeftButton); },
       [](TEditWindow& window) { return window.GetState(sfDragging); }},
      {"a window moved by keys",
       [](MemoryTerminal& screen, TProgram& program) {
         screen.WhenIdle([&program] {
           TEvent move = TEvent::Command(cmResize);
           program.PutEvent(move);
         });
       },
       [](TEditWindow& window) { return window.GetState(sfDragging); }},
  };
  for (const Running& running : cases) {
    SCOPED_TRACE(running.what);
    MakeApp();
    TEditWindow* window = EditDefaultConfig();
    ASSERT_NE(window, nullptr);
    running.start(*terminal, *app);
    bool wasRunning = false;
    WhenIdle([&] {
      wasRunning = running.runs(*window);
      Signal(SignalRequest::Terminate);
    });
    app->Run();
    EXPECT_TRUE(wasRunning);
    EXPECT_EQ(app->EndedBy(), SignalRequest::Terminate);
    EXPECT_TRUE(files().FileExists(kKeptConfig));
    Finish();
    files().Delete(kKeptConfig);
  }
}

// Closed with Cancel, the start-up selection still writes the list, as it always does.
TEST_F(SignalEndTest, DuringTheStartUpSelectionTheProgramEndsAfterIt) {
  NewApp();
  WhenIdle([&] { Signal(SignalRequest::Terminate); });
  app->Init();
  app->Run();
  EXPECT_EQ(app->EndedBy(), SignalRequest::Terminate);
  EXPECT_TRUE(files().FileExists(kConfigListFile));
}

// The user let the change go when quitting; a signal while the shut-down shows a message (a
// damaged list) does not bring it back.
TEST_F(SignalEndTest, DuringTheShutDownNothingTheUserLetGoIsKept) {
  MakeApp();
  ASSERT_NE(EditDefaultConfig(), nullptr);
  WhenIdle([this] { terminal->PushKey(kbAltX); });
  WhenIdle([] {}, {'n'});  // "... has been modified. Save?"
  app->Run();
  files().PutFile(kConfigListFile, "damaged");
  WhenIdle([this] { Signal(SignalRequest::Terminate); });
  app->Done();
  EXPECT_EQ(app->EndedBy(), SignalRequest::Terminate);
  EXPECT_FALSE(files().FileExists(kKeptConfig));
}

TEST_F(SignalEndTest, AStopGivesTheTerminalBackUntilContinuedAndAContinueTakesItAnew) {
  MakeApp();
  bool startedWhileStopped = true;
  signals.whileStopped = [&] { startedWhileStopped = terminal->Started(); };
  const int starts = terminal->StartCount();
  int shown = 0;
  WhenIdle([&] { Signal(SignalRequest::Stop); });
  WhenIdle([&] {
    EXPECT_TRUE(terminal->Started());
    EXPECT_EQ(terminal->StartCount(), starts + 1);
    shown = terminal->ShowCount();
    Signal(SignalRequest::Continue);
  });
  WhenIdle([&] {
    EXPECT_EQ(terminal->StartCount(), starts + 2);
    EXPECT_GT(terminal->ShowCount(), shown);
  });
  RunScript();
  EXPECT_EQ(signals.processStops, 1);
  EXPECT_FALSE(startedWhileStopped);
  EXPECT_FALSE(app->EndedBy().has_value());
}

}  // namespace
}  // namespace qvl::testing
