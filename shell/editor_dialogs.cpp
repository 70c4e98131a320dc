/*
 * Answers the editor's requests for user interaction: EditorDialogHandler maps a dialog code to a
 * message box or an input dialog and returns the command that closed it. The meaning of `info`
 * depends on the code, so the editor and the switch must agree on the type passed: a file name, a
 * cursor point, a rename pair or a find or replace record. Input dialogs exchange their contents
 * as raw bytes through RunDialog, which makes the order of controls in the builders part of the
 * data format. Where no dialog can be run, the answer is cmCancel.
 */
#include "shell/editor_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tv/app/program.h"
#include "tv/controls/button.h"
#include "tv/controls/check_boxes.h"
#include "tv/controls/history.h"
#include "tv/controls/input_line.h"
#include "tv/controls/label.h"
#include "tv/dialogs/file_dialog.h"
#include "tv/dialogs/message_box.h"
#include "tv/editor/editor_dialog.h"
#include "tv/editor/file_editor.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

constexpr uint16_t kErrorBox = tv::mfError | tv::mfOKButton;
constexpr uint16_t kQuestionBox = tv::mfInformation | tv::mfYesNoCancel;
// Writing over a file that changed behind the editor's back, and what the editor was told.
constexpr uint16_t kOverwriteQuestionBox = tv::mfWarning | tv::mfYesNoCancel;
constexpr uint16_t kNoticeBox = tv::mfWarning | tv::mfOKButton;

// The replace question's box and how far up the desktop it sits.
constexpr int kPromptWidth = 40;
constexpr int kPromptHeight = 7;
constexpr int kPromptTop = 1;
constexpr int kPromptRowsAboveBottom = 2;

// A null `info` gives an empty name. The static string is needed because the function returns a
// reference, which must outlive the call.
const std::string& FileNameOf(void* info) {
  static const std::string kNone;
  return info != nullptr ? *static_cast<const std::string*>(info) : kNone;
}

// "Save file as" on the editor's file name, which it changes only on OK.
uint16_t SaveAsDialog(std::string& fileName) {
  if (tv::EditorFileSystem == nullptr) return tv::cmCancel;
  auto* dialog = new tv::TFileDialog(*tv::EditorFileSystem, "*.*", "Save file as", "~N~ame",
                                     tv::fdOKButton, kSaveAsHistory);
  // The dialog's data is a length byte followed by the characters: "A.TXT" is stored as 5 in
  // record[0] and the text in bytes 1 to 5. The buffer starts zeroed, so the bytes after the name
  // are defined.
  std::vector<uint8_t> record(dialog->DataSize(), 0);
  if (!record.empty()) {
    // The name is cut to the shortest of its own length, the room left after the length byte, and
    // kMaxPath.
    const size_t length =
        std::min({fileName.size(), record.size() - 1, static_cast<size_t>(tv::kMaxPath)});
    record[0] = static_cast<uint8_t>(length);
    std::copy_n(fileName.begin(), length, record.begin() + 1);
  }
  const uint16_t result = RunDialog(dialog, record);
  if (result != tv::cmCancel && !record.empty()) {
    // The length byte is limited to the buffer again on the way back, so the copy cannot read past
    // the end of the record.
    const size_t length = std::min<size_t>(record[0], record.size() - 1);
    fileName.assign(reinterpret_cast<const char*>(record.data() + 1), length);
  }
  return result;
}

// An input line for a text to find or a new text, with its label and history button.
tv::TInputLine* InsertTextLine(tv::TDialog& dialog, int row, int right, std::string_view label,
                               int labelRight, uint16_t historyId) {
  // The parts are placed from `row` and `right`: with 3 and 32 the input spans columns 3 to 32,
  // its label sits on row 2, and the history button takes the three columns from 32.
  auto* input =
      new tv::TInputLine(tv::TRect(3, row, right, row + 1), static_cast<int>(tv::kMaxFindText));
  dialog.Insert(input);
  dialog.Insert(new tv::TLabel(tv::TRect(2, row - 1, labelRight, row), label, input));
  dialog.Insert(new tv::THistory(tv::TRect(right, row, right + 3, row + 1), input, historyId));
  return input;
}

}  // namespace

// Takes the dialog over: callers must not use the pointer afterwards. Results come back through
// `data`, which has to stay alive for the whole call; an empty span suits a dialog without data.
uint16_t RunDialog(tv::TDialog* dialog, std::span<uint8_t> data) {
  if (tv::TProgram::application == nullptr) {
    delete dialog;
    return tv::cmCancel;
  }
  return tv::TProgram::application->ExecuteDialog(dialog, data);
}

tv::TDialog* BuildFindDialog() {
  auto* dialog = new tv::TDialog(tv::TRect(0, 0, 38, 12), "Find");
  dialog->options |= tv::ofCentered;
  tv::TInputLine* find = InsertTextLine(*dialog, 3, 32, "~T~ext to find", 15, kFindHistory);
  // Data is transferred in insertion order, so the text line must come before the check boxes, as
  // the find record expects. Each box is one bit, counted from the first.
  dialog->Insert(
      new tv::TCheckBoxes(tv::TRect(3, 5, 35, 7), {"~C~ase sensitive", "~W~hole words only"}));
  dialog->Insert(new tv::TButton(tv::TRect(14, 9, 24, 11), "O~K~", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(tv::TRect(26, 9, 36, 11), "Cancel", tv::cmCancel, tv::bfNormal));
  // Later insertions can move the focus, so it is put back on the search text last.
  find->Select();
  return dialog;
}

tv::TDialog* BuildReplaceDialog() {
  auto* dialog = new tv::TDialog(tv::TRect(0, 0, 40, 16), "Replace");
  dialog->options |= tv::ofCentered;
  tv::TInputLine* find = InsertTextLine(*dialog, 3, 34, "~T~ext to find", 15, kFindHistory);
  InsertTextLine(*dialog, 6, 34, "~N~ew text", 12, kReplaceHistory);
  // The first two boxes keep the positions they have in the find dialog; the two that apply only
  // to replacing follow them, so the shared options use the same bits.
  dialog->Insert(new tv::TCheckBoxes(
      tv::TRect(3, 8, 37, 12),
      {"~C~ase sensitive", "~W~hole words only", "~P~rompt on replace", "~R~eplace all"}));
  dialog->Insert(new tv::TButton(tv::TRect(17, 13, 27, 15), "O~K~", tv::cmOK, tv::bfDefault));
  dialog->Insert(new tv::TButton(tv::TRect(28, 13, 38, 15), "Cancel", tv::cmCancel, tv::bfNormal));
  find->Select();
  return dialog;
}

// Places the prompt so that it does not cover the match. On a desktop of 80 by 23 starting at
// screen row 1, the box first spans columns 20 to 60 and rows 1 to 8. Its bottom is screen row 9,
// so limitRow is 10; a cursor at row 10 or above moves the box down by 23 - 8 - 2 = 13, to rows 14
// to 21. The cursor must be in screen coordinates, while the result is in desktop coordinates.
tv::TRect ReplacePromptBounds(tv::TPoint cursor) {
  const tv::TDeskTop* deskTop = tv::TProgram::deskTop;
  tv::TRect bounds(0, kPromptTop, kPromptWidth, kPromptTop + kPromptHeight);
  if (deskTop == nullptr) return bounds;
  bounds.Move((deskTop->size.x - kPromptWidth) / 2, 0);
  const int limitRow = deskTop->MakeGlobal(bounds.b).y + 1;
  if (cursor.y <= limitRow) {
    bounds.Move(0, deskTop->size.y - (kPromptTop + kPromptHeight) - kPromptRowsAboveBottom);
  }
  return bounds;
}

uint16_t EditorDialogHandler(int dialog, void* info) {
  switch (dialog) {
    case tv::edOutOfMemory:
      return tv::MessageBox("Not enough memory for this operation.", kErrorBox);
    case tv::edReadError:
      return tv::MessageBox("Error reading file %s.", {FileNameOf(info)}, kErrorBox);
    case tv::edWriteError:
      return tv::MessageBox("Error writing file %s.", {FileNameOf(info)}, kErrorBox);
    case tv::edCreateError:
      return tv::MessageBox("Error creating file %s.", {FileNameOf(info)}, kErrorBox);
    case tv::edSaveModify:
      return tv::MessageBox("%s has been modified. Save?", {FileNameOf(info)}, kQuestionBox);
    case tv::edSaveUntitled:
      return tv::MessageBox("Save untitled file?", kQuestionBox);
    case tv::edSaveAs:
      // Unlike the file name messages, this case needs a non-null `info`, and the string must be
      // writable because a confirmed name is stored in it.
      return SaveAsDialog(*static_cast<std::string*>(info));
    case tv::edFind:
      // Bytes() exposes the caller's own record, so what the user enters lands there without a
      // copy back.
      return RunDialog(BuildFindDialog(), static_cast<tv::TFindDialogRec*>(info)->Bytes());
    case tv::edSearchFailed:
      return tv::MessageBox("Search string not found.", kErrorBox);
    case tv::edReplace:
      return RunDialog(BuildReplaceDialog(), static_cast<tv::TReplaceDialogRec*>(info)->Bytes());
    case tv::edReplacePrompt:
      return tv::MessageBoxRect(ReplacePromptBounds(*static_cast<const tv::TPoint*>(info)),
                                "Replace this occurence?", kQuestionBox);
    case tv::edChangedOnDisk:
      return tv::MessageBox("%s has changed on disk since it was opened. Save over it?",
                            {FileNameOf(info)}, kOverwriteQuestionBox);
    case tv::edGoneFromDisk:
      return tv::MessageBox("%s no longer exists on disk. Save it under this name?",
                            {FileNameOf(info)}, kOverwriteQuestionBox);
    case tv::edChangedUnderEdit:
      return tv::MessageBox("%s has changed on disk. The window keeps your unsaved changes.",
                            {FileNameOf(info)}, kNoticeBox);
    case tv::edDeletedUnderEdit:
      return tv::MessageBox("%s has been deleted. The window keeps your unsaved changes.",
                            {FileNameOf(info)}, kNoticeBox);
    case tv::edRenamedUnderEdit: {
      const auto* rename = static_cast<const tv::TFileRename*>(info);
      return tv::MessageBox("%s has been renamed %s. The window keeps your unsaved changes.",
                            {rename->from, rename->to}, kNoticeBox);
    }
    // An unknown code counts as a cancel, so the editor is never told yes to a question that was
    // not asked.
    default:
      return tv::cmCancel;
  }
}

}  // namespace qvl
