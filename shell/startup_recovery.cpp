/*
 * Guards the program's directory with a lock, finishes a change that a journal still describes,
 * and deletes leftover temporary files. The order matters: the journal is completed before the
 * cleanup, and files that a journal still pending needs are spared by name. Problems with the
 * journal are shown to the user, while cleanup failures are silent.
 */
#include "shell/startup_recovery.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/activation.h"
#include "config/journaled_change.h"
#include "config/root_files.h"
#include "config/user_messages.h"
#include "platform/dos_path.h"
#include "platform/temporary_name.h"

namespace qvl {

namespace {

// The directory part of a DOS name with its closing backslash or colon ("C:\", "C:"); empty
// for a bare name, which lives in the current directory.
std::string DirectoryPart(std::string_view name) {
  // "C:\DOS\A.BAT" gives "C:\DOS\" and "C:A.BAT" gives "C:". The separator is kept so that a file
  // name can be appended directly.
  const size_t end = name.find_last_of("\\/:");
  return end == std::string_view::npos ? std::string() : std::string(name.substr(0, end + 1));
}

std::string FilePart(std::string_view name) {
  return std::string(name.substr(DirectoryPart(name).size()));
}

void TellCompleted(const JournalCompletion& completion) {
  const bool load = completion.journal.purpose == ChangePurpose::Load;
  ShowInformation(
      CentredText({load ? "QVLMGR Was Stopped While Loading" : "QVLMGR Was Stopped While Changing",
                   completion.journal.description,
                   load ? "The Load Has Been Completed." : "The Change Has Been Completed."}));
}

void TellNotCompleted(platform::Services& services, const JournalCompletion& completion) {
  const std::string reason = std::string(platform::DosErrorText(completion.error)) + ".";
  if (completion.status == JournalCompletion::Status::Damaged) {
    // For a damaged journal an empty fileName means that it could not be set aside, and then the
    // error supplies the reason. Otherwise fileName is the name it was kept under.
    const std::string kept = completion.fileName.empty()
                                 ? "It Could Not Be Set Aside: " + reason
                                 : "It Was Kept As " + completion.fileName + ".";
    ShowError(services, CentredText({std::string(kJournalFile) + " Is Damaged.", kept,
                                     "An Interrupted Change Was Not Completed."}));
    return;
  }
  ShowError(services, CentredText({"An Interrupted Change Of", completion.journal.description,
                                   "Could Not Be Completed:", "Cannot Write " + completion.fileName,
                                   reason, "It Is Tried Again At The Next Start."}));
}

}  // namespace

// On success the lock passes to the caller, who must hold it for as long as the directory is to
// stay guarded.
bool LockProgramDirectory(platform::Services& services, std::unique_ptr<platform::FileLock>& lock) {
  platform::Result<std::unique_ptr<platform::FileLock>> taken = services.files.Lock(kLockFile);
  if (taken) {
    lock = std::move(*taken);
    return true;
  }
  // A sharing violation alone means that another run holds the lock. After other errors the
  // program starts anyway, with `lock` left as it was.
  if (taken.error() != platform::DosError::SharingViolation) return true;
  services.console.Write("QVLMGR is already running in " + services.files.CurrentDirectory() +
                         ".\nOnly one QVLMGR at a time can work on its files.\n");
  return false;
}

void CompleteInterruptedChange(platform::Services& services) {
  const JournalCompletion completion = CompleteJournal(services.files);
  // No journal is the ordinary start and says nothing.
  switch (completion.status) {
    case JournalCompletion::Status::NoJournal:
      return;
    case JournalCompletion::Status::Completed:
      TellCompleted(completion);
      return;
    case JournalCompletion::Status::Damaged:
    case JournalCompletion::Status::Failed:
      TellNotCompleted(services, completion);
      return;
  }
}

void RemoveStaleTemporaries(platform::Services& services, const TSetupRecord& setup) {
  platform::FileSystem& files = services.files;
  std::vector<std::string> spared;
  // Spared names are compared without their directory and in capitals, so a name needed in one
  // directory is kept in the others too, which errs towards keeping files.
  for (const std::string& name : FilesOfPendingJournal(files)) {
    spared.push_back(platform::DosUpper(FilePart(name)));
  }
  // The program's directory holds its own files; the roots are where the staged root files go.
  std::vector<std::string> directories{""};
  // Two equal boot drives put the same directory in the list twice; the second pass merely looks
  // again.
  for (const std::string& bootDrive : {setup.BootDrive1(), setup.BootDrive2()}) {
    if (!bootDrive.empty()) {
      // The directory is cut from the full AUTOEXEC.BAT name, so the place searched is the one
      // where the root files are named.
      directories.push_back(DirectoryPart(RootFilesAt(BootDrivePrefix(bootDrive)).autoexec));
    }
  }
  for (const std::string& directory : directories) {
    platform::Result<std::vector<platform::FileInfo>> entries =
        files.ListDirectory(directory.empty() ? "." : directory);
    // A directory that cannot be listed is skipped, and the remaining ones are still cleaned.
    if (!entries) continue;
    for (const platform::FileInfo& entry : *entries) {
      if (entry.isDirectory || !platform::IsTemporaryFileName(entry.name)) continue;
      if (std::find(spared.begin(), spared.end(), platform::DosUpper(entry.name)) != spared.end()) {
        continue;
      }
      // The directory is empty or ends in its separator, so joining gives a full name. A file that
      // cannot be deleted simply stays.
      files.Delete(directory + entry.name);
    }
  }
}

}  // namespace qvl
