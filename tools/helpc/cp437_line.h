// One line of UTF-8 text turned into code page 437, the character set of the DOS screen and
// of the product's text files, or the first character that keeps it from being turned.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace helpc {

struct Cp437Problem {
  int column = 0;  // 1-based, counted in characters
  std::string message;
};

struct Cp437Line {
  std::string text;
  std::optional<Cp437Problem> problem;  // when set, text holds the part before it
};

// Control characters (below 20h, and those whose code page 437 form lies there) are refused
// unless listed in `allowedControls`; so are ill-formed UTF-8 and characters code page 437
// has no form for.
Cp437Line EncodeCp437Line(std::string_view utf8, std::string_view allowedControls = {});

}  // namespace helpc
