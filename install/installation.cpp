#include "install/installation.h"

#include <string>
#include <utility>

#include "core/record_types.h"
#include "install/initial_setup.h"
#include "install/install_config.h"
#include "install/install_config_file.h"
#include "install/install_files.h"
#include "tv/objects/framework_types.h"
#include "tv/views/commands.h"

namespace qvl {

namespace {

InstallationResult Stopped() {
  return InstallationResult{InstallationEnd::Stopped, {}};
}

InstallationResult FailedWith(const IoFailure& failure) {
  return InstallationResult{InstallationEnd::Failed, failure};
}

// INSTALL.CFG from the current directory; the user is told when it is missing or damaged.
std::unique_ptr<TInstallConfig> ReadInstallConfig(platform::FileSystem& files, InstallerUi& ui) {
  InstallConfigFileRead read = ReadInstallConfigFile(files);
  if (!read.config) ui.ShowError(read.message);
  return std::move(read.config);
}

template <class T>
std::unique_ptr<T> Chosen(ChosenRecord<T> chosen, InstallerUi& ui) {
  if (!chosen.message.empty()) ui.ShowError(chosen.message);
  return std::move(chosen.record);
}

IoResult CopyProductFiles(platform::FileSystem& files, InstallerUi& ui,
                          const TInstallConfig& config, const TSetupRecord& setup) {
  const std::unique_ptr<CopyProgress> progress = ui.OpenCopyProgress(config);
  return InstallFiles(files, config, setup.DefaultDir(), *progress);
}

}  // namespace

bool RegisterInstallerStreamTypes() {
  const bool framework = tv::RegisterFrameworkTypes();
  const bool records = RegisterRecordTypes();
  const bool list = RegisterConfigList();
  const bool install = RegisterInstallTypes();
  return framework && records && list && install;
}

IoResult EnsureDestination(platform::FileSystem& files, const TSetupRecord& setup) {
  if (files.DirectoryExists(setup.DefaultDir())) return std::nullopt;
  return Failed(files.MakeDirectory(setup.DefaultDir()), setup.DefaultDir());
}

InstallationResult RunInstallation(platform::FileSystem& files, InstallerUi& ui,
                                   InstallationRecords& records) {
  if (ui.RunIntroduction() == tv::cmCancel) return Stopped();
  // Checked before anything else is asked, so that a disk without a usable list stops here.
  if (!ReadInstallConfig(files, ui)) return Stopped();
  ChosenRecord<TConfigState> state = LoadStateRecord(files);
  const bool stateIsDefault = state.isDefault;
  records.StateRec = Chosen(std::move(state), ui);
  records.SetupRec = Chosen(LoadSetupRecord(files), ui);
  TSetupRecord& setup = *records.SetupRec;
  if (ui.ChangeInstallOptions(setup) == tv::cmCancel) return Stopped();
  // The default record names the standard copies in C:\QVLMGR; they are made in the chosen
  // destination, and QVLMGR's first Load compares the root files with them there.
  if (stateIsDefault) {
    records.StateRec->SetAutoexecCopy(TargetPath(setup.DefaultDir(), "DEFAULT.A"));
    records.StateRec->SetConfigCopy(TargetPath(setup.DefaultDir(), "DEFAULT.C"));
  }
  if (IoResult failed = EnsureDestination(files, setup)) return FailedWith(*failed);
  {
    // The list is read again for the copy, as it is now on the disk.
    std::unique_ptr<TInstallConfig> config = ReadInstallConfig(files, ui);
    if (!config) return Stopped();
    if (IoResult failed = CopyProductFiles(files, ui, *config, setup)) return FailedWith(*failed);
  }
  if (IoResult failed = Failed(files.ChangeDirectory(setup.DefaultDir()), setup.DefaultDir())) {
    return FailedWith(*failed);
  }
  const std::string rootPrefix = setup.BootDrive1();
  if (IoResult failed = InstallRootConfiguration(files, ui, setup, rootPrefix)) {
    return FailedWith(*failed);
  }
  if (IoResult failed = SaveRecords(files, *records.StateRec, setup)) return FailedWith(*failed);
  records.StateRec.reset();
  records.SetupRec.reset();
  ui.ShowCompletion();
  return InstallationResult{InstallationEnd::Completed, {}};
}

}  // namespace qvl
