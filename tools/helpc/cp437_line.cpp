#include "tools/helpc/cp437_line.h"

#include <cstdint>
#include <cstdio>

#include "tv/terminal/codepage437.h"

namespace helpc {

namespace {

std::string CodePointName(char32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}

}  // namespace

Cp437Line EncodeCp437Line(std::string_view utf8, std::string_view allowedControls) {
  Cp437Line line;
  int column = 0;
  for (size_t at = 0; at < utf8.size();) {
    ++column;
    const int length = tv::Utf8SequenceLength(static_cast<uint8_t>(utf8[at]));
    std::optional<char32_t> codePoint;
    if (length > 0 && at + static_cast<size_t>(length) <= utf8.size()) {
      codePoint = tv::DecodeUtf8Sequence(utf8.substr(at, static_cast<size_t>(length)));
    }
    if (!codePoint) {
      line.problem = Cp437Problem{column, "not UTF-8 text"};
      return line;
    }
    at += static_cast<size_t>(length);
    if (*codePoint < 0x80) {
      const char c = static_cast<char>(*codePoint);
      if ((*codePoint < 0x20 || *codePoint == 0x7F) &&
          allowedControls.find(c) == std::string_view::npos) {
        line.problem = Cp437Problem{
            column, c == '\t' ? "tab character (use spaces)" : "control character not allowed"};
        return line;
      }
      line.text.push_back(c);
      continue;
    }
    const std::optional<uint8_t> cp437 = tv::UnicodeToCp437(*codePoint);
    if (!cp437 || *cp437 < 0x20) {
      line.problem =
          Cp437Problem{column, CodePointName(*codePoint) + " has no form in code page 437"};
      return line;
    }
    line.text.push_back(static_cast<char>(*cp437));
  }
  return line;
}

}  // namespace helpc
