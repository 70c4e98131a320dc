// A program on the memory terminal and a fake clock for the framework's tests, with hooks
// for idle calls, low memory and the out-of-memory message.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>

#include "platform/fake_clock.h"
#include "tv/app/application.h"
#include "tv/terminal/memory_terminal.h"
#include "tv/terminal/terminal.h"
#include "tv/views/desktop.h"
#include "tv/views/window.h"

namespace tv {

// Readable points and rectangles in failure messages.
inline void PrintTo(const TPoint& p, std::ostream* out) {
  *out << "(" << p.x << "," << p.y << ")";
}
inline void PrintTo(const TRect& r, std::ostream* out) {
  *out << "(" << r.a.x << "," << r.a.y << ")-(" << r.b.x << "," << r.b.y << ")";
}

}  // namespace tv

namespace tv::testing {

class TestApp : public TApplication {
 public:
  TestApp(MemoryTerminal& terminal, platform::FakeClock& clock) : TApplication(terminal, clock) {}

  void Idle() override {
    ++idleCalls;
    TApplication::Idle();
  }
  std::optional<std::chrono::milliseconds> IdleTimeout() override { return idleTimeout; }
  bool LowMemory() override { return lowMemory; }
  void OutOfMemory() override { ++outOfMemoryCalls; }

  // Ends Run() once the queued input has been handled.
  void QuitWhenIdle(MemoryTerminal& terminal) {
    terminal.WhenIdle([this] {
      TEvent quit = TEvent::Command(cmQuit);
      PutEvent(quit);
    });
  }

  int idleCalls = 0;
  int outOfMemoryCalls = 0;
  bool lowMemory = false;
  std::optional<std::chrono::milliseconds> idleTimeout;
};

// A fresh program per test: 80 x 25 unless the test says otherwise.
class ProgramTest : public ::testing::Test {
 protected:
  void MakeApp(int width = 80, int height = 25) {
    app.reset();
    terminal.emplace(width, height);
    app.emplace(*terminal, clock);
    app->Init();
  }
  void SetUp() override { MakeApp(); }
  void TearDown() override { app.reset(); }

  // A window on the desktop (desktop coordinates).
  TWindow* AddWindow(const TRect& bounds, std::string_view title = "W", short number = 0) {
    auto* window = new TWindow(bounds, title, number);
    TProgram::deskTop->Insert(window);
    return window;
  }
  // Repaints what was marked, then checks it cell by cell against a full repaint.
  void ExpectSameAsFullRepaint() {
    app->Repaint();
    const ScreenImage partial = app->Screen();
    app->Repaint(/*force=*/true);
    for (int y = 0; y < partial.height; ++y) {
      for (int x = 0; x < partial.width; ++x) {
        ASSERT_EQ(partial.At(x, y), app->Screen().At(x, y)) << "at " << x << "," << y;
      }
    }
  }
  // Handles the queued input, then returns.
  void RunScript() {
    app->QuitWhenIdle(*terminal);
    app->Run();
  }

  platform::FakeClock clock;
  std::optional<MemoryTerminal> terminal;
  std::optional<TestApp> app;
};

}  // namespace tv::testing
