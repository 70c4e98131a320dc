// qvl-setup-drive: the installation without a screen. Started in a distribution directory
// with the target drive mapped (QVL_DRIVE_C=...), it does what INSTALL does when every
// question is answered "go on": the files of INSTALL.CFG copied into the destination, the
// root files turned into the Standard Configuration, the Generic Configuration added, the
// records written. The demo drive and the end-to-end tests' drives are made with it, so that
// they are what an installation leaves. Exit code: 0, the DOS error number of a failed
// input/output operation, or 1 when the installation could not start.
#include <cstdio>
#include <string>

#include "install/installation.h"
#include "install/unattended_ui.h"
#include "platform/host_services.h"

int main() {
  if (!qvl::RegisterInstallerStreamTypes()) {
    std::fputs("qvl-setup-drive: the stream types cannot be registered.\n", stderr);
    return 1;
  }
  platform::HostServices host;
  platform::Services services = host.services();
  qvl::UnattendedUi ui(services.console);
  qvl::InstallationRecords records;
  const qvl::InstallationResult result = qvl::RunInstallation(services.files, ui, records);
  switch (result.end) {
    case qvl::InstallationEnd::Completed:
      return 0;
    case qvl::InstallationEnd::Stopped:
      std::fputs("qvl-setup-drive: nothing was installed.\n", stderr);
      return 1;
    case qvl::InstallationEnd::Failed:
      break;
  }
  const std::string message = "qvl-setup-drive: " + qvl::DescribeFailure(result.failure) + ".\n";
  std::fputs(message.c_str(), stderr);
  return static_cast<int>(result.failure.error);
}
