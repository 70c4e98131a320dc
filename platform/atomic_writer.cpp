/*
 * Writes new contents to a temporary file beside the target and puts it in the target's place only
 * on Commit, so a failed write leaves the target alone. Begin creates the temporary file, callers
 * write through file(), and the wrapper behind it remembers the first write failure for Commit to
 * check. A writer that goes away without a successful Commit deletes the temporary file. A null
 * files_ marks a writer with nothing left to clean up.
 */
#include "platform/atomic_writer.h"

#include <utility>

namespace platform {

// Passes every call on to the temporary file and keeps the first write failure. Once the
// file is released, every call fails with InvalidHandle.
class AtomicWriter::TrackedFile : public File {
 public:
  explicit TrackedFile(std::unique_ptr<File> file) : file_(std::move(file)) {}

  Result<size_t> Read(std::span<uint8_t> buffer) override {
    if (!file_) return DosError::InvalidHandle;
    return file_->Read(buffer);
  }
  Result<size_t> Write(std::span<const uint8_t> bytes) override {
    if (!file_) return DosError::InvalidHandle;
    Result<size_t> written = file_->Write(bytes);
    // Only the first failure is kept, so a later write that succeeds cannot hide it. A short write
    // counts too: 60 of 100 bytes records DiskFull, though the caller gets the count 60.
    if (failure_ == DosError::None) {
      if (!written) {
        failure_ = written.error();
      } else if (*written < bytes.size()) {
        failure_ = DosError::DiskFull;
      }
    }
    return written;
  }
  DosError Seek(uint64_t position) override {
    return file_ ? file_->Seek(position) : DosError::InvalidHandle;
  }
  Result<uint64_t> Size() override {
    if (!file_) return DosError::InvalidHandle;
    return file_->Size();
  }
  DosError Flush() override { return file_ ? file_->Flush() : DosError::InvalidHandle; }

  // The temporary file itself; every call here fails from then on.
  std::unique_ptr<File> Release() { return std::move(file_); }
  DosError failure() const { return failure_; }

 private:
  std::unique_ptr<File> file_;
  DosError failure_ = DosError::None;
};

Result<AtomicWriter> AtomicWriter::Begin(FileSystem& files, std::string_view target,
                                         Durability durability) {
  std::string temporaryName;
  Result<std::unique_ptr<File>> file = files.CreateReplacementBeside(target, temporaryName);
  if (!file) return file.error();
  return AtomicWriter(files, std::string(target), std::move(temporaryName), std::move(*file),
                      durability);
}

AtomicWriter::AtomicWriter(FileSystem& files, std::string target, std::string temporaryName,
                           std::unique_ptr<File> file, Durability durability)
    : files_(&files),
      target_(std::move(target)),
      temporaryName_(std::move(temporaryName)),
      file_(std::make_unique<TrackedFile>(std::move(file))),
      durability_(durability) {}

AtomicWriter::AtomicWriter(AtomicWriter&& other) noexcept
    : files_(std::exchange(other.files_, nullptr)),
      target_(std::move(other.target_)),
      temporaryName_(std::move(other.temporaryName_)),
      file_(std::move(other.file_)),
      durability_(other.durability_),
      committed_(other.committed_),
      commitResult_(other.commitResult_) {}

AtomicWriter& AtomicWriter::operator=(AtomicWriter&& other) noexcept {
  if (this != &other) {
    Abandon();
    files_ = std::exchange(other.files_, nullptr);
    target_ = std::move(other.target_);
    temporaryName_ = std::move(other.temporaryName_);
    file_ = std::move(other.file_);
    durability_ = other.durability_;
    committed_ = other.committed_;
    commitResult_ = other.commitResult_;
  }
  return *this;
}

AtomicWriter::~AtomicWriter() {
  Abandon();
}

void AtomicWriter::Abandon() {
  if (files_ == nullptr) return;
  // Closes the temporary file before it is deleted by name. After Commit the wrapper is already
  // empty.
  file_.reset();
  if (!committed_ || commitResult_ != DosError::None) files_->Delete(temporaryName_);
  files_ = nullptr;
}

File& AtomicWriter::file() {
  return *file_;
}

DosError AtomicWriter::Commit() {
  if (committed_) return commitResult_;
  // Set before the work, so a second Commit returns the first result, even a failure, and never
  // tries again.
  committed_ = true;
  commitResult_ = file_->failure();
  if (commitResult_ == DosError::None && durability_ == Durability::Forced) {
    commitResult_ = file_->Flush();
  }
  // Released on failure too: the local handle then closes on return, and Abandon deletes the file
  // later.
  std::unique_ptr<File> temporary = file_->Release();
  if (commitResult_ == DosError::None) {
    commitResult_ = files_->PutReplacementInPlace(std::move(temporary), temporaryName_, target_);
  }
  return commitResult_;
}

}  // namespace platform
