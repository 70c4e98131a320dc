// The run of a build text tool, "<tool> <source> <output>": the source is read whole and
// converted, and the output is written only when the conversion found no error. Errors go to
// the standard error output, one a line as "file:line: message"; the exit code is then 1 and
// the output is left as it was. Names are host paths.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "tools/helpc/source_error.h"

namespace helpc {

struct TextToolSteps {
  // Converts the source (its text and its path) and keeps the result for `write`; the errors
  // it found.
  std::function<std::vector<SourceError>(const std::string& source, const std::string& path)>
      convert;
  // Puts the converted contents into the file it is given; false means it failed.
  std::function<bool(platform::File&)> write;
};

// The exit code: 0, or 1 after the errors have been shown.
int RunTextTool(int argc, char** argv, std::string_view usage, const TextToolSteps& steps);

}  // namespace helpc
