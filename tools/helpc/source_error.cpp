/*
 * Joins file, line and message, leaving out lines below 1.
 */
#include "tools/helpc/source_error.h"

namespace helpc {

std::string SourceError::Text() const {
  if (line <= 0) return file + ": " + message;
  return file + ":" + std::to_string(line) + ": " + message;
}

}  // namespace helpc
