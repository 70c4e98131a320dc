// The editors' unsaved text when the program is ended from outside (a signal): kept in
// recovery files beside the edited files before the shut-down, and offered at the next start.
// The original files are never written here; only the user's own save does that.
#pragma once

#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/file_system.h"
#include "platform/services.h"

namespace qvl {

// An edited file whose unsaved text the next start will not offer, and why: it could not be
// written (no recovery file), or the index could not (the text is in the recovery file).
struct TextNotKept {
  std::string editedFile;
  std::string recoveryFile;
  platform::DosError error = platform::DosError::None;
};

// Writes the text of every modified editor on the desktop (the clipboard's aside) to a
// recovery file of its own, each written whole or not at all, and lists them in the index
// with those kept before. A window opened on a recovery file writes to that file again.
// Gives the texts the next start will not offer.
std::vector<TextNotKept> KeepModifiedTexts(platform::FileSystem& files);

// The line written on the text screen after the closing banner for a text not kept.
std::string TextNotKeptLine(const TextNotKept& lost);

// At start-up: for every kept text, asks whether to open it. Yes opens an editor window on it
// under the edited file's name (the recovery file goes once the text is saved or the window
// closed); No deletes the recovery file; Cancel keeps it for the next start.
void OfferKeptTexts(platform::Services& services);

}  // namespace qvl
