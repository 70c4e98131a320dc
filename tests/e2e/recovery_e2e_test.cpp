// The real QVLMGR killed in the middle of a Load, between the two root files' renames (the
// rename of the new CONFIG.SYS is held back until the kill), and started again on the same
// drive: the load is completed and said so, and the drive is whole.
#include <gtest/gtest.h>
#include <signal.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/qvlmgr_session.h"

namespace e2e {
namespace {

// "QV" and six hexadecimal digits, ".TMP": a file the program stages or writes under.
bool IsTemporaryName(const std::string& name) {
  if (name.size() != 12 || name.compare(0, 2, "QV") != 0 || name.compare(8, 4, ".TMP") != 0) {
    return false;
  }
  for (size_t i = 2; i < 8; ++i) {
    if (std::isxdigit(static_cast<unsigned char>(name[i])) == 0) return false;
  }
  return true;
}

// True once the process no longer runs: gone, or a zombie its parent (the tmux server) has
// not collected yet, which a loaded machine can leave for a while.
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const size_t state = line.rfind(") ");
  return state == std::string::npos || line[state + 2] == 'Z' || line[state + 2] == 'X';
}

class RecoveryTest : public QvlmgrSession {
 protected:
  std::string Mark() const { return drive_.root() + "/../stalled.pid"; }
  // QVLMGR on the demo drive without the start-up selection being waited for.
  std::unique_ptr<TmuxSession> Launch(std::map<std::string, std::string> environment) {
    environment["QVL_DRIVE_C"] = drive_.root();
    environment["QVL_CLOCK"] = "virtual";
    return std::make_unique<TmuxSession>(QVLMGR_PATH, drive_.programDirectory(), environment);
  }
  std::vector<std::string> TemporariesLeft() {
    std::vector<std::string> found;
    for (const std::string& directory : {drive_.root(), drive_.programDirectory()}) {
      for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (IsTemporaryName(name)) found.push_back(name);
      }
    }
    return found;
  }
};

TEST_F(RecoveryTest, AKillBetweenTheRootFilesIsCompletedAtTheNextStart) {
  auto stalled = Launch({{"LD_PRELOAD", QVL_STALL_LIBRARY},
                         {"QVL_STALL_RENAME_TO", "CONFIG.SYS"},
                         {"QVL_STALL_MARK", Mark()}});
  ASSERT_TRUE(stalled->WaitForText("Generic Configuration")) << stalled->Screen();
  stalled->SendKeys({"Down", "M-l"});
  ASSERT_TRUE(WaitUntil([&] {
    const std::string mark = ReadFile("../stalled.pid");
    return !mark.empty() && mark.back() == '\n';
  }));
  // The moment the issue is about: the new AUTOEXEC.BAT is in place, CONFIG.SYS is not.
  EXPECT_EQ(ReadFile("AUTOEXEC.BAT"), ReadFile("QVLMGR/GENERIC.A"));
  EXPECT_EQ(ReadFile("CONFIG.SYS"), ReadFile("QVLMGR/DEFAULT.C"));
  const pid_t pid = std::stoi(ReadFile("../stalled.pid"));
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  ASSERT_TRUE(WaitUntil([&] { return Ended(pid); }, std::chrono::seconds(30)));
  stalled.reset();

  auto session = Launch({});
  ASSERT_TRUE(session->WaitForText("The Load Has Been Completed.")) << session->Screen();
  EXPECT_NE(session->Screen().find("Generic Configuration"), std::string::npos);
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("Available Configurations")) << session->Screen();
  EXPECT_EQ(ReadFile("AUTOEXEC.BAT"), ReadFile("QVLMGR/GENERIC.A"));
  EXPECT_EQ(ReadFile("CONFIG.SYS"), ReadFile("QVLMGR/GENERIC.C"));
  const std::string state = ReadFile("QVLMGR/QVLMGR.CFG");
  EXPECT_NE(state.find("Generic Configuration"), std::string::npos);
  EXPECT_EQ(state.find("Standard Configuration"), std::string::npos);
  EXPECT_NE(state.find("GENERIC.C"), std::string::npos);
  EXPECT_TRUE(TemporariesLeft().empty());
  EXPECT_FALSE(std::filesystem::exists(drive_.programDirectory() + "/QVLMGR.JNL"));

  // The root files match the recorded copies again: loading the Standard Configuration
  // finds nothing changed behind the program's back and simply copies it.
  session->SendKeys({"Home", "M-l"});
  EXPECT_TRUE(WaitUntil([&] { return ReadFile("CONFIG.SYS") == ReadFile("QVLMGR/DEFAULT.C"); }));
  EXPECT_EQ(session->Screen().find("Configuration Error"), std::string::npos) << session->Screen();
  EXPECT_EQ(ReadFile("AUTOEXEC.BAT"), ReadFile("QVLMGR/DEFAULT.A"));
  session->SendKeys({"Escape"});
  ASSERT_TRUE(session->WaitForGone("Available Configurations")) << session->Screen();
  session->SendKeys({"M-x"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

// While one QVLMGR runs on the directory, a second is turned away before it changes a file.
TEST_F(RecoveryTest, ASecondQvlmgrOnTheSameDirectoryIsRefused) {
  auto first = StartWithSelection({});
  auto second = Launch({});
  EXPECT_TRUE(second->WaitForText("QVLMGR is already running in C:\\QVLMGR.")) << second->Screen();
  // It has ended (tmux does not always report its exit code, 1).
  EXPECT_TRUE(second->WaitForExit().has_value());
  first->SendKeys({"Escape"});
  ASSERT_TRUE(first->WaitForGone("Available Configurations")) << first->Screen();
  first->SendKeys({"M-x"});
  EXPECT_EQ(first->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
