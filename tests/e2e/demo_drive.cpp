#include "tests/e2e/demo_drive.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace e2e {

DemoDrive::DemoDrive(Kind kind) {
  char pattern[] = "/tmp/qvl-e2e-XXXXXX";
  base_ = mkdtemp(pattern);
  root_ = base_ + "/C";
  // The drive is installed from this build's distribution directory with its tool.
  std::string command = std::string("QVL_SETUP_DRIVE='") + QVL_SETUP_DRIVE_PATH + "' bash " +
                        QVL_SOURCE_DIR + "/scripts/make-demo-drive.sh " +
                        (kind == Kind::Empty ? "--empty " : "") + root_ + " " + QVL_DISK_DIR;
  if (std::system(command.c_str()) != 0) throw std::runtime_error("demo drive not made");
}

DemoDrive::~DemoDrive() {
  std::filesystem::remove_all(base_);
}

}  // namespace e2e
