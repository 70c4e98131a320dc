// The build's list of the product's files and the INSTALL.CFG made from it. The list has one
// file a line: its name on the distribution disk and, when it is to be stored under another
// name, that name after a blank; blank lines and lines beginning with '#' are skipped.
// Every problem is reported as "file:line: message".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "install/install_config.h"
#include "platform/dos_error.h"

namespace qvl {

struct ListError {
  std::string fileName;
  int line = 0;
  std::string message;

  std::string Text() const { return fileName + ":" + std::to_string(line) + ": " + message; }
};

struct ProductFile {
  std::string sourceName;
  std::string targetName;
  int line = 0;
};

struct ProductList {
  std::vector<ProductFile> files;
  std::vector<ListError> errors;
};

// Names must be plain DOS file names (install/install_config.h); no target name twice.
ProductList ParseProductList(std::string_view text, std::string_view listName);

// The size of a file of the distribution directory, by its name on the disk.
using FileSizeLookup = std::function<platform::Result<uint64_t>(std::string_view sourceName)>;

struct BuiltInstallConfig {
  // Set when there were no errors.
  std::unique_ptr<TInstallConfig> config;
  std::vector<ListError> errors;
};

// The list's files in order, with their sizes; FileCount is the number of files and
// TotalBytes their sum. A missing file, or sizes the file's 32-bit fields cannot hold, are
// errors at the file's line.
BuiltInstallConfig BuildInstallConfig(const ProductList& list, std::string_view listName,
                                      const FileSizeLookup& sizeOf);

}  // namespace qvl
