// The rule for a configuration's FileName: a DOS base name that names a file of its own in
// the program's directory, so that FileName + ".A" and FileName + ".C" are plain files there.
#pragma once

#include <string_view>

namespace qvl {

// 1 to 8 characters DOS takes in file names (letters, digits and ! # $ % & ' ( ) - @ ^ _ `
// { } ~); no drive, backslash, dot or blank; not a device name (CON, PRN, AUX, NUL, COM1 to
// COM4, LPT1 to LPT3, in any letter case), which DOS would open instead of a file.
bool IsValidDosBaseName(std::string_view name);

bool IsDosDeviceName(std::string_view name);

}  // namespace qvl
