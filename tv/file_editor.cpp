#include "tv/file_editor.h"

#include <vector>

#include "platform/atomic_writer.h"
#include "platform/backup_copy.h"
#include "platform/dos_path.h"
#include "tv/group.h"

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
  if (!files->FileExists(fileName)) return true;
  auto file = files->Open(fileName, platform::OpenMode::Read);
  if (!file) {
    EditorDialog(edReadError, &fileName);
    return false;
  }
  switch (buffer().Load(**file)) {
    case TEditResult::ok:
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
  Changed();
  return true;
}

bool TFileEditor::Save() {
  if (!isValid) return false;
  return fileName.empty() ? SaveAs() : SaveFile();
}

bool TFileEditor::SaveAs() {
  if (!isValid) return false;
  std::string name = fileName;
  if (EditorDialog(edSaveAs, &name) == cmCancel || name.empty()) return false;
  fileName = EditorFileSystem != nullptr ? FullDosName(*EditorFileSystem, name) : name;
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

void TFileEditor::HandleEvent(TEvent& event) {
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
