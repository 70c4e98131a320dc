/*
 * Hands the write step an atomic writer's file and commits only if that step succeeds; a false
 * result returns WriteFault with nothing committed.
 */
#include "tools/helpc/tool_files.h"

#include "platform/atomic_writer.h"

namespace helpc {

platform::DosError ReplaceOutputFile(platform::FileSystem& files, std::string_view path,
                                     const std::function<bool(platform::File&)>& write) {
  platform::Result<platform::AtomicWriter> writer = platform::AtomicWriter::Begin(files, path);
  if (!writer) return writer.error();
  if (!write(writer->file())) return platform::DosError::WriteFault;
  return writer->Commit();
}

}  // namespace helpc
