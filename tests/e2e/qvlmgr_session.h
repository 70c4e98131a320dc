// The fixture of the end-to-end tests of QVLMGR: a fresh demo drive and the program started on
// it in a real terminal.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/demo_drive.h"
#include "tests/e2e/tmux_session.h"

namespace e2e {

inline std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class QvlmgrSession : public ::testing::Test {
 protected:
  // QVLMGR on the demo drive, on the bare desktop once the start-up selection is closed.
  std::unique_ptr<TmuxSession> Start(std::map<std::string, std::string> environment = {}) {
    auto session = StartWithSelection(std::move(environment));
    session->SendKeys({"Escape"});
    EXPECT_TRUE(session->WaitForGone("Available Configurations")) << session->Screen();
    return session;
  }
  // QVLMGR on the demo drive, as it shows the start-up selection.
  std::unique_ptr<TmuxSession> StartWithSelection(std::map<std::string, std::string> environment) {
    environment["QVL_DRIVE_C"] = drive_.root();
    environment["QVL_CLOCK"] = "virtual";
    auto session =
        std::make_unique<TmuxSession>(QVLMGR_PATH, drive_.programDirectory(), environment);
    EXPECT_TRUE(session->WaitForText("Available Configurations")) << session->Screen();
    return session;
  }
  std::string ReadFile(const std::string& dosRelativePath) {
    std::ifstream in(drive_.root() + "/" + dosRelativePath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Waits until `condition` holds (a file the program writes, say); false after `timeout`.
  static bool WaitUntil(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }
  bool Writable(const std::string& name) {
    struct stat info {};
    return stat((drive_.root() + "/" + name).c_str(), &info) == 0 && (info.st_mode & 0222) != 0;
  }
  DemoDrive drive_;
};

}  // namespace e2e
