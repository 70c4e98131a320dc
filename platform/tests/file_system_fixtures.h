// The two file systems under test, each with drives C and D and "C:\" current, and small
// helpers that write and read whole files through the FileSystem interface.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/fake_file_system.h"
#include "platform/file_system.h"
#include "platform/host_file_system.h"
#include "platform/tests/temp_dir.h"

namespace platform::testing {

class HostDrives {
 public:
  HostDrives()
      : files_({{'C', temp_.MakeSubdirectory("C")}, {'D', temp_.MakeSubdirectory("D")}},
               temp_.path() + "/C") {}
  FileSystem& files() { return files_; }

 private:
  TempDir temp_;
  HostFileSystem files_;
};

class FakeDrives {
 public:
  FakeDrives() { files_.AddDrive('D'); }
  FileSystem& files() { return files_; }

 private:
  FakeFileSystem files_;
};

inline DosError WriteWholeFile(FileSystem& files, std::string_view name,
                               std::string_view contents) {
  Result<std::unique_ptr<File>> file = files.Open(name, OpenMode::Create);
  if (!file) return file.error();
  Result<size_t> written =
      (*file)->Write(std::span(reinterpret_cast<const uint8_t*>(contents.data()), contents.size()));
  if (!written) return written.error();
  return *written == contents.size() ? DosError::None : DosError::DiskFull;
}

// The file's bytes, or "<error N>" when it cannot be read.
inline std::string ReadWholeFile(FileSystem& files, std::string_view name) {
  Result<std::unique_ptr<File>> file = files.Open(name, OpenMode::Read);
  if (!file) return "<error " + std::to_string(static_cast<int>(file.error())) + ">";
  std::string contents;
  uint8_t buffer[256];
  for (;;) {
    Result<size_t> count = (*file)->Read(buffer);
    if (!count) return "<error " + std::to_string(static_cast<int>(count.error())) + ">";
    if (*count == 0) return contents;
    contents.append(reinterpret_cast<const char*>(buffer), *count);
  }
}

// Names in a directory listing, in the listing's order.
inline std::vector<std::string> EntryNames(FileSystem& files, std::string_view directory) {
  std::vector<std::string> names;
  Result<std::vector<FileInfo>> entries = files.ListDirectory(directory);
  if (entries) {
    for (const FileInfo& entry : *entries) names.push_back(entry.name);
  }
  return names;
}

}  // namespace platform::testing
