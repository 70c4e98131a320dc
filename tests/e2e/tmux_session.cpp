#include "tests/e2e/tmux_session.h"

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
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

// The first process, from `pid` down through its first children, whose name is `name`.
std::optional<pid_t> FindProcess(pid_t pid, const std::string& name) {
  for (int depth = 0; depth < 4 && pid > 0; ++depth) {
    std::string comm;
    std::ifstream(std::filesystem::path("/proc") / std::to_string(pid) / "comm") >> comm;
    if (comm == name.substr(0, 15)) return pid;
    pid_t child = 0;
    std::ifstream(std::filesystem::path("/proc") / std::to_string(pid) / "task" /
                  std::to_string(pid) / "children") >>
        child;
    pid = child;
  }
  return std::nullopt;
}

// The exit status of `pid` while it is a zombie (ended, not yet collected by its parent), from
// /proc/<pid>/stat: state (field 3) "Z" and exit_code (field 52) in waitpid's form.
std::optional<int> ZombieExitStatus(pid_t pid) {
  std::ifstream in(std::filesystem::path("/proc") / std::to_string(pid) / "stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string state;
  fields >> state;
  if (state != "Z") return std::nullopt;
  std::string field;
  for (int number = 4; number <= 52 && fields >> field; ++number) {
  }
  const int waitStatus = std::atoi(field.c_str());
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return std::nullopt;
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
                         int height)
    : program_(std::filesystem::path(program).filename().string()) {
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

bool TmuxSession::SendSignal(int signal) {
  const pid_t panePid = std::atoi(PaneState("#{pane_pid}").c_str());
  const std::optional<pid_t> program = FindProcess(panePid, program_);
  return program && kill(*program, signal) == 0;
}

std::string TmuxSession::PaneState(const std::string& format) {
  std::string value = Tmux("display-message -p -t 0 " + Quote(format));
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
  return value;
}

std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string dead = PaneState("#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}");
    if (dead.rfind("1:", 0) == 0) {
      const size_t signalAt = dead.find(':', 2) + 1;
      if (signalAt > 3) return std::atoi(dead.c_str() + 2);
      if (signalAt < dead.size()) return 128 + std::atoi(dead.c_str() + signalAt);
      // tmux has seen the pane's terminal close but not (yet) collected the program, which
      // at times it never does: the status is then read from the program's remains.
      const pid_t pid = std::atoi(PaneState("#{pane_pid}").c_str());
      if (const std::optional<int> status = ZombieExitStatus(pid)) return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

}  // namespace e2e
