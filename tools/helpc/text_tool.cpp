/*
 * Runs a tool in three steps: read the source, convert it, replace the output. The write step
 * comes last because it puts out what the convert step kept. A failure at any step is printed and
 * gives exit code 1, and the steps after it are not run.
 */
#include "tools/helpc/text_tool.h"

#include <cstdio>
#include <filesystem>

#include "platform/dos_error.h"
#include "platform/file_bytes.h"
#include "platform/host_file_system.h"
#include "tools/helpc/tool_files.h"

namespace helpc {

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

}  // namespace

int RunTextTool(int argc, char** argv, std::string_view usage, const TextToolSteps& steps) {
  if (argc != 3) return Fail("usage: " + std::string(usage));
  const std::string sourcePath = argv[1];
  const std::string outputPath = argv[2];
  // No drives: every name is a host path.
  platform::HostFileSystem files({}, std::filesystem::current_path().string());

  const platform::Result<std::string> source = platform::ReadFileBytes(files, sourcePath);
  if (!source) {
    return Fail(sourcePath + ": " + std::string(platform::DosErrorText(source.error())));
  }
  const std::vector<SourceError> errors = steps.convert(*source, sourcePath);
  // Fail's return value is dropped here so that the loop prints all the errors before the exit.
  for (const SourceError& error : errors) Fail(error.Text());
  if (!errors.empty()) return 1;

  const platform::DosError written = ReplaceOutputFile(files, outputPath, steps.write);
  if (written != platform::DosError::None) {
    return Fail(outputPath + ": " + std::string(platform::DosErrorText(written)));
  }
  return 0;
}

}  // namespace helpc
