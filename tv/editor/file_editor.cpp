#include "tv/editor/file_editor.h"

#include <vector>

#include "platform/atomic_writer.h"
#include "platform/backup_copy.h"
#include "platform/dos_path.h"
#include "tv/views/group.h"
#include "tv/views/window.h"

namespace tv {

namespace {

// Where the file part of a DOS name begins: after its last backslash or drive colon.
size_t FilePartStart(std::string_view name) {
  const size_t separator = name.find_last_of("\\/:");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

// The name with the drive and directory of the current directory put in front, "." and ".."
// walked, in capitals; left as it is when the current directory is on no drive.
std::string FullDosName(platform::FileSystem& files, std::string_view name) {
  auto path = platform::ParseDosPath(name);
  auto current = platform::ParseDosPath(files.CurrentDirectory());
  if (!path || !current || !current->drive) return platform::DosUpper(name);
  const char drive = path->drive.value_or(*current->drive);
  std::vector<std::string> directory;
  if (!path->rooted) {
    // Another drive's current directory is not known here.
    if (drive != *current->drive) return platform::DosUpper(name);
    platform::WalkComponents(directory, current->components);
  }
  platform::WalkComponents(directory, path->components);
  return platform::DosUpper(platform::DriveForm(drive, directory));
}

}  // namespace

std::string BackupFileName(std::string_view fileName) {
  const size_t filePart = FilePartStart(fileName);
  const size_t dot = fileName.find('.', filePart);
  return std::string(fileName.substr(0, dot)) + ".BAK";
}

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         TIndicator* aIndicator, std::string_view aFileName)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aIndicator) {
  if (aFileName.empty()) return;
  fileName = EditorFileSystem != nullptr ? FullDosName(*EditorFileSystem, aFileName)
                                         : std::string(aFileName);
  if (isValid) isValid = LoadFile();
}

bool TFileEditor::LoadFile() {
  platform::FileSystem* files = EditorFileSystem;
  if (files == nullptr) {
    EditorDialog(edReadError, &fileName);
    return false;
  }
  // Taken before the read, so a change made meanwhile counts as one.
  const DiskState state = StateOnDisk(*files);
  if (!files->FileExists(fileName)) {
    known_ = state;
    return true;
  }
  auto file = files->Open(fileName, platform::OpenMode::Read);
  if (!file) {
    EditorDialog(edReadError, &fileName);
    return false;
  }
  switch (buffer().Load(**file)) {
    case TEditResult::ok:
      known_ = state;
      Changed();
      return true;
    case TEditResult::outOfMemory:
      EditorDialog(edOutOfMemory, nullptr);
      return false;
    default:
      EditorDialog(edReadError, &fileName);
      return false;
  }
}

bool TFileEditor::MakeBackup(platform::FileSystem& files, const std::string& backupName) {
  if (platform::SameDosName(backupName, fileName) || !files.FileExists(fileName)) return false;
  return platform::MakeBackupCopy(files, fileName, backupName) == platform::DosError::None;
}

bool TFileEditor::SaveFile() {
  platform::FileSystem* files = EditorFileSystem;
  if (files == nullptr) {
    EditorDialog(edCreateError, &fileName);
    return false;
  }
  if (!MayWriteOver(*files)) return false;
  // An existing file keeps the spelling its directory entry has.
  std::string target = fileName;
  if (auto info = files->Stat(fileName); info && !info->isDirectory) {
    target = fileName.substr(0, FilePartStart(fileName)) + info->name;
  }
  auto writer = platform::AtomicWriter::Begin(*files, target);
  if (!writer) {
    EditorDialog(edCreateError, &fileName);
    return false;
  }
  // Everything is on the disk before the backup is made, and the name keeps the old file
  // until the new one takes its place in one step.
  if (buffer().Save(writer->file()) != TEditResult::ok ||
      writer->file().Flush() != platform::DosError::None) {
    EditorDialog(edWriteError, &fileName);
    return false;
  }
  if ((EditorFlags & efBackupFiles) != 0) MakeBackup(*files, BackupFileName(fileName));
  if (writer->Commit() != platform::DosError::None) {
    EditorDialog(edWriteError, &fileName);
    return false;
  }
  buffer().SetModified(false);
  known_ = StateOnDisk(*files);
  Changed();
  return true;
}

TFileEditor::DiskState TFileEditor::StateOnDisk(platform::FileSystem& files) const {
  auto info = files.Stat(fileName);
  if (!info) return DiskState{};
  return DiskState{true, info->size, info->stamp};
}

bool TFileEditor::MayWriteOver(platform::FileSystem& files) {
  const DiskState now = StateOnDisk(files);
  if (now == known_) return true;
  const int question = known_.exists && !now.exists ? edGoneFromDisk : edChangedOnDisk;
  return EditorDialog(question, &fileName) == cmYes;
}

bool TFileEditor::Save() {
  if (!isValid) return false;
  return fileName.empty() ? SaveAs() : SaveFile();
}

bool TFileEditor::SaveAs() {
  if (!isValid) return false;
  std::string name = fileName;
  if (EditorDialog(edSaveAs, &name) == cmCancel || name.empty()) return false;
  const std::string previousName = fileName;
  fileName = EditorFileSystem != nullptr ? FullDosName(*EditorFileSystem, name) : name;
  // The user chose this name just now, whatever its file holds.
  if (EditorFileSystem != nullptr && !platform::SameDosName(fileName, previousName)) {
    known_ = StateOnDisk(*EditorFileSystem);
  }
  // The window's title shows the new name.
  if (owner != nullptr) owner->DrawView();
  const bool saved = SaveFile();
  // The clipboard stays untitled: a later Save asks for a name again.
  if (IsClipboard()) fileName.clear();
  return saved;
}

bool TFileEditor::Valid(uint16_t command) {
  if (command == cmValid) return isValid;
  if ((command != cmClose && command != cmQuit) || IsClipboard() || !Modified()) return true;
  const uint16_t answer = fileName.empty() ? EditorDialog(edSaveUntitled, nullptr)
                                           : EditorDialog(edSaveModify, &fileName);
  switch (answer) {
    case cmYes:
      return Save();
    case cmNo:
      return true;
    default:
      return false;
  }
}

void TFileEditor::Reload() {
  // By line and column, so the cursor never lands inside a line end of the new text.
  const TLineColumn cursorAt = buffer().LineColumnOf(buffer().Cursor());
  const TPoint view = delta;
  if (!LoadFile()) return;
  ScrollTo(view.x, view.y);
  SetCurPtr(buffer().PositionOf(cursorAt.line, cursorAt.column), false);
}

void TFileEditor::FollowNotice(TFileNotice& notice) {
  platform::FileSystem* files = EditorFileSystem;
  if (files == nullptr || fileName.empty() || IsClipboard()) return;
  if (!platform::SameDosName(FullDosName(*files, notice.name), fileName)) return;
  switch (notice.change) {
    case TFileChange::rewritten:
      if (Modified()) {
        EditorDialog(edChangedUnderEdit, &fileName);
      } else {
        Reload();
      }
      break;
    case TFileChange::renamed: {
      // A rename keeps the file's size and stamp, so what the editor knows of it still holds.
      TFileRename rename{fileName, FullDosName(*files, notice.newName)};
      fileName = rename.to;
      if (owner != nullptr) owner->DrawView();
      if (Modified()) EditorDialog(edRenamedUnderEdit, &rename);
      break;
    }
    case TFileChange::deleted:
      if (Modified()) {
        EditorDialog(edDeletedUnderEdit, &fileName);
      } else if (auto* window = dynamic_cast<TWindow*>(owner)) {
        notice.windowsToClose.push_back(window);
      }
      break;
  }
}

void TFileEditor::HandleEvent(TEvent& event) {
  if (event.what == evBroadcast && event.message.command == cmFileNotice && isValid &&
      event.message.infoPtr != nullptr) {
    // Every editor on the file must see the notice, so it is not cleared.
    FollowNotice(*static_cast<TFileNotice*>(event.message.infoPtr));
    return;
  }
  if (event.what == evCommand && isValid) {
    switch (event.message.command) {
      case cmSave:
        Save();
        UpdateCommands();
        ClearEvent(event);
        return;
      case cmSaveAs:
        SaveAs();
        UpdateCommands();
        ClearEvent(event);
        return;
      default:
        break;
    }
  }
  TEditor::HandleEvent(event);
}

void TFileEditor::UpdateCommands() {
  if (!GetState(sfActive | sfSelected)) return;
  TEditor::UpdateCommands();
  SetCmdState(cmSave, isValid);
  SetCmdState(cmSaveAs, isValid);
}

}  // namespace tv
