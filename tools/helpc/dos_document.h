// A product document (README.DOC, HISTORY.DOC, LICENSE.DOC) made from its UTF-8 source: the
// same lines in code page 437, each ended by CR LF, as DOS's TYPE and the program's viewer
// expect. Tabs and form feeds pass; other control characters and characters code page 437
// lacks are errors that name the file and the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/helpc/source_error.h"

namespace helpc {

struct DosDocument {
  std::string text;  // complete only when there are no errors
  std::vector<SourceError> errors;
};

// Lines may end in LF or in CR LF; a last line without an end gets one.
DosDocument MakeDosDocument(std::string_view utf8, std::string_view fileName);

}  // namespace helpc
