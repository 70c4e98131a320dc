// The program's side of the editor: EditorDialogHandler answers every request an editor makes
// (the messages of loading, saving and searching, the save questions, "Save file as", the
// Find and Replace dialogs and the replace question), RunDialog runs a dialog on a data
// record, and the Find and Replace dialogs are built here.
#pragma once

#include <cstdint>
#include <span>

#include "tv/dialogs/dialog.h"
#include "tv/views/geometry.h"

namespace qvl {

// History lists of the editor's dialogs.
inline constexpr uint16_t kFindHistory = 10;
inline constexpr uint16_t kReplaceHistory = 11;
inline constexpr uint16_t kSaveAsHistory = 101;

// Installed as the framework's EditorDialog; `info` is what the dialog code says it is (see
// tv/editor_dialog.h).
uint16_t EditorDialogHandler(int dialog, void* info);

// Checks the dialog with ValidView (cmCancel when refused), fills it from `data` when given,
// runs it modally on the desktop, reads it back into `data` unless it was cancelled, destroys
// it and returns the command that ended it.
uint16_t RunDialog(tv::TDialog* dialog, std::span<uint8_t> data = {});

// "Find": the text to find with its history, the two search options, OK and Cancel.
tv::TDialog* BuildFindDialog();
// "Replace": the text to find and the new text with their histories, four options, OK and
// Cancel.
tv::TDialog* BuildReplaceDialog();

// Where the replace question goes (desktop coordinates) for a cursor at `cursor` on the
// screen: centred across the top of the desktop, or at its bottom when the cursor is in the
// rows the top place would cover or above them.
tv::TRect ReplacePromptBounds(tv::TPoint cursor);

}  // namespace qvl
