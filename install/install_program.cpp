/*
 * Runs the installer application on the terminal, then reports the outcome on the plain console.
 * The application lives in an inner block, and its failure and completion are copied out before it
 * is destroyed. Console lines are written only after that block, and a failure takes precedence
 * over the closing line.
 */
#include "install/install_program.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "install/install_app.h"

namespace qvl {

namespace {

constexpr std::string_view kClosingLine = "Quorvel 3.0";
constexpr std::string_view kLineEnd = "\n";

bool PlainShellCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
}

void WriteLine(platform::Console& console, std::string_view line) {
  console.Write(line);
  console.Write(kLineEnd);
}

// A program cannot change its parent shell's directory, so the user is told where the
// installation went and how to go there.
void WriteDestination(platform::Services& services) {
  // This relies on a completed installation having made the destination the current directory.
  const std::string directory = services.files.CurrentDirectory();
  platform::Result<std::string> hostPath = services.files.HostPath(directory);
  // Without a host path both lines are left out, and the exit code stays 0.
  if (!hostPath) return;
  WriteLine(services.console,
            "Quorvel is installed in " + directory + ", on this machine " + *hostPath + ".");
  WriteLine(services.console, "To go there: cd " + ShellWord(*hostPath));
}

void WriteFailure(platform::Console& console, const IoFailure& failure) {
  WriteLine(console, "The installation stopped: " + DescribeFailure(failure) + ".");
}

}  // namespace

std::string ShellWord(std::string_view path) {
  // An empty path goes on to the quoting below and becomes '', which a shell still takes as a
  // word.
  if (!path.empty() && std::all_of(path.begin(), path.end(), PlainShellCharacter)) {
    return std::string(path);
  }
  std::string word = "'";
  for (const char c : path) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and the quoting reopened: it's becomes 'it'\''s'.
      word += "'\\''";
    } else {
      word += c;
    }
  }
  return word + "'";
}

int RunInstall(platform::Services services, tv::Terminal& terminal) {
  std::optional<IoFailure> failure;
  bool completed = false;
  {
    auto app = std::make_unique<TInstallApp>(services, terminal);
    app->Init();
    // Init can already leave a failure, and then the event loop is not entered.
    if (!app->failure()) app->Run();
    failure = app->failure();
    completed = app->completed();
    // Destroying the application ends the framework and gives the screen back.
  }
  if (failure) {
    WriteFailure(services.console, *failure);
    return static_cast<int>(failure->error);
  }
  WriteLine(services.console, kClosingLine);
  if (completed) WriteDestination(services);
  return 0;
}

}  // namespace qvl
