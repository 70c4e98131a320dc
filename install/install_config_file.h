// Reading INSTALL.CFG from the current directory through a 512-byte buffered stream: the
// list of files, or the message that tells the user why there is none.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "install/install_config.h"
#include "platform/file_system.h"

namespace qvl {

inline constexpr std::string_view kInstallConfigFile = "INSTALL.CFG";
inline constexpr size_t kInstallConfigBufferSize = 512;

struct InstallConfigFileRead {
  // Set when the file was found and is sound.
  std::unique_ptr<TInstallConfig> config;
  // Otherwise the message box text: "INSTALL.CFG Not Found." or what is wrong with it.
  std::string message;
};

InstallConfigFileRead ReadInstallConfigFile(platform::FileSystem& files);

}  // namespace qvl
