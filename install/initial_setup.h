// The main program's data as the installer leaves it: the configuration state and setup
// records taken from the distribution disk or built, the machine's root AUTOEXEC.BAT and
// CONFIG.SYS turned into the "Standard Configuration" (DEFAULT.A, DEFAULT.C), the "Generic
// Configuration" (GENERIC.A, GENERIC.C) added, and QVLMGR.DAT, QVLMGR.CFG and QVLMGR.STP
// written.
//
// Every file is written whole or not at all: a new file beside it takes its place only once
// complete, so a failure (reported with the DOS error and the file) leaves no file cut short
// under its own name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/config_state.h"
#include "core/setup_record.h"
#include "install/installer_ui.h"
#include "install/io_failure.h"
#include "platform/file_system.h"

namespace qvl {

inline constexpr std::string_view kStandardDescription = "Standard Configuration";
inline constexpr std::string_view kGenericDescription = "Generic Configuration";

// A record chosen from the distribution disk, or the default.
template <class T>
struct ChosenRecord {
  std::unique_ptr<T> record;
  // Set when a file was there but held no record of the type or could not be read, so the
  // default stands in: the message box text telling the user.
  std::string message;
  // True when no file gave the record and the default stands in.
  bool isDefault = false;
};

// QVLMGR.CFG, else QVLMGR.CF_, else the default state record, from the current directory.
ChosenRecord<TConfigState> LoadStateRecord(platform::FileSystem& files);
// QVLMGR.STP, else QVLMGR.ST_, else the installer's default setup record.
ChosenRecord<TSetupRecord> LoadSetupRecord(platform::FileSystem& files);

// Appends to `target` (made when missing) the lines of the DOS text `source` that do not
// begin with "REM" in capitals, each cut to 255 characters and ended by CR LF. The source
// ends at its physical end or at a Ctrl-Z.
IoResult AppendNonRemarkLines(platform::FileSystem& files, std::string_view source,
                              std::string_view target);

// GENERIC.A and GENERIC.C in the current directory, replacing files of those names; the
// third line of GENERIC.A goes to `defaultDir`.
IoResult WriteGenericFiles(platform::FileSystem& files, std::string_view defaultDir);

// In the current directory, which is the destination: DEFAULT.A and DEFAULT.C made from the
// root files `rootPrefix` + "AUTOEXEC.BAT" and + "CONFIG.SYS", the root files replaced by
// them (content, date and time), the generic files, and QVLMGR.DAT listing both
// configurations, all under the "Configuration Installation" window.
IoResult InstallRootConfiguration(platform::FileSystem& files, InstallerUi& ui,
                                  const TSetupRecord& setup, std::string_view rootPrefix);

// QVLMGR.CFG, then QVLMGR.STP, in the current directory.
IoResult SaveRecords(platform::FileSystem& files, const TConfigState& state,
                     const TSetupRecord& setup);

}  // namespace qvl
