/*
 * Creates a uniquely named directory when constructed and deletes the whole tree when destroyed,
 * so an object's lifetime bounds every path made through it.
 */
#include "platform/tests/temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace platform::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qvl-platform-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload reports a failed removal in `error` instead of throwing from a
  // destructor.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

std::string TempDir::MakeSubdirectory(const std::string& relative) const {
  std::filesystem::path directory = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(directory);
  return directory.string();
}

}  // namespace platform::testing
