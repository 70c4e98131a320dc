#include "tools/helpc/tool_files.h"

#include <array>
#include <cstdint>
#include <memory>

#include "platform/atomic_writer.h"

namespace helpc {

platform::Result<std::string> ReadSourceFile(platform::FileSystem& files, std::string_view path) {
  platform::Result<std::unique_ptr<platform::File>> file =
      files.Open(path, platform::OpenMode::Read);
  if (!file) return file.error();
  std::string text;
  std::array<uint8_t, 8192> buffer{};
  for (;;) {
    const platform::Result<size_t> read = (*file)->Read(buffer);
    if (!read) return read.error();
    if (*read == 0) return text;
    text.append(reinterpret_cast<const char*>(buffer.data()), *read);
  }
}

platform::DosError ReplaceOutputFile(platform::FileSystem& files, std::string_view path,
                                     const std::function<bool(platform::File&)>& write) {
  platform::Result<platform::AtomicWriter> writer = platform::AtomicWriter::Begin(files, path);
  if (!writer) return writer.error();
  if (!write(writer->file())) return platform::DosError::WriteFault;
  return writer->Commit();
}

}  // namespace helpc
