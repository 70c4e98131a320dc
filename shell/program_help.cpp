#include "shell/program_help.h"

#include <memory>

#include "config/user_messages.h"
#include "tv/app/program.h"
#include "tv/help/help_file.h"
#include "tv/help/help_window.h"
#include "tv/objects/buf_stream.h"

namespace qvl {

namespace {

// The whole help file is read at once; a large buffer keeps that to a few reads.
constexpr size_t kHelpReadBufferBytes = 16 * 1024;

std::string DirectoryOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string JoinDosName(std::string directory, std::string_view name) {
  if (!directory.ends_with('\\') && !directory.ends_with(':')) directory += '\\';
  return directory + std::string(name);
}

std::shared_ptr<const tv::THelpFile> LoadHelpFile(platform::Services& services) {
  const HelpFileLocation location = FindHelpFile(services);
  if (!location.Found()) return nullptr;
  platform::Result<std::unique_ptr<platform::File>> file =
      location.hostPath ? services.files.OpenHostFile(location.name)
                        : services.files.Open(location.name, platform::OpenMode::Read);
  if (!file) return nullptr;
  tv::TBufStream stream(**file, kHelpReadBufferBytes);
  auto helpFile = std::make_shared<const tv::THelpFile>(stream);
  if (!helpFile->Ok()) return nullptr;
  return helpFile;
}

}  // namespace

HelpFileLocation FindHelpFile(platform::Services& services) {
  platform::FileSystem& files = services.files;
  if (files.FileExists(kHelpFileName)) return {std::string(kHelpFileName), false};
  const std::string directory = DirectoryOf(services.environment.ProgramPath());
  if (directory.empty()) return {};
  if (platform::Result<std::string> dosDirectory = files.DosNameOfHostPath(directory)) {
    std::string name = JoinDosName(*dosDirectory, kHelpFileName);
    if (files.FileExists(name)) return {std::move(name), false};
  }
  std::string hostPath = (directory == "/" ? "" : directory) + "/" + std::string(kHelpFileName);
  if (files.OpenHostFile(hostPath)) return {std::move(hostPath), true};
  return {};
}

bool ShowHelp(platform::Services& services, uint16_t context) {
  std::shared_ptr<const tv::THelpFile> helpFile = LoadHelpFile(services);
  if (helpFile == nullptr) {
    ShowError(services, kHelpLoadError);
    return false;
  }
  tv::TProgram* program = tv::TProgram::application;
  if (program == nullptr) return true;
  tv::TView* window = program->ValidView(new tv::THelpWindow(std::move(helpFile), context));
  if (window != nullptr) {
    program->ExecView(window);
    tv::Destroy(window);
  }
  return true;
}

}  // namespace qvl
