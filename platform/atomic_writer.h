// Writing a file so that it is either fully replaced or left as it was: the new contents go
// to a temporary file beside the target, which takes the target's place only on Commit.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace platform {

class AtomicWriter {
 public:
  // What Commit does with the new contents before they take the target's place: force them
  // to the device, so that a machine stopped at any moment leaves the old file or the new
  // one; or leave the writing to the host, as a plain copy does (the replacement is still
  // whole or nothing for every reader): for a scratch file that is read back at once and
  // erased, and for files that can be made again, such as the installed product files.
  enum class Durability { Forced, Deferred };

  // Fails with AccessDenied when the target exists and is read-only, or with the error of
  // creating the temporary file.
  static Result<AtomicWriter> Begin(FileSystem& files, std::string_view target,
                                    Durability durability = Durability::Forced);

  AtomicWriter(AtomicWriter&& other) noexcept;
  AtomicWriter& operator=(AtomicWriter&& other) noexcept;
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;
  // Without a successful Commit the temporary file is deleted and the target is untouched.
  ~AtomicWriter();

  // The temporary file to write the new contents to. A failed or short write is remembered
  // and makes Commit fail.
  File& file();
  const std::string& temporaryName() const { return temporaryName_; }

  // Flushes the new contents and puts them in the target's place. Reports the first failed
  // write, the failed flush or the failed replacement; the target then stays as it was.
  // Further calls after the first report the same result.
  DosError Commit();

 private:
  class TrackedFile;

  AtomicWriter(FileSystem& files, std::string target, std::string temporaryName,
               std::unique_ptr<File> file, Durability durability);
  void Abandon();

  FileSystem* files_ = nullptr;
  std::string target_;
  std::string temporaryName_;
  std::unique_ptr<TrackedFile> file_;
  Durability durability_ = Durability::Forced;
  bool committed_ = false;
  DosError commitResult_ = DosError::None;
};

}  // namespace platform
