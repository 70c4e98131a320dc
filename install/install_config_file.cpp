/*
 * Tests for the file before opening it, so that a missing list and a damaged one give the user
 * different messages.
 */
#include "install/install_config_file.h"

#include "config/user_messages.h"
#include "tv/objects/buf_stream.h"

namespace qvl {

InstallConfigFileRead ReadInstallConfigFile(platform::FileSystem& files) {
  InstallConfigFileRead read;
  if (!files.FileExists(kInstallConfigFile)) {
    read.message = "INSTALL.CFG Not Found.";
    return read;
  }
  tv::TBufStream stream(files, kInstallConfigFile, tv::stOpenRead, kInstallConfigBufferSize);
  InstallConfigDecoding decoding = DecodeInstallConfig(stream);
  if (decoding.config) {
    read.config = std::move(decoding.config);
  } else {
    // The decoder sets a problem whenever it returns no configuration, so the middle line has
    // text.
    read.message =
        CentredText({"INSTALL.CFG Is Damaged:", decoding.problem, "Nothing Was Installed."});
  }
  return read;
}

}  // namespace qvl
