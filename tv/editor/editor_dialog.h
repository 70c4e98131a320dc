// What the editors ask of the program: the dialog codes of the EditorDialog callback through
// which an editor asks for every message and dialog it needs, the editor options word
// EditorFlags, and the data records of the Find and Replace dialogs as their controls read and
// write them (an input line's length byte and characters, a check box word low byte first).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tv {

// Dialog codes. The info that comes with each:
//   edOutOfMemory, edSearchFailed, edSaveUntitled: none (null);
//   edReadError, edWriteError, edCreateError, edSaveModify: the file name (const std::string*);
//   edSaveAs: the editor's file name (std::string*), which the dialog may change;
//   edFind: a TFindDialogRec*; edReplace: a TReplaceDialogRec*;
//   edReplacePrompt: the editor's cursor in screen coordinates (const TPoint*);
//   edChangedOnDisk, edGoneFromDisk (questions before a save), edChangedUnderEdit,
//   edDeletedUnderEdit (notices to a modified text): the file name (const std::string*);
//   edRenamedUnderEdit (notice to a modified text): a const TFileRename*.
inline constexpr int edOutOfMemory = 0;
inline constexpr int edReadError = 1;
inline constexpr int edWriteError = 2;
inline constexpr int edCreateError = 3;
inline constexpr int edSaveModify = 4;
inline constexpr int edSaveUntitled = 5;
inline constexpr int edSaveAs = 6;
inline constexpr int edFind = 7;
inline constexpr int edSearchFailed = 8;
inline constexpr int edReplace = 9;
inline constexpr int edReplacePrompt = 10;
// Saving over a file that changed on the disk since the editor loaded or saved it, and
// saving under a name whose file has gone since: Yes writes, anything else keeps the file.
inline constexpr int edChangedOnDisk = 11;
inline constexpr int edGoneFromDisk = 12;
// The program itself rewrote, deleted or renamed the file of a text with unsaved changes;
// the text stays as it is.
inline constexpr int edChangedUnderEdit = 13;
inline constexpr int edDeletedUnderEdit = 14;
inline constexpr int edRenamedUnderEdit = 15;

// A file's old and new name, for edRenamedUnderEdit.
struct TFileRename {
  std::string from;
  std::string to;
};

// Editor options (EditorFlags). The low four bits are the options words of the Find and
// Replace dialogs.
inline constexpr uint16_t efCaseSensitive = 0x0001;
inline constexpr uint16_t efWholeWordsOnly = 0x0002;
inline constexpr uint16_t efPromptOnReplace = 0x0004;
inline constexpr uint16_t efReplaceAll = 0x0008;
inline constexpr uint16_t efDoReplace = 0x0010;
inline constexpr uint16_t efBackupFiles = 0x0100;

// Returns the command that answered the request (cmYes, cmNo, cmOK, cmCancel, ...).
using TEditorDialog = uint16_t (*)(int dialog, void* info);

// The callback of a program that installed none: every request is answered with cmCancel.
uint16_t DefEditorDialog(int dialog, void* info);

inline TEditorDialog EditorDialog = DefEditorDialog;
// Backups on save and a question before each replacement, unless the program changes it.
inline uint16_t EditorFlags = efBackupFiles | efPromptOnReplace;

// The longest text the Find and Replace dialogs take.
inline constexpr size_t kMaxFindText = 80;

// A length-prefixed string field of kMaxFindText characters inside a data record.
class TFindTextField {
 public:
  static constexpr size_t kSize = kMaxFindText + 1;
  static std::string Read(std::span<const uint8_t, kSize> field);
  // Longer texts are cut to kMaxFindText; unused bytes are zero.
  static void Write(std::span<uint8_t, kSize> field, std::string_view text);
};

// The Find dialog's record: the text to find, then the options word (case sensitive, whole
// words only).
class TFindDialogRec {
 public:
  static constexpr size_t kSize = TFindTextField::kSize + 2;

  TFindDialogRec(std::string_view find, uint16_t options);

  std::string Find() const;
  uint16_t Options() const;
  std::span<uint8_t> Bytes() { return bytes_; }

 private:
  std::array<uint8_t, kSize> bytes_{};
};

// The Replace dialog's record: the text to find, the new text, then the options word (case
// sensitive, whole words only, prompt on replace, replace all).
class TReplaceDialogRec {
 public:
  static constexpr size_t kSize = 2 * TFindTextField::kSize + 2;

  TReplaceDialogRec(std::string_view find, std::string_view replace, uint16_t options);

  std::string Find() const;
  std::string Replace() const;
  uint16_t Options() const;
  std::span<uint8_t> Bytes() { return bytes_; }

 private:
  std::array<uint8_t, kSize> bytes_{};
};

}  // namespace tv
