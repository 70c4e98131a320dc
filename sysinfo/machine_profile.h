// Machine profiles: a PC described in plain text, one "keyword values" line at a time, read
// into the MachineDescription that a DescribedMachine answers from. A profile is outside
// input: every value is checked against its range, and the first line that is wrong stops
// the reading with the line's number and what is wrong with it. The keywords are listed
// in sysinfo/machines/README.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/machine_description.h"

namespace qvl {

struct ProfileError {
  int line = 0;
  std::string message;
};

struct ParsedProfile {
  platform::MachineDescription description;
  std::optional<ProfileError> error;
};

ParsedProfile ParseMachineProfile(std::string_view text);

// "FILE, line N: what is wrong".
std::string ProfileErrorText(std::string_view fileName, const ProfileError& error);

}  // namespace qvl
