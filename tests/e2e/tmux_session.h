// Runs a program in a real terminal (a private tmux server), types keys into it and reads the
// screen back, for end-to-end tests of the real programs.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class TmuxSession {
 public:
  // Starts `program` in `directory` with `environment` added, in an 80 x 25 terminal.
  TmuxSession(const std::string& program, const std::string& directory,
              const std::map<std::string, std::string>& environment, int width = 80,
              int height = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys in tmux's names: "M-x", "F7", "Enter", "Escape", "S-F3", "Tab".
  void SendKeys(const std::vector<std::string>& keys);
  void SendText(const std::string& text);
  void Resize(int width, int height);

  // The screen as text, one line per row.
  std::string Screen();
  // The same with the escape sequences of its character styles (see styled_screen.h).
  std::string ScreenWithStyles();
  // Waits until the screen shows `text`; false after `timeout`.
  bool WaitForText(const std::string& text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits until the screen no longer shows `text`; false after `timeout`.
  bool WaitForGone(const std::string& text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits for the program to end and gives its exit status (128 + the signal's number when a
  // signal killed it).
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Sends `signal` to the program (not to the shell tmux may have started it through).
  bool SendSignal(int signal);
  // A value of the pane's state in tmux's format language ("#{alternate_on}"); it stays as
  // the program left it after the program ends.
  std::string PaneState(const std::string& format);

 private:
  std::string Tmux(const std::string& arguments);

  std::string program_;  // the program file's name
  std::string socketDirectory_;
  std::string socket_;
};

// Runs a shell command and returns what it printed.
std::string RunCommand(const std::string& command);

}  // namespace e2e
