/*
 * Turns a failed operation into one line of text: number, description and file name.
 */
#include "install/io_failure.h"

namespace qvl {

std::string DescribeFailure(const IoFailure& failure) {
  return "DOS error " + std::to_string(static_cast<int>(failure.error)) + " (" +
         std::string(platform::DosErrorText(failure.error)) + ") on " + failure.fileName;
}

}  // namespace qvl
