#include "platform/backup_copy.h"

#include <array>
#include <memory>

#include "platform/atomic_writer.h"

namespace platform {

namespace {

constexpr size_t kBlockSize = 2048;

DosError CopyInto(FileSystem& files, std::string_view name, std::string_view backupName) {
  Result<std::unique_ptr<File>> input = files.Open(name, OpenMode::Read);
  if (!input) return input.error();
  Result<AtomicWriter> writer = AtomicWriter::Begin(files, backupName);
  if (!writer) return writer.error();
  std::array<uint8_t, kBlockSize> block{};
  while (true) {
    Result<size_t> got = (*input)->Read(block);
    if (!got) return got.error();
    if (*got == 0) break;
    // A short write is remembered by the writer and fails the commit.
    writer->file().Write(std::span(block.data(), *got));
  }
  input->reset();
  return writer->Commit();
}

}  // namespace

DosError MakeBackupCopy(FileSystem& files, std::string_view name, std::string_view backupName) {
  Result<DosStamp> stamp = files.GetStamp(name);
  if (!stamp) return stamp.error();
  if (files.FileExists(backupName)) {
    const DosError deleted = files.Delete(backupName);
    if (deleted != DosError::None) return deleted;
  }
  // A second name shares the stamp already.
  if (files.Link(name, backupName) == DosError::None) return DosError::None;
  const DosError copied = CopyInto(files, name, backupName);
  if (copied != DosError::None) return copied;
  return files.SetStamp(backupName, *stamp);
}

}  // namespace platform
