// A program on the memory terminal and fake services for the tests of the configuration
// dialogs: the dialogs run modally on the desktop, and a test looks at the screen and types
// its next keys each time the program waits with nothing queued. Password hashing runs at
// the cheapest limits.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "config/tests/fast_password_hash.h"
#include "platform/fake_services.h"
#include "tv/terminal/memory_terminal.h"
#include "tv/testing/test_program.h"
#include "tv/views/desktop.h"

namespace qvl::testing {

class ConfigDialogTest : public FastPasswordHashTest {
 protected:
  void SetUp() override {
    FastPasswordHashTest::SetUp();
    terminal.emplace(80, 25);
    app.emplace(*terminal, fake.clock);
    app->Init();
  }
  void TearDown() override {
    app.reset();
    FastPasswordHashTest::TearDown();
  }

  // Once the program waits with nothing queued: `look` at the screen, then type `keys`
  // (see MemoryTerminal::PushText).
  void WhenIdle(std::function<void()> look, std::string keys) {
    terminal->WhenIdle([this, look = std::move(look), keys = std::move(keys)] {
      look();
      terminal->PushText(keys);
    });
  }
  void ThenType(std::string keys) {
    WhenIdle([] {}, std::move(keys));
  }

  // Screen position of a point of a dialog placed at `dialogX`, `dialogY` on the desktop.
  static int X(int dialogX, int x) { return tv::TProgram::deskTop->origin.x + dialogX + x; }
  static int Y(int dialogY, int y) { return tv::TProgram::deskTop->origin.y + dialogY + y; }

  // The whole screen as code page 437 text, one row a line.
  std::string ScreenText() const {
    std::string text;
    for (int y = 0; y < terminal->Height(); ++y) text += terminal->RawText(y) + "\n";
    return text;
  }
  bool ScreenShows(std::string_view text) const {
    return ScreenText().find(text) != std::string::npos;
  }
  // `width` characters of screen row y from column x.
  std::string ScreenAt(int x, int y, int width) const {
    return terminal->RawText(y).substr(static_cast<size_t>(x), static_cast<size_t>(width));
  }
  // The help context of the modal view in front of the desktop.
  uint16_t FrontHelpContext() const {
    tv::TView* front = tv::TProgram::deskTop->Current();
    return front != nullptr ? front->helpCtx : 0;
  }
  int Bells() const {
    int bells = 0;
    for (const char c : fake.console.output()) bells += c == '\a';
    return bells;
  }

  platform::FakeServices fake;
  platform::Services services = fake.services();
  std::optional<tv::MemoryTerminal> terminal;
  std::optional<tv::testing::TestApp> app;
};

}  // namespace qvl::testing
