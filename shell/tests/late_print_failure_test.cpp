// A print job handed over that fails later is shown from the application's idle work, with
// no key pressed; while such a job is pending the idle work comes round by itself.
#include <gtest/gtest.h>

#include "shell/printing.h"
#include "shell/tests/shell_test_support.h"
#include "shell/title_clock.h"

namespace qvl::testing {
namespace {

using LatePrintFailureTest = ShellTest;

TEST_F(LatePrintFailureTest, IsShownOnceWithoutAKeyWhileTheProgramWaits) {
  MakeApp();
  // Without a job pending only the title row's clock wakes the idle work: a second away.
  const std::optional<std::chrono::milliseconds> idle = app->ClockView->NextChangeIn();
  ASSERT_GT(*idle, kPrintJobLookInterval);
  EXPECT_EQ(app->IdleTimeout(), idle);

  fake.printer.PrintInBackground("Out of paper.");
  ASSERT_EQ(PrintTextFile(fake.printer, files(), kRootAutoexec).outcome, PrintOutcome::Printed);
  EXPECT_EQ(app->IdleTimeout(), kPrintJobLookInterval);
  fake.printer.FinishPrinting();
  fake.console.Clear();

  int shown = 0;
  WhenIdle([&] { shown += ScreenShows("Printing of C:\\AUTOEXEC.BAT failed. Out of paper."); },
           {tv::kbEnter});
  WhenIdle([&] { shown += ScreenShows("Out of paper."); });
  RunScript();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(fake.console.output(), "\a");
  EXPECT_FALSE(fake.printer.JobsPending());
  EXPECT_EQ(app->IdleTimeout(), idle);
}

}  // namespace
}  // namespace qvl::testing
