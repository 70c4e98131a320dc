// The output of the build's text tools, named by host path and replaced whole: a failed run
// leaves the old output, never a part of a new one.
#pragma once

#include <functional>
#include <string_view>

#include "platform/file_system.h"

namespace helpc {

// `write` puts the new contents into the file it is given; false means it failed.
platform::DosError ReplaceOutputFile(platform::FileSystem& files, std::string_view path,
                                     const std::function<bool(platform::File&)>& write);

}  // namespace helpc
