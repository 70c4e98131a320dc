// Helpers of the viewer and printing tests: a fake file system on which reading one file
// fails part way through, and text files of numbered lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fake_file_system.h"

namespace qvl::testing {

// Reads pass through until `goodBytes` have been read; then they fail with ReadFault.
class FailingReadFile : public platform::File {
 public:
  FailingReadFile(std::unique_ptr<platform::File> file, size_t goodBytes)
      : file_(std::move(file)), left_(goodBytes) {}

  platform::Result<size_t> Read(std::span<uint8_t> buffer) override {
    if (left_ == 0) return platform::DosError::ReadFault;
    platform::Result<size_t> got = file_->Read(buffer.first(std::min(buffer.size(), left_)));
    if (got) left_ -= *got;
    return got;
  }
  platform::Result<size_t> Write(std::span<const uint8_t> bytes) override {
    return file_->Write(bytes);
  }
  platform::DosError Seek(uint64_t position) override { return file_->Seek(position); }
  platform::Result<uint64_t> Size() override { return file_->Size(); }
  platform::DosError Flush() override { return file_->Flush(); }

 private:
  std::unique_ptr<platform::File> file_;
  size_t left_;
};

class ReadFailingFileSystem : public platform::FakeFileSystem {
 public:
  using platform::FakeFileSystem::FakeFileSystem;

  // Opens of exactly this name give a file that fails after `goodBytes`.
  void FailReadsOf(std::string_view name, size_t goodBytes) {
    name_ = name;
    goodBytes_ = goodBytes;
  }

  platform::Result<std::unique_ptr<platform::File>> Open(std::string_view name,
                                                         platform::OpenMode mode) override {
    platform::Result<std::unique_ptr<platform::File>> file = FakeFileSystem::Open(name, mode);
    if (!file || name != name_) return file;
    return std::unique_ptr<platform::File>(
        std::make_unique<FailingReadFile>(std::move(*file), goodBytes_));
  }

 private:
  std::string name_;
  size_t goodBytes_ = 0;
};

// `count` lines "Line 1", "Line 2", ..., each ended with CR LF.
inline std::string NumberedLines(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += "Line " + std::to_string(n) + "\r\n";
  return text;
}

}  // namespace qvl::testing
