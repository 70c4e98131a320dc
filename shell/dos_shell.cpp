#include "shell/dos_shell.h"

#include <optional>

#include "shell/qvl_app.h"
#include "shell/title_clock.h"
#include "shell/title_date.h"

namespace qvl {

namespace {

bool IsHostPath(std::string_view name) {
  return !name.empty() && name.front() == '/';
}

// The host file COMSPEC names when it can run; a host path is taken as one before it is
// tried as a DOS name.
std::optional<std::string> RunnableComspec(platform::Services& services) {
  const std::optional<std::string> comspec = services.environment.Get("COMSPEC");
  if (!comspec || comspec->empty()) return std::nullopt;
  if (IsHostPath(*comspec) && services.machine.CanRun(*comspec)) return comspec;
  platform::Result<std::string> hostPath = services.files.HostPath(*comspec);
  if (hostPath && services.machine.CanRun(*hostPath)) return *hostPath;
  return std::nullopt;
}

}  // namespace

std::string CommandInterpreter(platform::Services& services) {
  if (std::optional<std::string> comspec = RunnableComspec(services)) return *comspec;
  const std::optional<std::string> shell = services.environment.Get("SHELL");
  if (shell && IsHostPath(*shell) && services.machine.CanRun(*shell)) return *shell;
  return std::string(kFallbackShell);
}

std::string ShellDirectory(platform::FileSystem& files) {
  const std::string current = files.CurrentDirectory();
  // Outside every mapped drive the current directory is a host path already.
  if (IsHostPath(current)) return current;
  platform::Result<std::string> hostPath = files.HostPath(current);
  return hostPath ? *hostPath : std::string();
}

void RunDosShell(TQvlApp& app) {
  platform::Services& services = app.services();
  const std::string interpreter = CommandInterpreter(services);
  const std::string directory = ShellDirectory(services.files);

  app.Suspend();
  for (std::string_view line : kShellLines) services.console.Write(line);
  // Whether it could be started is not looked at: either way the desktop comes back.
  services.machine.RunProgram(interpreter, {}, directory);
  // The time went on meanwhile; the redraw shows it, whatever the refresh interval.
  if (app.ClockView != nullptr) app.ClockView->ShowNow();
  if (app.DateView != nullptr) app.DateView->ShowNow();
  app.Resume();
}

}  // namespace qvl
