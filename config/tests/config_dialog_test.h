// A fixture for the configuration manager's dialogs: a framework application on the memory
// terminal and fake services, drive C: with the program's directory C:\QVLMGR as the
// current one, the record types registered, fast password hashing, and ways to look at the
// screen while a modal dialog waits and to write and read record files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/tests/fast_password_hash.h"
#include "core/file_helpers.h"
#include "core/record_file.h"
#include "core/record_types.h"
#include "platform/fake_services.h"
#include "tv/application.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/framework_types.h"
#include "tv/keys.h"
#include "tv/memory_terminal.h"

namespace qvl::testing {

inline constexpr std::string_view kProgramDirectory = "C:\\QVLMGR";

class ConfigDialogTest : public FastPasswordHashTest {
 protected:
  void SetUp() override {
    FastPasswordHashTest::SetUp();
    ASSERT_TRUE(tv::RegisterFrameworkTypes());
    ASSERT_TRUE(RegisterRecordTypes());
    ASSERT_TRUE(RegisterConfigList());
    tv::TView::ResetCommands();
    files().PutDirectory(kProgramDirectory);
    ASSERT_EQ(files().ChangeDirectory(kProgramDirectory), platform::DosError::None);
    app.emplace(terminal, fake.clock);
    app->Init();
  }
  void TearDown() override {
    app.reset();
    tv::TView::ResetCommands();
    FastPasswordHashTest::TearDown();
  }

  platform::FakeFileSystem& files() { return fake.files; }

  // Once the program waits with nothing queued: `look` at the screen, then the keys.
  void WhenIdle(std::function<void()> look, std::vector<tv::KeyCode> keys = {}) {
    terminal.WhenIdle([this, look = std::move(look), keys = std::move(keys)] {
      look();
      for (tv::KeyCode key : keys) terminal.PushKey(key);
    });
  }
  // Keys, or typed text, once the program waits with nothing queued.
  void KeysWhenIdle(std::vector<tv::KeyCode> keys) {
    WhenIdle([] {}, std::move(keys));
  }
  void TextWhenIdle(std::string text) {
    terminal.WhenIdle([this, text = std::move(text)] { terminal.PushText(text); });
  }
  // The frontmost view on the desktop: the modal dialog that waits.
  static tv::TDialog* TopDialog() {
    return dynamic_cast<tv::TDialog*>(tv::TProgram::deskTop->First());
  }
  std::string ScreenText() const {
    std::string text;
    for (int y = 0; y < terminal.Height(); ++y) text += terminal.RawText(y) + "\n";
    return text;
  }
  bool ScreenShows(std::string_view text) const {
    return ScreenText().find(text) != std::string::npos;
  }
  int Bells() const {
    const std::string& output = fake.console.output();
    return static_cast<int>(std::count(output.begin(), output.end(), '\a'));
  }

  template <class T>
  void PutRecord(std::string_view name, const T& record) {
    ASSERT_EQ(WriteRecordFile(files(), name, record), platform::DosError::None);
  }
  template <class T>
  std::unique_ptr<T> ReadRecord(std::string_view name) {
    return ReadRecordFileOf<T>(files(), name).record;
  }
  uint16_t Attribute(std::string_view name) { return GetAttribute(files(), name); }

  platform::FakeServices fake;
  platform::Services services = fake.services();
  tv::MemoryTerminal terminal;
  std::optional<tv::TApplication> app;
};

}  // namespace qvl::testing
