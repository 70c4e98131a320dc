// The "Configuration Error" dialog: tells the user which root files no longer match the
// copies of the configuration last copied there, and asks whether to write the root files
// back into that configuration, to make a new configuration of them, or to go on with the
// operation that asked.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qvl {

inline constexpr uint16_t hcConfigurationError = 73;

// Which root files differ from their copies; the number selects the dialog's message.
enum class RootMismatch : int {
  Autoexec = 0,
  ConfigSys = 1,
  Both = 2,
};

// The dialog's items, in their order.
enum class RootFilesChoice : int {
  ReplaceActiveFiles = 0,
  AddNewConfiguration = 1,
  ContinueOperation = 2,
};

// Runs the dialog modally on the desktop; the third item reads "~C~ontinue " followed by
// `operationText`. The chosen item, or nothing when the dialog was cancelled or could not
// be shown.
std::optional<RootFilesChoice> AskAboutChangedRootFiles(RootMismatch kind,
                                                        std::string_view operationText);

}  // namespace qvl
