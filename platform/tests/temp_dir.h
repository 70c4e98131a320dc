// A fresh directory under the system's temporary directory for one test, removed with
// everything in it when the test ends.
#pragma once

#include <string>

namespace platform::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Makes a directory (and its parents) below this one and gives its host path.
  std::string MakeSubdirectory(const std::string& relative) const;

 private:
  std::string path_;
};

}  // namespace platform::testing
