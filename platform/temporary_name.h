// The names of the temporary files CreateTemporaryBeside makes: "QV" followed by six
// hexadecimal digits, with the extension ".TMP" (QV00A3F1.TMP). A program that stopped before
// it could put such a file in place or delete it leaves it behind; the name tells those files
// from everything else in a directory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The name for `number`, of which the low 24 bits are used.
std::string TemporaryFileName(uint32_t number);

// True for a name of that form, in any letter case.
bool IsTemporaryFileName(std::string_view name);

}  // namespace platform
