// The end of a completed installation: the "Installation Completed" dialog, left on the
// desktop without a modal loop (its Readme and Exit buttons reach the application), and the
// read-me viewer windows its Readme button opens.
#pragma once

#include <string_view>

#include "platform/console.h"
#include "platform/file_system.h"

namespace qvl {

inline constexpr std::string_view kReadmeFile = "README.DOC";

void ShowCompletion();

// A viewer window on README.DOC in the current directory, over the whole desktop; the
// viewer tells the user when the file cannot be opened, and no window is inserted then.
void ViewReadme(platform::FileSystem& files, platform::Console& console);

}  // namespace qvl
