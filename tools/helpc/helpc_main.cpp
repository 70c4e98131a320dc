// helpc <help source> <help file>: compiles the help source into the help file. Errors go to
// the standard error output, one a line as "file:line: message"; the exit code is then 1
// and the help file is left as it was.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/dos_error.h"
#include "platform/host_file_system.h"
#include "tools/helpc/help_source.h"
#include "tools/helpc/tool_files.h"
#include "tv/help/help_file_codec.h"
#include "tv/objects/buf_stream.h"

namespace {

constexpr size_t kWriteBufferBytes = 8192;

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: helpc <help source> <help file>");
  const std::string sourcePath = argv[1];
  const std::string outputPath = argv[2];
  // No drives: every name is a host path.
  platform::HostFileSystem files({}, std::filesystem::current_path().string());

  const platform::Result<std::string> source = helpc::ReadSourceFile(files, sourcePath);
  if (!source) {
    return Fail(sourcePath + ": " + std::string(platform::DosErrorText(source.error())));
  }
  const helpc::CompiledHelp compiled = helpc::CompileHelpSource(*source, sourcePath);
  for (const helpc::SourceError& error : compiled.errors) {
    std::fprintf(stderr, "%s\n", error.Text().c_str());
  }
  if (!compiled.errors.empty()) return 1;

  const platform::DosError written =
      helpc::ReplaceOutputFile(files, outputPath, [&](platform::File& file) {
        tv::TBufStream stream(file, kWriteBufferBytes);
        const bool ok = tv::WriteHelpBook(stream, compiled.book);
        stream.Flush();
        return ok && stream.Ok();
      });
  if (written != platform::DosError::None) {
    return Fail(outputPath + ": " + std::string(platform::DosErrorText(written)));
  }
  return 0;
}
