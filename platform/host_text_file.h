// Reading a whole host file named by its host path (not by a DOS name): for input the
// program is pointed at from outside its drives, such as a machine profile.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The file's bytes; none, with the host's reason in `reason`, when it cannot be read.
std::optional<std::string> ReadHostTextFile(const std::string& path, std::string& reason);

}  // namespace platform
