// dostext <UTF-8 text> <document>: writes the text as a DOS document (code page 437, CR LF).
// Errors go to the standard error output as "file:line: message"; the exit code is then 1
// and the document is left as it was.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "platform/dos_error.h"
#include "platform/host_file_system.h"
#include "tools/helpc/dos_document.h"
#include "tools/helpc/tool_files.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: dostext <UTF-8 text> <document>");
  const std::string sourcePath = argv[1];
  const std::string outputPath = argv[2];
  // No drives: every name is a host path.
  platform::HostFileSystem files({}, std::filesystem::current_path().string());

  const platform::Result<std::string> source = helpc::ReadSourceFile(files, sourcePath);
  if (!source) {
    return Fail(sourcePath + ": " + std::string(platform::DosErrorText(source.error())));
  }
  const helpc::DosDocument document = helpc::MakeDosDocument(*source, sourcePath);
  for (const helpc::SourceError& error : document.errors) {
    std::fprintf(stderr, "%s\n", error.Text().c_str());
  }
  if (!document.errors.empty()) return 1;

  const platform::DosError written =
      helpc::ReplaceOutputFile(files, outputPath, [&](platform::File& file) {
        const std::span bytes(reinterpret_cast<const uint8_t*>(document.text.data()),
                              document.text.size());
        const platform::Result<size_t> done = file.Write(bytes);
        return done.ok() && *done == bytes.size();
      });
  if (written != platform::DosError::None) {
    return Fail(outputPath + ": " + std::string(platform::DosErrorText(written)));
  }
  return 0;
}
