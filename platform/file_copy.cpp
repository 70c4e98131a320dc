/*
 * Copies a file's bytes through an AtomicWriter, then gives the target the source's stamp. The
 * stamp is read first, so a source that yields none stops the copy before anything is written.
 */
#include "platform/file_copy.h"

#include <array>
#include <memory>
#include <span>

#include "platform/atomic_writer.h"

namespace platform {

namespace {

DosError CopyContents(FileSystem& files, std::string_view source, std::string_view target) {
  Result<std::unique_ptr<File>> input = files.Open(source, OpenMode::Read);
  if (!input) return input.error();
  Result<AtomicWriter> writer = AtomicWriter::Begin(files, target);
  if (!writer) return writer.error();
  std::array<uint8_t, kCopyBlockSize> block{};
  while (true) {
    Result<size_t> got = (*input)->Read(block);
    if (!got) return got.error();
    if (*got == 0) break;
    Result<size_t> written = writer->file().Write(std::span(block.data(), *got));
    if (!written) return written.error();
    // Write reports a partly filled disk as a smaller count, not as an error, so without this
    // check a truncated copy would be committed.
    if (*written < *got) return DosError::DiskFull;
  }
  input->reset();
  return writer->Commit();
}

}  // namespace

DosError CopyFileWithStamp(FileSystem& files, std::string_view source, std::string_view target) {
  Result<DosStamp> stamp = files.GetStamp(source);
  if (!stamp) return stamp.error();
  const DosError copied = CopyContents(files, source, target);
  if (copied != DosError::None) return copied;
  return files.SetStamp(target, *stamp);
}

}  // namespace platform
