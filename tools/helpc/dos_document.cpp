#include "tools/helpc/dos_document.h"

#include <algorithm>

#include "tools/helpc/cp437_line.h"

namespace helpc {

namespace {

constexpr std::string_view kAllowedControls = "\t\f";

}  // namespace

DosDocument MakeDosDocument(std::string_view utf8, std::string_view fileName) {
  DosDocument document;
  int number = 0;
  for (size_t start = 0; start < utf8.size();) {
    const size_t end = std::min(utf8.find('\n', start), utf8.size());
    std::string_view line = utf8.substr(start, end - start);
    start = end + 1;
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const Cp437Line encoded = EncodeCp437Line(line, kAllowedControls);
    if (encoded.problem) {
      document.errors.push_back({std::string(fileName), number,
                                 "character " + std::to_string(encoded.problem->column) + ": " +
                                     encoded.problem->message});
      continue;
    }
    document.text += encoded.text;
    document.text += "\r\n";
  }
  return document;
}

}  // namespace helpc
