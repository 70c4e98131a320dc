// Parsing of DOS names into drive, root flag and path components, and the DOS rules for
// comparing names (case-insensitive) and for walking "." and "..".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"

namespace platform {

struct DosPath {
  std::optional<char> drive;            // upper-case letter when the name has "X:"
  bool rooted = false;                  // the path part begins with a backslash
  std::vector<std::string> components;  // as written, "." and ".." included
};

// Splits a DOS name; '/' counts as a backslash. Fails with PathNotFound for an empty name
// or one holding a NUL or a colon outside the drive prefix.
Result<DosPath> ParseDosPath(std::string_view name);

// Appends `components` to `directory`, skipping "." and letting ".." remove one level but
// never more than `directory` holds (".." at a root stays at the root).
void WalkComponents(std::vector<std::string>& directory,
                    const std::vector<std::string>& components);

// DOS names are compared without regard to ASCII letter case.
bool SameDosName(std::string_view a, std::string_view b);
std::string DosUpper(std::string_view name);

// "C:\" followed by the components joined with backslashes.
std::string DriveForm(char drive, const std::vector<std::string>& components);

}  // namespace platform
