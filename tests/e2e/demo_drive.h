// A fresh demo drive C: in a temporary directory, prepared as the demo script prepares it.
#pragma once

#include <string>

namespace e2e {

class DemoDrive {
 public:
  DemoDrive();
  ~DemoDrive();
  DemoDrive(const DemoDrive&) = delete;
  DemoDrive& operator=(const DemoDrive&) = delete;

  // Host directory of drive C: and of the program's directory C:\QVLMGR.
  const std::string& root() const { return root_; }
  std::string programDirectory() const { return root_ + "/QVLMGR"; }

 private:
  std::string base_;
  std::string root_;
};

}  // namespace e2e
