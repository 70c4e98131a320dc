/*
 * Saves modified editor texts to recovery files and offers them again through an index that links
 * each recovery file to the file that was being edited. KeepModifiedTexts walks the desktop's
 * windows, writes the texts first and the index last, and returns what failed for TextNotKeptLine
 * to word. OfferKeptTexts reads that index, acts on the user's answer for each entry and writes
 * back the entries still wanted. An entry leaves the list there only after a successful delete.
 */
#include "shell/editor_recovery.h"

#include <algorithm>

#include "config/user_messages.h"
#include "core/file_helpers.h"
#include "platform/atomic_writer.h"
#include "platform/dos_path.h"
#include "shell/recovered_edit_window.h"
#include "shell/recovery_index.h"
#include "tv/app/program.h"
#include "tv/dialogs/message_box.h"
#include "tv/views/commands.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

// The colon counts as a separator too, so "C:\DOS\A.TXT" and "C:A.TXT" both give "A.TXT"; a name
// without any separator comes back whole.
std::string_view FilePart(std::string_view name) {
  const size_t separator = name.find_last_of("\\/:");
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

// The recovery file a window opened on a kept text still owns; empty for any other window.
std::string OwnRecoveryFile(tv::TEditWindow& window) {
  const auto* recovered = dynamic_cast<TRecoveredEditWindow*>(&window);
  return recovered != nullptr ? recovered->recoveryFile() : std::string();
}

// Copies the editor's buffer, so the edited file itself is not touched. An error from Begin
// returns before any text is written; after that, Commit's result alone tells whether the text was
// kept.
platform::DosError WriteText(platform::FileSystem& files, tv::TFileEditor& editor,
                             const std::string& name) {
  auto writer = platform::AtomicWriter::Begin(files, name);
  if (!writer) return writer.error();
  // A failed or short write makes Commit fail, and nothing then takes the name.
  editor.buffer().Save(writer->file());
  return writer->Commit();
}

std::string OfferText(const RecoveryEntry& entry) {
  const std::string kept(FilePart(entry.recoveryFile));
  return CentredText({"The Program Was Ended With Unsaved Changes To", entry.editedFile,
                      "They Were Kept In " + entry.recoveryFile + ".", "",
                      "Yes: Open Them In An Editor Window; " + kept,
                      "Is Deleted Once They Are Saved Or Discarded.",
                      "No: Delete " + kept + " Now.",
                      "Cancel: Keep It And Ask Again At The Next Start."});
}

void OpenKeptText(platform::Services& services, const RecoveryEntry& entry) {
  tv::TProgram* program = tv::TProgram::application;
  tv::TDeskTop* deskTop = tv::TProgram::deskTop;
  if (program == nullptr || deskTop == nullptr) return;
  auto* window = new TRecoveredEditWindow(deskTop->GetExtent(), entry, services.files);
  // A refused window is not inserted. The caller keeps the entry in either case, so the text is
  // not lost from the index.
  if (program->ValidView(window) == nullptr) return;
  deskTop->Insert(window);
}

}  // namespace

std::vector<TextNotKept> KeepModifiedTexts(platform::FileSystem& files) {
  std::vector<TextNotKept> notKept;
  tv::TDeskTop* deskTop = tv::TProgram::deskTop;
  if (deskTop == nullptr) return notKept;
  std::vector<RecoveryEntry> entries = ReadRecoveryIndex(files);
  std::vector<RecoveryEntry> keptNow;
  // Names given out during this run. FreeRecoveryName gets them so that two windows on the same
  // file do not end up sharing one recovery file.
  std::vector<std::string> taken;
  for (tv::TView* view : deskTop->SubViews()) {
    auto* window = dynamic_cast<tv::TEditWindow*>(view);
    if (window == nullptr) continue;
    tv::TFileEditor& editor = *window->editor;
    // A recovery name is made from the edited file's name, so an untitled text is passed over
    // along with the clipboard and unchanged texts.
    if (editor.IsClipboard() || !editor.Modified() || editor.fileName.empty()) continue;
    std::string name = OwnRecoveryFile(*window);
    if (name.empty()) name = FreeRecoveryName(files, editor.fileName, taken);
    if (name.empty()) {
      // No free name was found. FileExists serves as the reason, and the empty recovery file makes
      // TextNotKeptLine choose its "could not be kept" wording.
      notKept.push_back({editor.fileName, {}, platform::DosError::FileExists});
      continue;
    }
    taken.push_back(name);
    if (const platform::DosError error = WriteText(files, editor, name);
        error != platform::DosError::None) {
      notKept.push_back({editor.fileName, {}, error});
      continue;
    }
    keptNow.push_back({name, editor.fileName});
  }
  // With nothing newly written the index on disk is left as it was.
  if (keptNow.empty()) return notKept;
  for (const RecoveryEntry& kept : keptNow) {
    // A window opened on a recovery file writes to that same file again, so its old entry is still
    // in the list. Removing it before adding the new one leaves one entry for each recovery file,
    // compared by the rules for DOS names.
    std::erase_if(entries, [&](const RecoveryEntry& entry) {
      return platform::SameDosName(entry.recoveryFile, kept.recoveryFile);
    });
    entries.push_back(kept);
  }
  if (const platform::DosError error = WriteRecoveryIndex(files, entries);
      error != platform::DosError::None) {
    // Without the index the next start cannot find these texts, though their files were written.
    // Each is reported with its recovery file's name so that the user can open it by hand.
    for (const RecoveryEntry& kept : keptNow) {
      notKept.push_back({kept.editedFile, kept.recoveryFile, error});
    }
  }
  return notKept;
}

std::string TextNotKeptLine(const TextNotKept& lost) {
  const std::string reason(platform::DosErrorText(lost.error));
  if (lost.recoveryFile.empty()) {
    return "The unsaved changes to " + lost.editedFile + " could not be kept: " + reason + ".";
  }
  return "The unsaved changes to " + lost.editedFile + " are in " + lost.recoveryFile + ", but " +
         std::string(kRecoveryIndexFile) + " could not be written: " + reason + ".";
}

void OfferKeptTexts(platform::Services& services) {
  platform::FileSystem& files = services.files;
  if (!FileExists(files, kRecoveryIndexFile)) return;
  const std::vector<RecoveryEntry> listed = ReadRecoveryIndex(files);
  std::vector<RecoveryEntry> stillKept;
  for (const RecoveryEntry& entry : listed) {
    switch (AskUser(OfferText(entry), tv::mfYesNoCancel)) {
      case tv::cmYes:
        // The window lets the recovery file go once the text is dealt with.
        OpenKeptText(services, entry);
        // The entry stays listed while the window is open, so a text still unsaved when the
        // program ends is offered again.
        stillKept.push_back(entry);
        break;
      case tv::cmNo:
        if (const platform::DosError error = files.Delete(entry.recoveryFile);
            error != platform::DosError::None) {
          ReportFileError(services, "Cannot Delete", entry.recoveryFile, error);
          stillKept.push_back(entry);
        }
        break;
      // Any answer other than Yes or No keeps the text; only an explicit No deletes it.
      default:
        stillKept.push_back(entry);
        break;
    }
  }
  // Also drops the entries whose recovery file has gone.
  if (const platform::DosError error = WriteRecoveryIndex(files, stillKept);
      error != platform::DosError::None) {
    ReportWriteFailure(services, kRecoveryIndexFile, error);
  }
}

}  // namespace qvl
