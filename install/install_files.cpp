#include "install/install_files.h"

#include <memory>
#include <span>
#include <vector>

#include "platform/atomic_writer.h"

namespace qvl {

namespace {

using platform::DosError;

}  // namespace

std::string TargetPath(std::string_view destination, std::string_view fileName) {
  std::string path(destination);
  if (!path.ends_with('\\')) path += '\\';
  path += fileName;
  return path;
}

IoResult InstallFiles(platform::FileSystem& files, const TInstallConfig& config,
                      std::string_view destination, CopyProgress& progress) {
  uint16_t fileNumber = 0;
  uint32_t copied = 0;
  const TInstallFileList& list = config.Files();
  for (int i = 0; i < list.Count(); ++i) {
    const TInstallFileEntry* entry = list.EntryAt(i);
    if (entry == nullptr) continue;
    ++fileNumber;
    const std::string target = TargetPath(destination, entry->TargetName());
    progress.StartFile(fileNumber, entry->SourceName(), target);
    if (IoResult failed = CopyInstallFile(files, entry->SourceName(), target, copied, progress)) {
      return failed;
    }
  }
  return std::nullopt;
}

IoResult CopyInstallFile(platform::FileSystem& files, std::string_view source,
                         std::string_view target, uint32_t& copied, CopyProgress& progress) {
  platform::Result<std::unique_ptr<platform::File>> input =
      files.Open(source, platform::OpenMode::Read);
  if (!input) return Failed(input.error(), source);
  // The product files can be installed again, so the host writes them in its own time, as
  // a plain copy would; the configuration files and records made afterwards are forced.
  platform::Result<platform::AtomicWriter> writer =
      platform::AtomicWriter::Begin(files, target, platform::AtomicWriter::Durability::Deferred);
  if (!writer) return Failed(writer.error(), target);
  std::vector<uint8_t> buffer(kInstallCopyBufferSize);
  while (true) {
    platform::Result<size_t> got = (*input)->Read(buffer);
    if (!got) return Failed(got.error(), source);
    if (*got == 0) break;
    platform::Result<size_t> written = writer->file().Write(std::span(buffer.data(), *got));
    if (!written) return Failed(written.error(), target);
    // A short write means the target's disk is full.
    if (*written < *got) return Failed(DosError::DiskFull, target);
    copied += static_cast<uint32_t>(*written);
    progress.BytesCopied(copied);
  }
  input->reset();
  // A program copied from the disk stays one on hosts that mark programs.
  if (IoResult failed = Failed(files.CopyProgramMark(source, writer->temporaryName()), target)) {
    return failed;
  }
  if (IoResult failed = Failed(writer->Commit(), target)) return failed;
  platform::Result<platform::DosStamp> stamp = files.GetStamp(source);
  if (!stamp) return Failed(stamp.error(), source);
  return Failed(files.SetStamp(target, *stamp), target);
}

}  // namespace qvl
