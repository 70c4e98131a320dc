#include "shell/program_help.h"

#include <algorithm>
#include <memory>

#include "config/user_messages.h"
#include "tv/app/program.h"
#include "tv/help/help_file.h"
#include "tv/help/help_viewer.h"
#include "tv/help/help_window.h"
#include "tv/objects/dos_stream.h"

namespace qvl {

namespace {

std::string DirectoryOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string JoinDosName(std::string directory, std::string_view name) {
  if (!directory.ends_with('\\') && !directory.ends_with(':')) directory += '\\';
  return directory + std::string(name);
}

// The help file, opened where FindHelpFile looks for it.
struct OpenedHelpFile {
  HelpFileLocation location;
  std::unique_ptr<platform::File> file;
};

OpenedHelpFile OpenHelpFile(platform::Services& services) {
  platform::FileSystem& files = services.files;
  // Opening refuses directories, so a directory of that name is passed over.
  auto open = [&](std::string name, bool hostPath) -> OpenedHelpFile {
    platform::Result<std::unique_ptr<platform::File>> file =
        hostPath ? files.OpenHostFile(name) : files.Open(name, platform::OpenMode::Read);
    if (!file) return {};
    return {{std::move(name), hostPath}, std::move(*file)};
  };
  if (OpenedHelpFile here = open(std::string(kHelpFileName), false); here.file) return here;
  const std::string directory = DirectoryOf(services.environment.ProgramPath());
  if (directory.empty()) return {};
  // The host name as written first: it is what the build and an installation put there, and
  // it costs one open. Then the DOS name, which finds it in any letter case where a drive
  // maps the program's directory.
  OpenedHelpFile beside =
      open((directory == "/" ? "" : directory) + "/" + std::string(kHelpFileName), true);
  if (beside.file) return beside;
  platform::Result<std::string> dosDirectory = files.DosNameOfHostPath(directory);
  if (!dosDirectory) return {};
  return open(JoinDosName(*dosDirectory, kHelpFileName), false);
}

std::shared_ptr<const tv::THelpFile> LoadHelpFile(platform::Services& services) {
  OpenedHelpFile opened = OpenHelpFile(services);
  if (!opened.file) return nullptr;
  // Read whole at once, so no buffer is needed.
  tv::TDosStream stream(*opened.file);
  auto helpFile = std::make_shared<const tv::THelpFile>(stream);
  if (!helpFile->Ok()) return nullptr;
  return helpFile;
}

// Centred on a screen smaller than itself, the help window would start above and left of it,
// its frame, its close icon and the start of every line out of view: there it is made to fit,
// and the topic still opens at its start (the smaller viewer scrolls to its selected link).
void FitInto(tv::THelpWindow& window, tv::TPoint screen) {
  const tv::TPoint size{std::min(window.size.x, screen.x), std::min(window.size.y, screen.y)};
  if (size == window.size) return;
  window.ChangeBounds(tv::TRect(0, 0, size.x, size.y));
  window.Viewer()->ScrollTo(0, 0);
}

}  // namespace

HelpFileLocation FindHelpFile(platform::Services& services) {
  return OpenHelpFile(services).location;
}

bool ShowHelp(platform::Services& services, uint16_t context) {
  std::shared_ptr<const tv::THelpFile> helpFile = LoadHelpFile(services);
  if (helpFile == nullptr) {
    ShowError(services, kHelpLoadError);
    return false;
  }
  tv::TProgram* program = tv::TProgram::application;
  if (program == nullptr) return true;
  auto* helpWindow = new tv::THelpWindow(std::move(helpFile), context);
  FitInto(*helpWindow, program->size);
  tv::TView* window = program->ValidView(helpWindow);
  if (window != nullptr) {
    program->ExecView(window);
    tv::Destroy(window);
  }
  return true;
}

}  // namespace qvl
