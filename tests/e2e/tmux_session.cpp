#include "tests/e2e/tmux_session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace e2e {

namespace {

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t count;
  while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
  pclose(pipe);
  return output;
}

TmuxSession::TmuxSession(const std::string& program, const std::string& directory,
                         const std::map<std::string, std::string>& environment, int width,
                         int height) {
  char pattern[] = "/tmp/qvl-tmux-XXXXXX";
  socketDirectory_ = mkdtemp(pattern);
  socket_ = socketDirectory_ + "/socket";
  std::string command = "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color";
  for (const auto& [name, value] : environment) command += " " + name + "=" + Quote(value);
  command += " " + Quote(program);
  Tmux("-f /dev/null new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) +
       " -c " + Quote(directory) + " " + Quote(command) +
       " \\; set-option -g remain-on-exit on \\; set-option -g default-terminal tmux-256color");
}

TmuxSession::~TmuxSession() {
  Tmux("kill-server");
  std::filesystem::remove_all(socketDirectory_);
}

std::string TmuxSession::Tmux(const std::string& arguments) {
  return RunCommand("tmux -u -S " + Quote(socket_) + " " + arguments + " 2>/dev/null");
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    Tmux("send-keys -t 0 " + Quote(key));
    // Gives the program time to take each key on its own, as a person types.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
}

void TmuxSession::SendText(const std::string& text) {
  Tmux("send-keys -t 0 -l " + Quote(text));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

void TmuxSession::Resize(int width, int height) {
  Tmux("resize-window -t 0 -x " + std::to_string(width) + " -y " + std::to_string(height));
}

std::string TmuxSession::Screen() {
  return Tmux("capture-pane -p -t 0");
}

std::string TmuxSession::ScreenWithStyles() {
  return Tmux("capture-pane -p -e -t 0");
}

bool TmuxSession::WaitForText(const std::string& text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (Screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool TmuxSession::WaitForGone(const std::string& text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (Screen().find(text) == std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    std::string dead = Tmux("display-message -p -t 0 '#{pane_dead} #{pane_dead_status}'");
    if (dead.rfind("1 ", 0) == 0) return std::atoi(dead.c_str() + 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

}  // namespace e2e
