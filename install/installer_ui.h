// What the installation asks of the user and shows them, kept apart from its logic: the
// installer's screen answers through its dialogs and windows (install/screen_ui.h); the
// unattended set-up of a drive answers every question itself (install/unattended_ui.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/setup_record.h"
#include "install/install_config.h"

namespace qvl {

// A window the installation opened; destroying the handle closes it.
class OpenedWindow {
 public:
  virtual ~OpenedWindow() = default;
};

// The window that shows the copy of the files.
class CopyProgress : public OpenedWindow {
 public:
  // File `number` (counted from 1) starts: its name on the disk and the path it goes to.
  virtual void StartFile(uint16_t number, std::string_view sourceName,
                         std::string_view targetPath) = 0;
  // The bytes copied so far, all files together.
  virtual void BytesCopied(uint32_t total) = 0;
};

class InstallerUi {
 public:
  virtual ~InstallerUi() = default;

  // The introduction: cmCancel stops the installation, anything else goes on.
  virtual uint16_t RunIntroduction() = 0;
  // The options on the setup record: cmOK with the destination and the boot drive filled
  // in, or cmCancel.
  virtual uint16_t ChangeInstallOptions(TSetupRecord& setup) = 0;
  // The bell and an error box; `text` follows the box text conventions (code 3 centres a
  // line, code 13 ends one).
  virtual void ShowError(std::string_view text) = 0;
  // The "File Installation In Progress" window for copying `config`'s files.
  virtual std::unique_ptr<CopyProgress> OpenCopyProgress(const TInstallConfig& config) = 0;
  // The "Configuration Installation" window showing `text`.
  virtual std::unique_ptr<OpenedWindow> OpenMessageWindow(std::string_view text) = 0;
  // Leaves what is shown on the screen for the user to read a while.
  virtual void Pause(std::chrono::milliseconds duration) = 0;
  // The "Installation Completed" dialog, left open.
  virtual void ShowCompletion() = 0;
};

}  // namespace qvl
