// The "File Installation In Progress" window: the progress bar over the files of the list,
// the name of the file being copied, where it goes and the bytes copied so far. It sits on
// the desktop without a modal loop while the files are copied; each change is put on the
// screen at once, since no events are handled meanwhile.
#pragma once

#include <cstdint>
#include <string_view>

#include "install/install_config.h"
#include "install/installer_ui.h"
#include "install/progress_bar.h"
#include "tv/controls/static_text.h"
#include "tv/dialogs/dialog.h"

namespace qvl {

class TInstallProgressWindow : public tv::TDialog {
 public:
  // The bar's caption is "Installing " + the total of the sizes + " bytes"; it runs from 1
  // to the list's file count.
  explicit TInstallProgressWindow(const TInstallConfig& config);

  void StartFile(uint16_t number, std::string_view sourceName, std::string_view targetPath);
  void BytesCopied(uint32_t total);

  // Null when the bar could not be made.
  TProgressBar* bar() const { return bar_; }

 private:
  TProgressBar* bar_ = nullptr;
  tv::TStaticText* fileName_ = nullptr;
  tv::TStaticText* target_ = nullptr;
  tv::TStaticText* bytes_ = nullptr;
};

}  // namespace qvl
