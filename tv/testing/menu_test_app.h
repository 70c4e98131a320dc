// A program for the menu and status line tests: a menu-less bar on row 0 (like a title
// bar), a small menu tree on row 1 and a status line on the bottom row, on the memory
// terminal. It records the commands that reach the program.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/fake_clock.h"
#include "tv/menus/menu_bar.h"
#include "tv/menus/status_line.h"
#include "tv/terminal/memory_terminal.h"
#include "tv/testing/test_program.h"

namespace tv::testing {

inline constexpr uint16_t cmSelect = 101;
inline constexpr uint16_t cmViewActive = 103;
inline constexpr uint16_t cmAutoexec = 104;
inline constexpr uint16_t cmConfigSys = 105;
inline constexpr uint16_t cmShowClipboard = 190;
inline constexpr uint16_t cmAbout = 150;

// Bar row 1: " Configuration " from column 1, " Edit " from 16, " Help " from 22.
inline TMenu TestMenuTree() {
  return TMenu{
      TSubMenu("C~o~nfiguration", kbNoKey, 2,
               {TMenuItem("~S~elect", cmSelect, kbAltF1, 3, "Alt-F1"),
                TMenuItem("~V~iew Active", cmViewActive, kbAltV, 10, "Alt-V"),
                TSubMenu("~R~oot Config", kbNoKey, 11,
                         {TMenuItem("~A~utoexec.Bat", cmAutoexec, kbAltA, 12, "Alt-A"),
                          TMenuItem("~C~onfig.Sys", cmConfigSys, kbAltC, 13, "Alt-C")}),
                TMenuLine(), TMenuItem("E~x~it", cmQuit, kbAltX, 16, "Alt-X")}),
      TSubMenu("~E~dit", kbNoKey, 1,
               {TMenuItem("~S~ave", cmSave, kbF2, 1, "F2"), TMenuLine(),
                TMenuItem("Cu~t~", cmCut, kbShiftDel, 1, "Shift-Del"),
                TMenuItem("~S~how clipboard", cmShowClipboard, kbShiftF2, 1, "Shift-F2")}),
      TSubMenu("~H~elp", kbNoKey, 45, {TMenuItem("~A~bout", cmAbout, kbAltF2, 52, "Alt-F2")}),
  };
}

// Items of the status line, " F1 Help " from column 0, " F10 Menu " from 9, " Alt-X Exit "
// from 19, and the hidden Ctrl+F5.
inline std::vector<TStatusDef> TestStatusDefs() {
  return {TStatusDef(
      0, 0xFFFF,
      {TStatusItem("~F1~ Help", kbF1, cmHelp), TStatusItem("~F10~ Menu", kbF10, cmMenu),
       TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit), TStatusItem("", kbCtrlF5, cmResize)})};
}

class MenuTestApp : public TestApp {
 public:
  MenuTestApp(MemoryTerminal& terminal, platform::FakeClock& clock,
              std::vector<TStatusDef> statusDefs)
      : TestApp(terminal, clock), statusDefs_(std::move(statusDefs)) {}

  TView* InitMenuBar(TRect r) override {
    Insert(new TMenuBar(r, nullptr));
    r.a.y = 1;
    r.b.y = 2;
    return new TMenuBar(r, TestMenuTree());
  }
  TView* InitStatusLine(TRect r) override {
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, std::move(statusDefs_));
  }
  // Records the commands no view took (cmMenu is taken by the menu bar, cmQuit by the
  // program).
  void HandleEvent(TEvent& event) override {
    TestApp::HandleEvent(event);
    if (event.what == evCommand) commands.push_back(event.message.command);
  }

  std::vector<uint16_t> commands;

 private:
  std::vector<TStatusDef> statusDefs_;
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeApp(); }
  void TearDown() override { app.reset(); }

  void MakeApp(int width = 80, int height = 25,
               std::vector<TStatusDef> statusDefs = TestStatusDefs()) {
    app.reset();
    terminal.emplace(width, height);
    app.emplace(*terminal, clock, std::move(statusDefs));
    app->Init();
  }
  TMenuBar* Bar() const { return static_cast<TMenuBar*>(TProgram::menuBar); }
  TStatusLine* Status() const { return static_cast<TStatusLine*>(TProgram::statusLine); }
  // Handles the queued input and the idle actions, then quits.
  void RunScript() {
    app->QuitWhenIdle(*terminal);
    app->Run();
  }
  // Runs the script; `look` sees the screen once the queued input has been handled.
  template <typename Look>
  void RunAndLook(Look look) {
    terminal->WhenIdle([this, look] {
      look();
      terminal->PushKey(kbEsc);
      terminal->PushKey(kbEsc);
      terminal->PushKey(kbEsc);
    });
    RunScript();
  }
  const std::vector<uint16_t>& Commands() const { return app->commands; }

  platform::FakeClock clock;
  std::optional<MemoryTerminal> terminal;
  std::optional<MenuTestApp> app;
};

}  // namespace tv::testing
