// A failed input/output operation of the installer: the DOS error and the file it met.
// Such a failure ends the program, with the error number as its exit code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace qvl {

struct IoFailure {
  platform::DosError error = platform::DosError::None;
  std::string fileName;
};

// Nothing when the operation succeeded.
using IoResult = std::optional<IoFailure>;

// "DOS error 5 (Access denied) on C:\AUTOEXEC.BAT", for the text screen.
std::string DescribeFailure(const IoFailure& failure);

inline IoResult Failed(platform::DosError error, std::string_view fileName) {
  if (error == platform::DosError::None) return std::nullopt;
  return IoFailure{error, std::string(fileName)};
}

}  // namespace qvl
