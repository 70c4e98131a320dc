// The View Active command: the Current Boot Drive Configuration dialog on the state record
// (or the default one), and the out-of-memory message when the dialog is refused.
#include <gtest/gtest.h>

#include "shell/commands.h"
#include "shell/tests/shell_test_support.h"
#include "tv/dialogs/dialog.h"
#include "tv/views/desktop.h"

namespace qvl::testing {
namespace {

using namespace tv;

// The dialog's row 2, as the static text at dialog column 1 shows it: 58 columns, centred.
std::string CentredIn58(std::string_view caption, std::string_view description) {
  const std::string line = std::string(caption) + std::string(description) + " ";
  const size_t left = (58 - line.size()) / 2;
  return std::string(left, ' ') + line + std::string(58 - left - line.size(), ' ');
}

TDialog* ModalDialog() {
  return dynamic_cast<TDialog*>(TProgram::deskTop->First());
}

struct DescriptionCase {
  std::string active;
  std::string copied;
};

void PrintTo(const DescriptionCase& c, std::ostream* out) {
  *out << "active \"" << c.active << "\", copied \"" << c.copied << "\"";
}

class ViewActiveTest : public ShellTest, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(ViewActiveTest, ShowsBothLinesCentredAndWritesNothing) {
  const DescriptionCase& c = GetParam();
  MakeApp();
  std::vector<std::string> rows;
  TDialog* dialog = nullptr;
  WhenIdle(
      [&] {
        // A record written meanwhile (or none at all) is what the command shows.
        files().Delete(kStateRecordFile);
        if (!c.active.empty()) {
          TConfigState state = DefaultConfigState();
          state.SetActiveDescription(c.active);
          state.SetCopiedDescription(c.copied);
          PutRecord(kStateRecordFile, state);
        }
      },
      {kbAltV});
  WhenIdle(
      [&] {
        dialog = ModalDialog();
        for (int y = 8; y <= 15; ++y) rows.push_back(terminal->RawText(y));
      },
      {kbEnter});
  RunScript();

  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(rows.size(), 8u);
  const std::string active = c.active.empty() ? "Standard Configuration" : c.active;
  const std::string copied = c.active.empty() ? "Standard Configuration" : c.copied;
  EXPECT_NE(rows[0].find("Current Boot Drive Configuration"), std::string::npos) << rows[0];
  EXPECT_EQ(static_cast<uint8_t>(rows[0][10]), 0xC9) << rows[0];  // frame corner at (10,6)
  EXPECT_EQ(static_cast<uint8_t>(rows[7][69]), 0xBC) << rows[7];  // and at (69,13)
  EXPECT_EQ(rows[2].substr(11, 58), CentredIn58("Active: ", active));
  EXPECT_EQ(rows[3].substr(11, 58), CentredIn58("Copied: ", copied));
  EXPECT_NE(rows[5].find("Ok"), std::string::npos);
  EXPECT_EQ(FileExists(files(), kStateRecordFile), !c.active.empty());
  EXPECT_EQ(app->commands, (std::vector<uint16_t>{cmViewActive, cmQuit}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewActiveTest,
    ::testing::Values(DescriptionCase{"", ""},  // no QVLMGR.CFG: the default record
                      DescriptionCase{"Work", "Games"},
                      DescriptionCase{std::string(45, 'D'), std::string(44, 'C') + "E"}));

using ViewActiveMemoryTest = ShellTest;

TEST_F(ViewActiveMemoryTest, RefusedForLackOfMemoryShowsTheMessageInstead) {
  MakeApp();
  app->lowMemory = true;
  std::string screen;
  terminal->PushKey(kbAltV);
  WhenIdle([&] { screen = ScreenText(); }, {kbEnter});
  RunScript();
  EXPECT_NE(screen.find("Not Enough Memory For This Operation."), std::string::npos) << screen;
  EXPECT_NE(screen.find("Error"), std::string::npos);
  EXPECT_EQ(screen.find("Current Boot Drive Configuration"), std::string::npos);
  EXPECT_NE(fake.console.output().find('\a'), std::string::npos);
}

}  // namespace
}  // namespace qvl::testing
