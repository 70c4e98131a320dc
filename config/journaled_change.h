// A change of several files that happens as a whole, even when the program is stopped in the
// middle of it (killed, or the machine turned off).
//
// Every new file is staged first: built complete and flushed under a temporary name beside
// the file it will replace, so that a full disk or a read error ends the change before
// anything was replaced, and nothing of it stays. Then the journal (change_journal.h) is
// written in one step, the staged files take their places and the renames are made in the
// journal's order, and the journal is removed. A journal found at the next start means the
// program stopped in between: CompleteJournal carries its steps out again (each can be
// repeated; what was done already is passed over), so the files end as the finished change
// would have left them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/change_journal.h"
#include "platform/file_system.h"

namespace qvl {

// Makes the file it is given the name of, replacing it as a whole (as CopyFile,
// CopyWithHeader and WriteRecordFile do).
using StageWriter = std::function<platform::DosError(const std::string& stagedName)>;

class JournaledChange {
 public:
  JournaledChange(platform::FileSystem& files, ChangePurpose purpose, std::string description);
  // Staged files of a change that was never written down are deleted.
  ~JournaledChange();
  JournaledChange(const JournaledChange&) = delete;
  JournaledChange& operator=(const JournaledChange&) = delete;

  // The new contents of `target`, made by `write` under a temporary name beside it, which is
  // given back. `source` names the file the target becomes a copy of, if any: should the
  // staged file be gone when a stopped change is completed, the target is copied from it
  // again. Fails with AccessDenied for a read-only target or a directory, or with the error
  // of making the temporary file or of `write`; nothing of that file stays then.
  platform::Result<std::string> Stage(std::string_view target, const StageWriter& write,
                                      std::string_view source = {});
  // `from` is to be renamed to `to`; the caller has made sure `from` exists and `to` does not.
  void Rename(std::string_view from, std::string_view to);

  // A change still pending from a stop is completed first. Then the journal, the steps and
  // the journal's removal. A failure before the journal is written, or of the first step,
  // leaves every file as it was and nothing pending; a later step's failure keeps the
  // journal, and the next start completes the change. Further calls report the first result.
  platform::DosError Commit();
  // The file whose step failed (the journal itself when it could not be written or removed).
  const std::string& failedFile() const { return failedFile_; }
  // True once the journal was written: the change is finished, now or at the next start.
  bool written() const { return journalWritten_; }

 private:
  void DeleteStaged();

  platform::FileSystem& files_;
  ChangeJournal journal_;
  std::vector<std::string> staged_;
  bool committed_ = false;
  bool journalWritten_ = false;
  platform::DosError result_ = platform::DosError::None;
  std::string failedFile_;
};

struct JournalCompletion {
  enum class Status {
    NoJournal,  // nothing was pending
    Completed,  // the change was finished and the journal removed
    Damaged,    // the journal could not be read as one; it was set aside (fileName)
    Failed,     // a step failed (fileName, error); the journal stays for another try
  };
  Status status = Status::NoJournal;
  ChangeJournal journal;  // Completed and Failed: the change
  std::string fileName;
  platform::DosError error = platform::DosError::None;
};

// Finishes the change a journal left behind describes.
JournalCompletion CompleteJournal(platform::FileSystem& files);

// The staged files a journal still waiting to be completed needs; none without one.
std::vector<std::string> FilesOfPendingJournal(platform::FileSystem& files);

}  // namespace qvl
