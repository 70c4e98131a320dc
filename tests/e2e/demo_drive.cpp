#include "tests/e2e/demo_drive.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace e2e {

DemoDrive::DemoDrive() {
  char pattern[] = "/tmp/qvl-e2e-XXXXXX";
  base_ = mkdtemp(pattern);
  root_ = base_ + "/C";
  std::string command = std::string("bash ") + QVL_SOURCE_DIR + "/scripts/make-demo-drive.sh " +
                        root_ + " " + QVL_DISK_DIR;
  if (std::system(command.c_str()) != 0) throw std::runtime_error("demo drive not made");
}

DemoDrive::~DemoDrive() {
  std::filesystem::remove_all(base_);
}

}  // namespace e2e
