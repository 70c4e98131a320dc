// The installation sequence, run once when INSTALL starts and again on every Begin: the
// introduction, the list of files, the state and setup records, the options, the
// destination directory, the copy of the files, the destination made the current
// directory, the root configuration, the records written, and the completion.
//
// Every question and window goes through the InstallerUi, so that the same sequence serves
// the installer's screen and the unattended set-up of a drive.
#pragma once

#include <memory>
#include <string_view>

#include "core/config_state.h"
#include "core/setup_record.h"
#include "install/installer_ui.h"
#include "install/io_failure.h"
#include "platform/file_system.h"

namespace qvl {

// The records a run loads and the options edit; they stay with the program when a run
// stops early, until the next run replaces them.
struct InstallationRecords {
  std::unique_ptr<TConfigState> StateRec;
  std::unique_ptr<TSetupRecord> SetupRec;
};

enum class InstallationEnd {
  Completed,  // everything done; the destination is the current directory
  Stopped,    // Esc on the introduction, Cancel on the options, or no usable INSTALL.CFG
  Failed,     // an input/output operation failed; the program is to end with its error
};

struct InstallationResult {
  InstallationEnd end = InstallationEnd::Stopped;
  // Failed: the error and the file.
  IoFailure failure;
};

// The stream types of every file the installation reads or writes: the framework's, the
// records and the list of configurations, and INSTALL.CFG's. Once at start, before the first
// run; false when a number was already taken by another type.
[[nodiscard]] bool RegisterInstallerStreamTypes();

InstallationResult RunInstallation(platform::FileSystem& files, InstallerUi& ui,
                                   InstallationRecords& records);

// Makes the directory `setup` names as the destination unless it exists (with one
// make-directory call: its parent must exist).
IoResult EnsureDestination(platform::FileSystem& files, const TSetupRecord& setup);

}  // namespace qvl
