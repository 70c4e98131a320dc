/*
 * Runs RestartMachine against a fake machine and a terminal in memory, and checks the order of its
 * steps: cache program, wait, key prompt, restart request. The call blocks while its box is open,
 * so each test queues idle actions beforehand; they run in the order queued and press the keys.
 * The request is only recorded at first, and the machine restarts later through
 * RestartIfRequested, after the application is gone. Values noted while the box is up show what
 * had already happened by then.
 */
#include "config/restart.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/record_file.h"
#include "core/record_types.h"
#include "core/setup_record.h"
#include "platform/fake_services.h"
#include "tv/app/application.h"
#include "tv/dialogs/dialog.h"
#include "tv/menus/status_line.h"
#include "tv/terminal/memory_terminal.h"
#include "tv/views/commands.h"

namespace qvl {
namespace {

using std::chrono::milliseconds;

constexpr std::string_view kRebootBoxText = "Press Any Key To Reboot.";
constexpr std::string_view kCacheProgram = "C:\\DOS\\SMARTDRV.EXE";
// The same program as the fake drive map names it on the host; runs are recorded under this form,
// not the DOS path.
constexpr std::string_view kCacheHostPath = "/C/DOS/SMARTDRV.EXE";

TConfigEntry Entry(std::string_view cachePath, std::string_view cacheFlush) {
  return TConfigEntry("Standard Configuration", "DEFAULT", 0, TConfigEntry::kBootDrive1, "",
                      cachePath, cacheFlush);
}

// A dialog standing in for the list dialog: "b" restarts from inside it, as "Re~b~oot" does.
class RebootDialog : public tv::TDialog {
 public:
  RebootDialog(platform::Services& services, const TConfigEntry& entry)
      : tv::TDialog(tv::TRect(8, 2, 72, 19), "Available Configurations"),
        services_(services),
        entry_(entry) {}

  void HandleEvent(tv::TEvent& event) override {
    // The base class goes first, so keys it handles itself are already cleared, and only a key
    // press still left over is compared with 'b'.
    tv::TDialog::HandleEvent(event);
    if (event.what == tv::evKeyDown && event.keyDown.charCode == 'b') {
      RestartMachine(services_, entry_);
      // Marks the key as used, so no other view acts on it after the restart request.
      ClearEvent(event);
    }
  }

 private:
  platform::Services& services_;
  // Held by reference: the entry must stay alive until the dialog has closed.
  const TConfigEntry& entry_;
};

// The program's status line keys, which turn into commands before any view sees them.
class StatusLineApp : public tv::TApplication {
 public:
  using tv::TApplication::TApplication;
  tv::TView* InitStatusLine(tv::TRect r) override {
    // Keeps only the bottom row of the area: on a screen of 25 rows the line covers row 24,
    // counted from zero.
    r.a.y = r.b.y - 1;
    return new tv::TStatusLine(
        r, {tv::TStatusDef(0, 0xFFFF,
                           {tv::TStatusItem("~F1~ Help", tv::kbF1, tv::cmHelp),
                            tv::TStatusItem("~F10~ Menu", tv::kbF10, tv::cmMenu),
                            tv::TStatusItem("~Alt-F3~ Close", tv::kbAltF3, tv::cmClose),
                            tv::TStatusItem("~Alt-X~ Exit", tv::kbAltX, tv::cmQuit),
                            tv::TStatusItem("", tv::kbCtrlF5, tv::cmResize)})});
  }
};

class RestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RegisterRecordTypes());
    fake.files.PutFile(kCacheProgram, "MZ");
    fake.files.PutDirectory("C:\\QVLMGR");
    // The setup record is written under a bare name, so this directory decides where it goes. It
    // is also the working directory expected for the cache program.
    ASSERT_EQ(fake.files.ChangeDirectory("C:\\QVLMGR"), platform::DosError::None);
    app.emplace(terminal, fake.clock);
    // Init follows construction, when the object is already a complete StatusLineApp and a virtual
    // call reaches the InitStatusLine above.
    app->Init();
  }

  void PutSetup(uint16_t rebootMode) {
    TSetupRecord setup = DefaultSetupRecord();
    setup.SetRebootMode(rebootMode);
    ASSERT_EQ(WriteRecordFile(fake.files, "QVLMGR.STP", setup), platform::DosError::None);
  }

  bool ScreenShows(std::string_view text) const {
    return terminal.Dump().find(text) != std::string::npos;
  }

  // Closes the reboot box with Enter once it is on the screen, noting that it was.
  void CloseRebootBoxWhenShown() {
    // Enter is pushed whether or not the text was found. If another box is up, boxShown becomes
    // false and the test fails with a message where it would otherwise wait.
    terminal.WhenIdle([this] {
      boxShown = ScreenShows(kRebootBoxText) && terminal.Started();
      waitsBeforeBox = fake.machine.waits().size();
      runsBeforeBox = fake.machine.runs().size();
      restartRequestedBeforeBox = fake.machine.RequestedRestart().has_value();
      terminal.PushKey(tv::kbEnter);
    });
  }

  platform::FakeServices fake;
  platform::Services services = fake.services();
  tv::MemoryTerminal terminal{80, 25};
  // Optional so that a test can destroy the application before the fixture ends. It is declared
  // after the terminal and the fakes it uses, so it is also destroyed before them.
  std::optional<StatusLineApp> app;
  bool boxShown = false;
  size_t waitsBeforeBox = 0;
  size_t runsBeforeBox = 0;
  // Starts as true, so a test expecting false fails if the idle action never ran.
  bool restartRequestedBeforeBox = true;
};

TEST_F(RestartTest, TheSetupRecordChoosesAWarmOrColdRestart) {
  struct Case {
    std::optional<uint16_t> rebootMode;  // none: no QVLMGR.STP
    uint16_t resetFlag;
  };
  // Mode 0 gives the warm flag 0x1234, and modes 1 and 2 both give the cold flag 0. Without a
  // setup record the result is the same as for mode 0.
  const Case cases[] = {
      {0, 0x1234},
      {1, 0x0000},
      {2, 0x0000},
      {std::nullopt, 0x1234},
  };
  for (const Case& c : cases) {
    // Removes the record of the case before, which the last case needs in order to have none.
    fake.files.Delete("QVLMGR.STP");
    if (c.rebootMode) PutSetup(*c.rebootMode);
    CloseRebootBoxWhenShown();
    RestartMachine(services, Entry("", ""));
    EXPECT_EQ(fake.machine.RequestedRestart(), c.resetFlag)
        << "RebootMode " << c.rebootMode.value_or(-1);
  }
  // The restart itself waits for the program's end.
  EXPECT_TRUE(fake.machine.restarts().empty());
}

TEST_F(RestartTest, RunsTheCacheProgramWithItsWordsAndTheScreenGivenBack) {
  std::optional<bool> startedDuringRun;
  fake.machine.OnRun(
      [&](const platform::FakeMachine::ProgramRun&) { startedDuringRun = terminal.Started(); });
  const int startsBefore = terminal.StartCount();
  CloseRebootBoxWhenShown();

  // Blanks and tabs both separate the words, and those at the ends add no empty ones: the text
  // yields exactly "/C" and "/X".
  RestartMachine(services, Entry(kCacheProgram, "  /C \t/X  "));

  ASSERT_EQ(fake.machine.runs().size(), 1u);
  const platform::FakeMachine::ProgramRun& run = fake.machine.runs()[0];
  EXPECT_EQ(run.hostPath, kCacheHostPath);
  EXPECT_EQ(run.arguments, (std::vector<std::string>{"/C", "/X"}));
  EXPECT_EQ(run.workingDirectory, "/C/QVLMGR");
  EXPECT_EQ(startedDuringRun, false);
  // One more start than before, together with the stopped terminal seen during the run, shows that
  // the screen was given up once and taken back once.
  EXPECT_EQ(terminal.StartCount(), startsBefore + 1);
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(runsBeforeBox, 1u);
}

TEST_F(RestartTest, WaitsFourSecondsThenAsksForAKeyBeforeTheRestartIsRequested) {
  PutSetup(1);
  CloseRebootBoxWhenShown();

  RestartMachine(services, Entry(kCacheProgram, "/C"));

  EXPECT_TRUE(boxShown);
  // Counted while the box was up, so the wait came before the question and not after the key.
  EXPECT_EQ(waitsBeforeBox, 1u);
  EXPECT_EQ(fake.machine.waits(), std::vector<milliseconds>{milliseconds(4000)});
  EXPECT_FALSE(restartRequestedBeforeBox);
  EXPECT_EQ(fake.machine.RequestedRestart(), platform::kColdResetFlag);
  EXPECT_GE(fake.files.syncCount(), 1);
  EXPECT_EQ(terminal.PendingActions(), 0u);
}

// Any key closes the box, also the ones the status line would take (F1 help, Alt-X, F10),
// and the program's commands come back afterwards.
TEST_F(RestartTest, AnyKeyClosesTheRebootBox) {
  struct Case {
    tv::KeyCode key;
    bool shown = false;
    bool stillShown = false;
    bool returned = false;
  };
  // The list mixes ordinary keys with keys bound in the status line. The bound ones would arrive
  // as commands, not as key presses, unless the box prevents that.
  Case cases[] = {{0x1071 /* q */}, {tv::kbSpace}, {tv::kbEsc},    {tv::kbEnter}, {tv::kbF1},
                  {tv::kbAltX},     {tv::kbF10},   {tv::kbCtrlF5}, {tv::kbDel},   {tv::kbAltF3}};
  for (Case& c : cases) {
    terminal.WhenIdle([&] {
      c.shown = ScreenShows(kRebootBoxText);
      terminal.PushKey(c.key);
    });
    // Closes a box the key left open, so that a failure does not hang; once the box has
    // closed it does nothing.
    terminal.WhenIdle([&] {
      // When the key did close the box, this action is still queued and runs during the next case.
      // It then finds the flag of its own case set and leaves the new box alone.
      if (c.returned) return;
      c.stillShown = ScreenShows(kRebootBoxText);
      if (c.stillShown) terminal.PushKey(tv::kbEnter);
    });
    RestartMachine(services, Entry("", ""));
    c.returned = true;
    EXPECT_TRUE(c.shown) << std::hex << c.key;
    EXPECT_FALSE(c.stillShown) << std::hex << c.key;
    EXPECT_TRUE(tv::TView::CommandEnabled(tv::cmQuit)) << std::hex << c.key;
    EXPECT_TRUE(tv::TView::CommandEnabled(tv::cmHelp)) << std::hex << c.key;
  }
}

TEST_F(RestartTest, WithoutAUsableCacheProgramTheRestartStillFollows) {
  struct Case {
    std::string name;
    std::string cachePath;
    std::optional<platform::DosError> runError;
    size_t runs;
  };
  // The first three cases never reach the machine, so no run is recorded. In the last one the
  // program exists but fails to start, and the attempt itself counts as one run.
  const Case cases[] = {
      {"no program", "", std::nullopt, 0},
      {"missing file", "C:\\DOS\\NOCACHE.EXE", std::nullopt, 0},
      {"unmapped drive", "Q:\\CACHE.EXE", std::nullopt, 0},
      {"cannot start", std::string(kCacheProgram), platform::DosError::AccessDenied, 1},
  };
  for (const Case& c : cases) {
    // New fakes for each case keep the run and wait counts from adding up. They hold no setup
    // record, hence the warm restart expected below.
    platform::FakeServices local;
    platform::Services localServices = local.services();
    local.files.PutFile(kCacheProgram, "MZ");
    if (c.runError) local.machine.SetRunResult(std::string(kCacheHostPath), *c.runError);
    CloseRebootBoxWhenShown();

    RestartMachine(localServices, Entry(c.cachePath, "/C"));

    EXPECT_EQ(local.machine.runs().size(), c.runs) << c.name;
    // The wait takes place even when no cache program ran.
    EXPECT_EQ(local.machine.waits().size(), 1u) << c.name;
    EXPECT_TRUE(boxShown) << c.name;
    EXPECT_EQ(local.machine.RequestedRestart(), platform::kWarmResetFlag) << c.name;
    EXPECT_TRUE(terminal.Started()) << c.name;
  }
}

TEST_F(RestartTest, WithoutAConfigurationNoCacheProgramRuns) {
  CloseRebootBoxWhenShown();
  RestartMachine(services);
  EXPECT_TRUE(fake.machine.runs().empty());
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(fake.machine.RequestedRestart(), platform::kWarmResetFlag);
}

// The program's end as the main program has it: the event loop ends, the application is
// destroyed (the screen goes back to the text console), then the machine restarts.
class RestartProgramTest : public RestartTest {
 protected:
  void FinishAndRestart() {
    // Destroying the application gives the screen back. It has to come before RestartIfRequested,
    // or the handler would find the terminal still started.
    app.reset();
    fake.machine.OnRestart([&](uint16_t) { startedAtRestart = terminal.Started(); });
    fake.machine.RestartIfRequested();
  }

  std::optional<bool> startedAtRestart;
};

TEST_F(RestartProgramTest, ARebootInADialogOfTheEventLoopEndsTheLoop) {
  PutSetup(1);
  const TConfigEntry entry = Entry(kCacheProgram, "/C");
  uint16_t dialogResult = 0;
  // The three queued actions nest: the first opens the dialog from the event loop, the second
  // types into that dialog, and the third answers the reboot box that the key opened.
  terminal.WhenIdle([&] { dialogResult = app->ExecuteDialog(new RebootDialog(services, entry)); });
  terminal.WhenIdle([&] { terminal.PushText("b"); });
  CloseRebootBoxWhenShown();

  app->Run();

  // The dialog ends with the quit command and not with a result of its own, and the same command
  // ends the loop around it.
  EXPECT_EQ(dialogResult, tv::cmQuit);
  EXPECT_TRUE(boxShown);
  FinishAndRestart();
  EXPECT_EQ(startedAtRestart, false);
  EXPECT_EQ(fake.machine.restarts(), std::vector<uint16_t>{platform::kColdResetFlag});
}

TEST_F(RestartProgramTest, ARebootBeforeTheEventLoopEndsItAtOnce) {
  // The start-up selection runs its dialog before the event loop starts.
  const TConfigEntry entry = Entry("", "");
  terminal.WhenIdle([&] { terminal.PushText("b"); });
  CloseRebootBoxWhenShown();
  EXPECT_EQ(app->ExecuteDialog(new RebootDialog(services, entry)), tv::cmQuit);

  // No keys are queued any more, so Run returns only because the quit request made before it
  // started is still in force.
  app->Run();

  FinishAndRestart();
  EXPECT_EQ(startedAtRestart, false);
  EXPECT_EQ(fake.machine.restarts(), std::vector<uint16_t>{platform::kWarmResetFlag});
}

}  // namespace
}  // namespace qvl
