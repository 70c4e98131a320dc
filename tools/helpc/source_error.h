// An error the build's text tools found in a source file, named by the file and the line, as
// compilers and editors expect them: "file:line: message".
#pragma once

#include <string>

namespace helpc {

struct SourceError {
  std::string file;
  int line = 0;  // 0 for an error of the whole file
  std::string message;
  // "file:line: message", or "file: message" without a line.
  std::string Text() const;
  bool operator==(const SourceError&) const = default;
};

}  // namespace helpc
