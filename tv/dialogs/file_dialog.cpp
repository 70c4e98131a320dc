/*
 * Lets the user pick a file by typing a name or by walking the directories in a list.
 * ShowDirectory is the centre: it stores the directory and the pattern, then has the list read
 * them; the list broadcasts its focused entry, and the input line and the info pane follow. A
 * button or a double click gives a command, and Valid expands the text to a full path, then either
 * moves to another directory and returns false, or judges the name. GetFileName builds the path
 * handed to the caller. Broadcast pointers point into the list's entries and hold only until it is
 * read again.
 */
#include "tv/dialogs/file_dialog.h"

#include <algorithm>

#include "platform/dos_path.h"
#include "tv/controls/button.h"
#include "tv/controls/history.h"
#include "tv/controls/label.h"
#include "tv/controls/scroll_bar.h"
#include "tv/dialogs/dos_wildcard.h"
#include "tv/dialogs/message_box.h"
#include "tv/terminal/draw_buffer.h"

namespace tv {

namespace {

constexpr std::string_view kInvalidDirectoryText = "Invalid drive or directory.";
constexpr std::string_view kInvalidNameText = "Invalid file name.";
constexpr std::string_view kNameTooLongText = "File name too long.";
constexpr std::string_view kFileNotFoundText = "File not found.";

// Characters a DOS name cannot hold (the wildcards are looked at separately).
constexpr std::string_view kForbiddenChars = "\"+,;<=>[]|";

struct Location {
  char drive = 'C';
  std::vector<std::string> components;
};

// A directory in drive form ("C:\QVLMGR\"), ".." walked.
std::optional<Location> ParseLocation(std::string_view directory) {
  platform::Result<platform::DosPath> parsed = platform::ParseDosPath(directory);
  if (!parsed || !parsed->drive || !parsed->rooted) return std::nullopt;
  Location location;
  location.drive = *parsed->drive;
  platform::WalkComponents(location.components, parsed->components);
  return location;
}

std::string WithBackslash(std::string path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// `name` taken relative to `directory` as a full path in capitals, without a trailing
// backslash except at a root. A drive other than the directory's without a root is taken
// from that drive's root, since the dialog keeps no current directory for other drives.
std::optional<std::string> ExpandName(std::string_view directory, std::string_view name) {
  const std::optional<Location> base = ParseLocation(directory);
  if (!base) return std::nullopt;
  if (name.empty()) return platform::DriveForm(base->drive, base->components);
  platform::Result<platform::DosPath> parsed = platform::ParseDosPath(name);
  if (!parsed) return std::nullopt;
  const char drive = parsed->drive.value_or(base->drive);
  std::vector<std::string> components;
  if (!parsed->rooted && drive == base->drive) components = base->components;
  platform::WalkComponents(components, parsed->components);
  return platform::DosUpper(platform::DriveForm(drive, components));
}

// Splits a full path after its last backslash.
std::pair<std::string, std::string> SplitLast(const std::string& path) {
  const size_t backslash = path.rfind('\\');
  if (backslash == std::string::npos) return {std::string(), path};
  return {path.substr(0, backslash + 1), path.substr(backslash + 1)};
}

bool HasForbiddenChars(std::string_view path) {
  return std::any_of(path.begin(), path.end(), [](char c) {
    // Compared as unsigned, since a plain char may be signed and characters from 0x80 up would
    // then count as control characters.
    return static_cast<unsigned char>(c) < ' ' || kForbiddenChars.find(c) != std::string_view::npos;
  });
}

std::string_view ExtensionOf(std::string_view name) {
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::string TwoDigits(int value) {
  return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

void PutText(std::string& line, size_t column, std::string_view text) {
  if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
  line.replace(column, text.size(), text);
}

bool ByName(const TFileEntry& a, const TFileEntry& b) {
  return a.name < b.name;
}

}  // namespace

std::string TFileEntry::DisplayName() const {
  return IsFile() ? name : name + '\\';
}

// TFileInputLine

TFileInputLine::TFileInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
  eventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
  TInputLine::HandleEvent(event);
  // While the line is selected the user may be typing, so the focus in the list leaves its text
  // alone. A directory is shown with the pattern, such as DOCS\*.TXT; accepted like that, it makes
  // Valid list the directory.
  if (event.what == evBroadcast && event.message.command == cmFileFocused &&
      event.message.infoPtr != nullptr && (state & sfSelected) == 0) {
    const auto* entry = static_cast<const TFileEntry*>(event.message.infoPtr);
    SetText(entry->IsFile() ? entry->name : entry->DisplayName() + wildCard);
    DrawView();
  }
}

// TFileList

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar)
    : TListViewer(bounds, 2, nullptr, aScrollBar) {
  SetRange(0);
}

bool TFileList::ReadDirectory(platform::FileSystem& files, std::string_view directory,
                              std::string_view wildCard) {
  // Pointers broadcast earlier go stale here; a listener that needs an entry for longer must copy
  // it, as TFileInfoPane does.
  entries_.clear();
  search_.clear();
  bool read = false;
  const std::string folder = WithBackslash(std::string(directory));
  if (const std::optional<Location> location = ParseLocation(folder)) {
    std::vector<TFileEntry> found;
    std::vector<TFileEntry> subdirectories;
    // When listing fails the parent and the drives are still added below, so the user has a way
    // out, and false tells the caller.
    if (platform::Result<std::vector<platform::FileInfo>> listing = files.ListDirectory(folder)) {
      read = true;
      for (const platform::FileInfo& info : *listing) {
        if ((info.attribute & (platform::kAttrHidden | platform::kAttrSystem)) != 0) continue;
        TFileEntry entry;
        entry.name = platform::DosUpper(info.name);
        entry.size = info.size;
        entry.stamp = info.stamp;
        if (info.isDirectory) {
          entry.kind = TFileEntry::Kind::Directory;
          entry.fullPath = folder + entry.name + '\\';
          subdirectories.push_back(std::move(entry));
        } else if (MatchesDosWildcard(wildCard, info.name)) {
          entry.fullPath = folder + entry.name;
          found.push_back(std::move(entry));
        }
      }
    }
    std::sort(found.begin(), found.end(), ByName);
    std::sort(subdirectories.begin(), subdirectories.end(), ByName);
    // The list runs: files, ".." unless at the root, subdirectories, drives. Item 0, focused
    // below, is therefore a file whenever one matched.
    entries_ = std::move(found);
    if (!location->components.empty()) {
      std::vector<std::string> parent = location->components;
      parent.pop_back();
      TFileEntry up;
      up.kind = TFileEntry::Kind::Parent;
      up.name = "..";
      up.fullPath = WithBackslash(platform::DriveForm(location->drive, parent));
      entries_.push_back(std::move(up));
    }
    std::move(subdirectories.begin(), subdirectories.end(), std::back_inserter(entries_));
  }
  for (char drive : files.Drives()) {
    TFileEntry entry;
    entry.kind = TFileEntry::Kind::Drive;
    entry.name = std::string{drive, ':'};
    entry.fullPath = entry.name + '\\';
    entries_.push_back(std::move(entry));
  }
  topItem = 0;
  focused = 0;
  SetRange(static_cast<int>(entries_.size()));
  if (range > 0) {
    FocusItem(0);
  } else {
    // FocusItem sends nothing without an entry, so an empty list has to tell the info pane itself
    // to drop the old one.
    Message(owner, evBroadcast, cmFileFocused, nullptr);
  }
  DrawView();
  return read;
}

const TFileEntry* TFileList::FocusedEntry() const {
  if (focused < 0 || focused >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<size_t>(focused)];
}

void TFileList::FocusItem(int item) {
  TListViewer::FocusItem(item);
  if (const TFileEntry* entry = FocusedEntry()) {
    // Sent through the owner so that the input line and the info pane beside the list hear it;
    // they only read the entry, which the const_cast relies on.
    Message(owner, evBroadcast, cmFileFocused, const_cast<TFileEntry*>(entry));
  }
}

std::string TFileList::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(entries_.size()) || maxLen <= 0) return {};
  return entries_[static_cast<size_t>(item)].DisplayName().substr(0, static_cast<size_t>(maxLen));
}

void TFileList::SelectItem(int item) {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return;
  Message(owner, evBroadcast, cmFileDoubleClicked, &entries_[static_cast<size_t>(item)]);
}

// Returns true when the key is used up. search_ holds the letters matched so far and grows only
// when some entry starts with the longer text: if README is the only name starting with R, typing
// R and X leaves R. Backspace shortens it without moving the focus; with nothing to take back, the
// key is left to the list viewer.
bool TFileList::SearchKey(const TEvent& event) {
  if (event.keyDown.keyCode == kbBack) {
    if (search_.empty()) return false;
    search_.pop_back();
    return true;
  }
  const uint8_t ch = event.keyDown.charCode;
  if (ch <= ' ' || ch >= 0x7F) return false;
  const std::string wanted = search_ + platform::DosUpper(std::string(1, static_cast<char>(ch)));
  const auto match = std::find_if(entries_.begin(), entries_.end(), [&](const TFileEntry& entry) {
    return entry.DisplayName().starts_with(wanted);
  });
  // A character that starts no name is taken all the same, so that typing a name never
  // presses a button by its hot key.
  if (match != entries_.end()) {
    search_ = wanted;
    FocusItem(static_cast<int>(match - entries_.begin()));
    DrawView();
  }
  return true;
}

void TFileList::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown && (state & sfSelected) != 0) {
    if (SearchKey(event)) {
      ClearEvent(event);
      return;
    }
    // A key outside the search, like a mouse press below, may move the focus, so the next letter
    // starts a new search.
    search_.clear();
  } else if (event.what == evMouseDown) {
    search_.clear();
  }
  TListViewer::HandleEvent(event);
}

// TFileInfoPane

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {
  eventMask |= evBroadcast;
}

TPalette TFileInfoPane::GetPalette() const {
  return TPalette(kPalette);
}

std::string TFileInfoPane::DetailText(const TFileEntry& entry) {
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string line;
  // Fields start at fixed columns: name 1, size 14, month 25, day 29, time 38; the name is cut to
  // 12 characters so that it ends before the size.
  PutText(line, 1, entry.DisplayName().substr(0, 12));
  if (entry.kind == TFileEntry::Kind::Parent || entry.kind == TFileEntry::Kind::Drive) {
    return line;
  }
  PutText(line, 14, entry.IsFile() ? std::to_string(entry.size) : std::string("Directory"));
  // DOS packs the date as 7 bits of year from 1980, 4 of month and 5 of day. The month bits can
  // hold 0 or 13 to 15, so the range is checked before the table is indexed.
  const int month = (entry.stamp.date >> 5) & 0x0F;
  const int day = entry.stamp.date & 0x1F;
  const int year = (entry.stamp.date >> 9) + 1980;
  PutText(line, 25, month >= 1 && month <= 12 ? kMonths[month - 1] : "???");
  PutText(line, 29, TwoDigits(day) + ", " + std::to_string(year));
  // The time has 5 bits of hour, 6 of minute and 5 of seconds, which are not shown. 0x68A0 gives
  // hour 13 and minute 5, shown as 01:05pm; hours 0 and 12 both show as 12, told apart by am and
  // pm.
  const int hour = entry.stamp.time >> 11;
  const int minute = (entry.stamp.time >> 5) & 0x3F;
  const int clockHour = hour % 12 == 0 ? 12 : hour % 12;
  PutText(line, 38, TwoDigits(clockHour) + ":" + TwoDigits(minute) + (hour >= 12 ? "pm" : "am"));
  return line;
}

void TFileInfoPane::Draw() {
  const uint8_t color = MapColor(1);
  const std::string first = " " + (entry ? entry->fullPath : location);
  const std::string second = entry ? DetailText(*entry) : std::string();
  for (int row = 0; row < size.y; ++row) {
    TDrawBuffer buffer;
    buffer.MoveChar(0, ' ', color, static_cast<size_t>(std::max(size.x, 0)));
    const std::string& text = row == 0 ? first : second;
    if (row < 2)
      buffer.MoveStr(0, std::string_view(text).substr(0, static_cast<size_t>(size.x)), color);
    WriteLine(0, row, size.x, 1, buffer);
  }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmFileFocused) {
    if (event.message.infoPtr != nullptr) {
      // A copy, because Draw may run after the list has replaced its entries.
      entry = *static_cast<const TFileEntry*>(event.message.infoPtr);
    } else {
      entry.reset();
    }
    DrawView();
  }
}

// TFileDialog

TFileDialog::TFileDialog(platform::FileSystem& files, std::string_view aWildCard,
                         std::string_view title, std::string_view inputName, uint16_t aOptions,
                         uint16_t historyId)
    : TDialog(TRect(15, 1, 64, 20), title), files_(files), wildCard_(aWildCard) {
  options |= ofCentered;

  fileName = new TFileInputLine(TRect(3, 3, 31, 4), kMaxPath);
  Insert(fileName);
  Insert(new TLabel(TRect(2, 2, 3 + static_cast<int>(CStrLen(inputName)), 3), inputName, fileName));
  Insert(new THistory(TRect(31, 3, 34, 4), fileName, historyId));
  auto* bar = new TScrollBar(TRect(3, 14, 34, 15));
  Insert(bar);
  fileList = new TFileList(TRect(3, 6, 34, 14), bar);
  Insert(fileList);
  Insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", fileList));

  struct Choice {
    uint16_t option;
    std::string_view title;
    uint16_t command;
  };
  static constexpr Choice kChoices[] = {{fdOpenButton, "~O~pen", cmFileOpen},
                                        {fdOKButton, "O~K~", cmOK},
                                        {fdReplaceButton, "~R~eplace", cmFileReplace},
                                        {fdClearButton, "~C~lear", cmFileClear}};
  TRect place(35, 3, 46, 5);
  uint8_t flags = bfDefault;
  const auto addButton = [&](std::string_view text, uint16_t command) {
    Insert(new TButton(place, text, command, flags));
    // The first button added is the default one, and its command is what a double click in the
    // list gives later.
    if (flags == bfDefault) defaultCommand_ = command;
    flags = bfNormal;
    place.Move(0, 3);
  };
  for (const Choice& choice : kChoices) {
    if ((aOptions & choice.option) != 0) addButton(choice.title, choice.command);
  }
  // Cancel must not become the default even when no option chose a button before it.
  flags = bfNormal;
  addButton("Cancel", cmCancel);
  if ((aOptions & fdHelpButton) != 0) addButton("Help", cmHelp);

  infoPane = new TFileInfoPane(TRect(1, 16, 48, 18));
  Insert(infoPane);
  fileName->Select();

  const std::string current = WithBackslash(files_.CurrentDirectory());
  if (ParseLocation(current)) {
    directory_ = current;
  } else {
    // The program runs outside every mapped drive: start at the first drive's root.
    const std::vector<char> drives = files_.Drives();
    directory_ = std::string{drives.empty() ? 'C' : drives.front(), ':', '\\'};
  }
  if ((aOptions & fdNoLoadDir) == 0 && !ChangeTo(wildCard_)) {
    ShowDirectory(directory_, wildCard_);
  }
  // Set last, since reading the list broadcasts a focused entry that could have replaced the text.
  fileName->SetText(wildCard_);
}

bool TFileDialog::ChangeTo(std::string_view fullPattern) {
  const std::optional<std::string> expanded = ExpandName(directory_, fullPattern);
  if (!expanded) return false;
  const auto [folder, pattern] = SplitLast(*expanded);
  if (pattern.empty() || HasWildcards(folder) || !files_.DirectoryExists(folder)) return false;
  ShowDirectory(folder, pattern);
  return true;
}

void TFileDialog::ShowDirectory(std::string_view directory, std::string_view wildCard) {
  // The constructor and ReadDirectory pass the members themselves as views, so a new string is
  // built before each member is assigned.
  directory_ = WithBackslash(std::string(directory));
  wildCard_ = std::string(wildCard);
  // The line and the pane need the new values before the list is read, because ReadDirectory
  // broadcasts the focused entry at once and they use them then.
  fileName->wildCard = wildCard_;
  infoPane->location = directory_ + wildCard_;
  fileList->ReadDirectory(files_, directory_, wildCard_);
}

void TFileDialog::ReadDirectory() {
  ShowDirectory(directory_, wildCard_);
}

std::string TFileDialog::GetFileName() {
  const std::string text = Trimmed(fileName->text());
  const std::optional<std::string> expanded = ExpandName(directory_, text);
  if (!expanded) return platform::DosUpper(text);
  if (files_.DirectoryExists(*expanded)) return *expanded;
  auto [folder, name] = SplitLast(*expanded);
  const std::string_view wildExtension = ExtensionOf(wildCard_);
  if (name.empty()) {
    name = wildCard_;
  } else if (name.find('.') == std::string::npos && !wildExtension.empty() &&
             !HasWildcards(wildExtension)) {
    // The pattern's extension completes a name without a dot: REPORT under *.TXT becomes
    // REPORT.TXT. Under *.* nothing is added, and a typed "REPORT." has its dot and stays as it
    // is.
    name += '.';
    name += wildExtension;
  }
  return platform::DosUpper(folder + name);
}

bool TFileDialog::Refuse(std::string_view message) {
  MessageBox(message, mfError | mfOKButton);
  return false;
}

// False means the dialog stays open, after either a message or a move to another directory. The
// tests run from pattern to directory to file, since a name is judged as a file only when it is
// neither of the others.
bool TFileDialog::Valid(uint16_t command) {
  if (command == cmValid) return true;
  if (!TDialog::Valid(command)) return false;
  if (command == cmCancel || command == cmFileClear) return true;

  const std::optional<std::string> expanded = ExpandName(directory_, Trimmed(fileName->text()));
  if (!expanded) return Refuse(kInvalidNameText);
  const auto [folder, last] = SplitLast(*expanded);
  if (HasWildcards(folder)) return Refuse(kInvalidNameText);
  // SetData passes cmFileInit and keeps the input line selected. Otherwise the list is selected
  // before it is read, so that the line, no longer selected, takes over the name of the first
  // entry.
  const bool moveFocus = command != cmFileInit;
  if (HasWildcards(last)) {
    if (!files_.DirectoryExists(folder)) return Refuse(kInvalidDirectoryText);
    if (moveFocus) fileList->Select();
    ShowDirectory(folder, last);
    return false;
  }
  if (files_.DirectoryExists(*expanded)) {
    if (moveFocus) fileList->Select();
    ShowDirectory(*expanded, wildCard_);
    return false;
  }
  if (!files_.DirectoryExists(folder)) return Refuse(kInvalidDirectoryText);
  const std::string name = GetFileName();
  const bool exists = files_.FileExists(name);
  // A host file may carry characters a DOS name cannot; one that exists is still taken.
  if (!exists && HasForbiddenChars(name)) return Refuse(kInvalidNameText);
  // The record of GetData has room for kMaxPath characters; a longer name would be cut there.
  if (name.size() > static_cast<size_t>(kMaxPath)) return Refuse(kNameTooLongText);
  if (command == cmFileOpen && !exists) return Refuse(kFileNotFoundText);
  return true;
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmFileOpen:
      case cmFileReplace:
      case cmFileClear:
        if ((state & sfModal) != 0) {
          EndModal(event.message.command);
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
    const auto* entry = static_cast<const TFileEntry*>(event.message.infoPtr);
    ClearEvent(event);
    // A file chosen in the list is kept in the history as if a button had been pressed; a
    // directory or drive is only a step on the way.
    if (entry != nullptr && entry->IsFile()) Message(this, evBroadcast, cmRecordHistory, nullptr);
    // Queued rather than handled here. The input line follows the focused entry, so for a
    // directory it holds a pattern that makes Valid list it, and the dialog goes on.
    TEvent choose = TEvent::Command(defaultCommand_);
    PutEvent(choose);
  }
}

size_t TFileDialog::DataSize() {
  return static_cast<size_t>(kMaxPath) + 1;
}

void TFileDialog::GetData(std::span<uint8_t> record) {
  // An empty record has no room for the length byte, and size() - 1 below would wrap round.
  if (record.empty()) return;
  std::fill(record.begin(), record.end(), 0);
  const std::string name = GetFileName();
  const size_t length = std::min({name.size(), record.size() - 1, static_cast<size_t>(kMaxPath)});
  record[0] = static_cast<uint8_t>(length);
  std::copy_n(name.begin(), length, record.begin() + 1);
}

void TFileDialog::SetData(std::span<const uint8_t> record) {
  fileName->SetData(record.first(std::min(record.size(), fileName->DataSize())));
  if (HasWildcards(fileName->text())) {
    // A pattern in the record is listed at once; Valid is called for that effect and its result is
    // not used. A plain name just stays in the line.
    Valid(cmFileInit);
    fileName->Select();
  }
}

}  // namespace tv
