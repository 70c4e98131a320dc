// The program's help: where the help file is looked for; F1 anywhere opening the help window
// at the focused view's context (the bare desktop, a menu item, a dialog); F1 never opening a
// second help window; Help > Contents and Index; and a help file that is missing, damaged or
// cut short, which is told and never shown.
#include <gtest/gtest.h>

#include <string>

#include "shell/commands.h"
#include "shell/program_help.h"
#include "shell/tests/shell_test_support.h"
#include "tv/help/help_file_codec.h"
#include "tv/help/help_window.h"
#include "tv/objects/buf_stream.h"

namespace qvl::testing {
namespace {

using namespace tv;

constexpr std::string_view kProgramHelp = "C:\\QVLMGR\\QVLHELP.HLP";

// One topic for each context the tests open help at, titled by what it is for.
HelpBook TestBook() {
  HelpBook book;
  const std::pair<uint16_t, const char*> topics[] = {
      {3, "Select topic"}, {31, "Setup topic"}, {46, "Contents topic"}, {51, "Index topic"}};
  for (auto [context, title] : topics) {
    book.contexts[context] = static_cast<uint16_t>(book.topics.size());
    book.topics.push_back({title, {HelpBlock{HelpBlockKind::Paragraph, 1, 0, "Text.", {}}}});
  }
  // Contents leads to the Index from below the first screenful of a small screen.
  book.topics[book.contexts[46]].blocks.push_back(
      HelpBlock{HelpBlockKind::Paragraph, 12, 0, "Index.", {HelpCrossRef{0, 5, 51}}});
  return book;
}

class HelpCommandTest : public ShellTest {
 protected:
  std::string HelpFileBytes() {
    PutHelpFile("C:\\BYTES.HLP");
    return *files().Contents("C:\\BYTES.HLP");
  }
  void PutHelpFile(std::string_view name) {
    TBufStream stream(files(), name, stCreate, 512);
    ASSERT_TRUE(WriteHelpBook(stream, TestBook()));
  }
  // The help windows on the screen, and the title of the frontmost one's topic.
  int HelpWindows() const {
    int count = 0;
    for (TView* view : app->SubViews()) count += dynamic_cast<THelpWindow*>(view) != nullptr;
    return count;
  }
  std::string ShownTopic() const {
    for (int y = 0; y < terminal->Height(); ++y) {
      const std::string row = terminal->RawText(y);
      for (const char* title : {"Select topic", "Setup topic", "Contents topic", "Index topic",
                                "No help available in this context."}) {
        if (row.find(title) != std::string::npos) return title;
      }
    }
    return "";
  }
};

// Where the help file is found.

struct LocationCase {
  const char* name;
  std::vector<std::string> helpFiles;
  std::string programPath;
  std::string found;
};

class FindHelpFileTest : public HelpCommandTest,
                         public ::testing::WithParamInterface<LocationCase> {};

TEST_P(FindHelpFileTest, CurrentDirectoryFirstThenBesideTheProgram) {
  const LocationCase& c = GetParam();
  for (const std::string& name : c.helpFiles) {
    if (name.ends_with("\\")) {
      files().PutDirectory(name.substr(0, name.size() - 1));
    } else {
      files().PutFile(name, "x");
    }
  }
  fake.environment.SetProgramPath(c.programPath);
  platform::Services services = fake.services();
  EXPECT_EQ(FindHelpFile(services).name, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Places, FindHelpFileTest,
    ::testing::Values(
        LocationCase{
            "InTheCurrentDirectory", {std::string(kProgramHelp)}, "/fake/QVLMGR", "QVLHELP.HLP"},
        LocationCase{
            "BesideTheProgram", {"C:\\BIN\\QVLHELP.HLP"}, "/C/BIN/QVLMGR", "/C/BIN/QVLHELP.HLP"},
        LocationCase{
            "InAnyLetterCase", {"C:\\BIN\\qvlhelp.hlp"}, "/C/BIN/QVLMGR", "/C/BIN/QVLHELP.HLP"},
        LocationCase{"BesideAProgramInTheRoot", {"C:\\QVLHELP.HLP"}, "/C/QVLMGR", "/C/QVLHELP.HLP"},
        LocationCase{"TheCurrentDirectoryComesFirst",
                     {std::string(kProgramHelp), "C:\\BIN\\QVLHELP.HLP"},
                     "/C/BIN/QVLMGR",
                     "QVLHELP.HLP"},
        LocationCase{"ADirectoryIsNoHelpFile",
                     {"C:\\QVLMGR\\QVLHELP.HLP\\", "C:\\BIN\\QVLHELP.HLP"},
                     "/C/BIN/QVLMGR",
                     "/C/BIN/QVLHELP.HLP"},
        LocationCase{"Nowhere", {"C:\\BIN\\QVLHELP.HLP"}, "/fake/QVLMGR", ""},
        LocationCase{"NoProgramPath", {"C:\\BIN\\QVLHELP.HLP"}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// F1.

struct F1Case {
  const char* name;
  std::vector<KeyCode> keys;  // before F1
  std::string topic;
};

class F1Test : public HelpCommandTest, public ::testing::WithParamInterface<F1Case> {};

TEST_P(F1Test, OpensTheHelpAtTheFocusedViewsContext) {
  PutHelpFile(kProgramHelp);
  MakeApp();
  std::string topic;
  std::string title;
  std::vector<KeyCode> keys = GetParam().keys;
  keys.push_back(kbF1);
  WhenIdle([] {}, keys);
  WhenIdle(
      [&] {
        topic = ShownTopic();
        title = terminal->RawText(3);
      },
      {kbEsc, kbEsc, kbEsc, kbEsc});
  RunScript();
  EXPECT_EQ(topic, GetParam().topic) << ScreenText();
  EXPECT_NE(title.find(" Help "), std::string::npos) << title;
  EXPECT_EQ(HelpWindows(), 0);
  Finish();
}

INSTANTIATE_TEST_SUITE_P(
    Places, F1Test,
    ::testing::Values(F1Case{"BareDesktop", {}, "No help available in this context."},
                      F1Case{"MenuItem", {kbF10, kbDown}, "Select topic"},
                      F1Case{"Dialog", {kbF7}, "Setup topic"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpCommandTest, F1DoesNotOpenASecondHelpWindow) {
  PutHelpFile(kProgramHelp);
  MakeApp();
  std::vector<int> windows;
  auto count = [&] { windows.push_back(HelpWindows()); };
  WhenIdle([] {}, {kbF1});
  WhenIdle(count, {kbF1});
  WhenIdle(count, {kbEsc});
  WhenIdle(count);
  RunScript();
  EXPECT_EQ(windows, (std::vector<int>{1, 1, 0}));
  // The F1 inside the help window went nowhere; the one that opened it was used up.
  EXPECT_EQ(std::count(app->commands.begin(), app->commands.end(), cmHelp), 0);
  Finish();
}

struct MenuHelpCase {
  const char* name;
  KeyCode key;
  uint16_t context;
  std::string topic;
};

class MenuHelpTest : public HelpCommandTest, public ::testing::WithParamInterface<MenuHelpCase> {};

TEST_P(MenuHelpTest, ContentsAndIndexOpenTheirContextsAndF1AddsNoWindow) {
  PutHelpFile(kProgramHelp);
  MakeApp();
  std::string topic;
  uint16_t statusContext = 0;
  std::vector<int> windows;
  WhenIdle([] {}, {GetParam().key});
  WhenIdle(
      [&] {
        topic = ShownTopic();
        statusContext = app->GetHelpCtx();
        windows.push_back(HelpWindows());
      },
      {kbF1});
  WhenIdle([&] { windows.push_back(HelpWindows()); }, {kbEsc});
  RunScript();
  EXPECT_EQ(topic, GetParam().topic);
  EXPECT_EQ(windows, (std::vector<int>{1, 1}));
  // The application's own context is the help's while it shows, and none again after.
  EXPECT_EQ(statusContext, GetParam().context);
  EXPECT_EQ(app->helpCtx, hcNoContext);
  Finish();
}

INSTANTIATE_TEST_SUITE_P(Items, MenuHelpTest,
                         ::testing::Values(MenuHelpCase{"Contents", kbAltZ, 46, "Contents topic"},
                                           MenuHelpCase{"Index", kbShiftF1, 51, "Index topic"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The help window on screens of every size: centred at its own size where that fits, made to
// fit where the screen is smaller, so that its frame and the start of its lines are in view;
// the topic opens at its start, also when its first cross-reference is further down.

struct ScreenCase {
  const char* name;
  TPoint screen;
  TRect window;
};

class HelpScreenTest : public HelpCommandTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(HelpScreenTest, TheWindowLiesWithinTheScreen) {
  PutHelpFile(kProgramHelp);
  MakeApp(GetParam().screen.x, GetParam().screen.y);
  TRect bounds;
  std::string topic;
  WhenIdle([] {}, {kbAltZ});
  WhenIdle(
      [&] {
        for (TView* view : app->SubViews()) {
          if (dynamic_cast<THelpWindow*>(view) != nullptr) bounds = view->GetBounds();
        }
        const TRect screen(0, 0, terminal->Width(), terminal->Height());
        if (screen.Contains(bounds.a)) {
          topic = terminal->RawText(bounds.a.y + 1).substr(bounds.a.x + 2, 14);
        }
      },
      {kbEsc});
  RunScript();
  EXPECT_EQ(bounds, GetParam().window);
  EXPECT_EQ(topic, "Contents topic") << ScreenText();
  Finish();
}

INSTANTIATE_TEST_SUITE_P(Sizes, HelpScreenTest,
                         ::testing::Values(ScreenCase{"Standard", {80, 25}, TRect(10, 3, 70, 21)},
                                           ScreenCase{"Small", {40, 12}, TRect(0, 0, 40, 12)},
                                           ScreenCase{"Narrow", {50, 30}, TRect(0, 6, 50, 24)},
                                           ScreenCase{"Low", {80, 10}, TRect(10, 0, 70, 10)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A help file that cannot be shown.

struct BadFileCase {
  const char* name;
  int keep;  // bytes of the good file kept; -1 for none at all, -2 for garbage
};

class BadHelpFileTest : public HelpCommandTest,
                        public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadHelpFileTest, SaysItCannotBeLoadedAndLetsF1GoOn) {
  const std::string good = HelpFileBytes();
  if (GetParam().keep >= 0) {
    files().PutFile(kProgramHelp, good.substr(0, static_cast<size_t>(GetParam().keep)));
  } else if (GetParam().keep == -2) {
    files().PutFile(kProgramHelp, std::string(good.size(), '\xA5'));
  }
  MakeApp();
  fake.console.Clear();
  bool told = false;
  int windows = -1;
  WhenIdle([] {}, {kbF1});
  WhenIdle(
      [&] {
        told = ScreenShows("Unable To Load QVL Help File.");
        windows = HelpWindows();
      },
      {kbEnter});
  RunScript();
  EXPECT_TRUE(told) << ScreenText();
  EXPECT_EQ(windows, 0);
  EXPECT_EQ(fake.console.output(), "\a");
  // The command was left as it came.
  EXPECT_EQ(std::count(app->commands.begin(), app->commands.end(), cmHelp), 1);
  Finish();
}

// A menu hands the command it could not use back to the program, which does not try again.
TEST_F(HelpCommandTest, InAMenuTheMessageComesOnce) {
  MakeApp();
  bool told = false;
  bool toldAgain = true;
  WhenIdle([] {}, {kbF10, kbDown, kbF1});
  WhenIdle([&] { told = ScreenShows("Unable To Load QVL Help File."); }, {kbEnter});
  WhenIdle([&] { toldAgain = ScreenShows("Unable To Load QVL Help File."); });
  RunScript();
  EXPECT_TRUE(told);
  EXPECT_FALSE(toldAgain) << ScreenText();
  EXPECT_EQ(fake.console.output(), "\a");
  Finish();
}

INSTANTIATE_TEST_SUITE_P(Files, BadHelpFileTest,
                         ::testing::Values(BadFileCase{"Missing", -1}, BadFileCase{"Empty", 0},
                                           BadFileCase{"HeaderOnly", 18},
                                           BadFileCase{"CutShort", 60}, BadFileCase{"Garbage", -2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qvl::testing
