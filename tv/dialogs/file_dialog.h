// The standard file dialog: TFileDialog asks for a file name with a name line (with its
// history), a list of the current directory's files and directories, and an information
// pane. TFileInputLine is the name line, which shows the entry focused in the list while it
// does not have the focus itself; TFileList lists the files that match the wildcard (sorted
// by name), then ".." (except at a root) and the directories (with a trailing backslash),
// then the drives of the drive map ("C:\"); TFileInfoPane shows the focused entry's full
// path, and its name, size, date and time.
//
// Typing a directory, a drive or a wildcard into the name line and pressing Enter (or
// choosing a directory, ".." or a drive in the list) moves to that directory or filter
// instead of ending the dialog. The dialog reaches the files only through the FileSystem it
// is given and never changes the program's current directory. Its result is a full DOS path
// ("C:\QVLMGR\README.DOC"); its data record is that path as a length-prefixed string of
// kMaxPath characters.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "tv/controls/input_line.h"
#include "tv/controls/list_viewer.h"
#include "tv/dialogs/dialog.h"

namespace tv {

class TScrollBar;

// Options of TFileDialog.
inline constexpr uint16_t fdOKButton = 0x0001;
inline constexpr uint16_t fdOpenButton = 0x0002;
inline constexpr uint16_t fdReplaceButton = 0x0004;
inline constexpr uint16_t fdClearButton = 0x0008;
inline constexpr uint16_t fdHelpButton = 0x0010;
inline constexpr uint16_t fdNoLoadDir = 0x0100;

// Commands of the dialog's buttons (above 255, so never disabled).
inline constexpr uint16_t cmFileOpen = 1001;
inline constexpr uint16_t cmFileReplace = 1002;
inline constexpr uint16_t cmFileClear = 1003;
// Valid with this command takes the name line's directory or wildcard without moving the
// focus; SetData uses it for a wildcard given in the record.
inline constexpr uint16_t cmFileInit = 1004;

// Broadcasts among the dialog's parts: an entry got the focus (infoPtr the TFileEntry, null
// for an empty list), an entry was chosen with a double click or the space bar.
inline constexpr uint16_t cmFileFocused = 102;
inline constexpr uint16_t cmFileDoubleClicked = 103;

// The longest full DOS path the dialog hands back.
inline constexpr int kMaxPath = 79;

struct TFileEntry {
  enum class Kind { File, Parent, Directory, Drive };

  Kind kind = Kind::File;
  std::string name;      // the name as listed, in capitals ("README.DOC", "..", "DOS", "C:")
  std::string fullPath;  // "C:\QVLMGR\README.DOC", "C:\", "C:\DOS\", "A:\"
  uint64_t size = 0;
  platform::DosStamp stamp;

  bool IsFile() const { return kind == Kind::File; }
  // The text shown in the list: directories, ".." and drives end with a backslash.
  std::string DisplayName() const;
};

class TFileInputLine : public TInputLine {
 public:
  TFileInputLine(const TRect& bounds, int aMaxLen);

  void HandleEvent(TEvent& event) override;

  // What follows a directory's name when the directory gets the focus in the list.
  std::string wildCard = "*.*";
};

class TFileList : public TListViewer {
 public:
  // Two columns; `aScrollBar` moves the focus through the list.
  TFileList(const TRect& bounds, TScrollBar* aScrollBar);

  // Lists `directory` ("C:\QVLMGR\", with its trailing backslash) through `files`: the files
  // that match `wildCard`, "..", the subdirectories and the drives; hidden and system
  // entries are left out. The first entry gets the focus. False when the directory could
  // not be read (the list then holds ".." and the drives).
  bool ReadDirectory(platform::FileSystem& files, std::string_view directory,
                     std::string_view wildCard);

  void FocusItem(int item) override;
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  void SelectItem(int item) override;

  const std::vector<TFileEntry>& Entries() const { return entries_; }
  // The focused entry; null for an empty list.
  const TFileEntry* FocusedEntry() const;

 private:
  // Typing the start of a name focuses the first entry that begins with it.
  bool SearchKey(const TEvent& event);

  std::vector<TFileEntry> entries_;
  std::string search_;
};

class TFileInfoPane : public TView {
 public:
  // Entry 30 of the dialog palette.
  static constexpr std::string_view kPalette = "\x1E";

  explicit TFileInfoPane(const TRect& bounds);

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  // The second row for `entry`: the name from column 1, the size (or "Directory", "Drive")
  // from column 14, the date "Mmm dd, yyyy" from column 25 and the time "hh:mmam" from
  // column 38.
  static std::string DetailText(const TFileEntry& entry);

  // Shown on the first row while no entry has the focus: the directory and wildcard.
  std::string location;
  std::optional<TFileEntry> entry;
};

class TFileDialog : public TDialog {
 public:
  // A dialog 49 wide and 19 high, centred: the name line with its label `inputName` and
  // history `historyId`, the "~F~iles" list with its bar, the buttons `aOptions` asks for
  // in the order Open, OK, Replace, Clear, then Cancel and Help, three rows apart from row 3
  // (the first one default), and the information pane. The list shows the current
  // directory of `files`, unless fdNoLoadDir is given; `aWildCard` may name a directory.
  TFileDialog(platform::FileSystem& files, std::string_view aWildCard, std::string_view title,
              std::string_view inputName, uint16_t aOptions, uint16_t historyId);

  void HandleEvent(TEvent& event) override;
  // cmCancel and cmFileClear always; otherwise a directory, drive or wildcard in the name
  // line is moved to (and refused as a result), a name with characters DOS forbids, in a
  // missing directory or longer than kMaxPath is refused with a message, and for cmFileOpen
  // the file must exist.
  bool Valid(uint16_t command) override;

  size_t DataSize() override;
  // The full path of GetFileName.
  void GetData(std::span<uint8_t> record) override;
  // The name goes into the name line; a wildcard (with or without a directory) is applied
  // at once.
  void SetData(std::span<const uint8_t> record) override;

  // The name line's text as a full DOS path in capitals: relative to the dialog's directory,
  // ".." walked; an empty name becomes the wildcard, and a name without an extension takes
  // the wildcard's extension when that is no wildcard itself ("*.TXT": "A" is "A.TXT").
  std::string GetFileName();
  // Reads the directory into the list again.
  void ReadDirectory();

  // The directory listed, with its trailing backslash, and the wildcard applied to it.
  const std::string& Directory() const { return directory_; }
  const std::string& WildCard() const { return wildCard_; }

  TFileInputLine* fileName;
  TFileList* fileList;
  TFileInfoPane* infoPane;

 private:
  // Moves to the directory and wildcard of `fullPattern` when its directory exists.
  bool ChangeTo(std::string_view fullPattern);
  void ShowDirectory(std::string_view directory, std::string_view wildCard);
  // Shows an error box and refuses.
  static bool Refuse(std::string_view message);

  platform::FileSystem& files_;
  std::string directory_;
  std::string wildCard_;
  // The command of the default button, which a double click in the list gives too.
  uint16_t defaultCommand_ = cmCancel;
};

}  // namespace tv
