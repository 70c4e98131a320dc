// make-install-cfg <product list> <distribution directory> <INSTALL.CFG>: writes the
// installer's list of files from the build's product list, with the sizes of the files in
// the distribution directory. Errors go to the standard error output, one a line as
// "file:line: message"; the exit code is then 1 and the output is left as it was.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "install/install_config.h"
#include "install/list_tool/product_list.h"
#include "platform/atomic_writer.h"
#include "platform/host_file_system.h"
#include "tv/objects/buf_stream.h"

namespace {

constexpr size_t kWriteBufferBytes = 512;

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

platform::Result<std::string> ReadWholeFile(platform::FileSystem& files, const std::string& path) {
  platform::Result<std::unique_ptr<platform::File>> file =
      files.Open(path, platform::OpenMode::Read);
  if (!file) return file.error();
  std::string text;
  std::array<uint8_t, 4096> buffer{};
  while (true) {
    platform::Result<size_t> got = (*file)->Read(buffer);
    if (!got) return got.error();
    if (*got == 0) return text;
    text.append(reinterpret_cast<const char*>(buffer.data()), *got);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    return Fail("usage: make-install-cfg <product list> <distribution directory> <INSTALL.CFG>");
  }
  const std::string listPath = argv[1];
  const std::string directory = argv[2];
  const std::string outputPath = argv[3];
  if (!qvl::RegisterInstallTypes()) return Fail("the INSTALL.CFG types cannot be registered");
  // No drives: every name is a host path.
  platform::HostFileSystem files({}, std::filesystem::current_path().string());

  const platform::Result<std::string> text = ReadWholeFile(files, listPath);
  if (!text) return Fail(listPath + ": " + std::string(platform::DosErrorText(text.error())));
  const qvl::ProductList list = qvl::ParseProductList(*text, listPath);
  const qvl::BuiltInstallConfig built =
      qvl::BuildInstallConfig(list, listPath, [&](std::string_view name) {
        platform::Result<platform::FileInfo> info = files.Stat(directory + "/" + std::string(name));
        if (!info) return platform::Result<uint64_t>(info.error());
        if (info->isDirectory) return platform::Result<uint64_t>(platform::DosError::FileNotFound);
        return platform::Result<uint64_t>(info->size);
      });
  for (const qvl::ListError& error : built.errors)
    std::fprintf(stderr, "%s\n", error.Text().c_str());
  if (!built.config) return 1;

  platform::Result<platform::AtomicWriter> writer =
      platform::AtomicWriter::Begin(files, outputPath);
  if (!writer) return Fail(outputPath + ": " + std::string(platform::DosErrorText(writer.error())));
  {
    tv::TBufStream stream(writer->file(), kWriteBufferBytes);
    stream.Put(*built.config);
    stream.Flush();
    if (!stream.Ok()) return Fail(outputPath + ": the list could not be written");
  }
  const platform::DosError committed = writer->Commit();
  if (committed != platform::DosError::None) {
    return Fail(outputPath + ": " + std::string(platform::DosErrorText(committed)));
  }
  return 0;
}
