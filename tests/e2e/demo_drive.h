// A fresh demo drive C: in a temporary directory, prepared as the demo script prepares it:
// installed by the installer's own code (qvl-setup-drive), or empty but for the machine's
// root files, for INSTALL to install on.
#pragma once

#include <string>

namespace e2e {

class DemoDrive {
 public:
  enum class Kind { Installed, Empty };

  explicit DemoDrive(Kind kind = Kind::Installed);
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
