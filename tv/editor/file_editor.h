// TFileEditor, an editor on a DOS file: it loads the file when it is made (a file that does
// not exist gives an empty text under its name; a read error or a file too large for the
// buffer pool is reported and leaves the editor unusable), saves it on cmSave (keeping the
// previous contents as NAME.BAK while EditorFlags has efBackupFiles) and under another name
// on cmSaveAs, and asks before a modified text is closed. The text is written to a temporary
// file that takes the file's place only once all of it is on the disk, so a failed save
// leaves the file as it was.
//
// The editor remembers the file's size and date and time stamp (or that there was none) from
// its last load or save. A save that would write over a file changed since, or bring back
// one that has gone since, asks first (edChangedOnDisk, edGoneFromDisk) and writes nothing
// unless the answer is Yes. It follows the program's own changes to its file as
// tv/editor/file_editor_notices.h says.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "tv/editor/editor.h"
#include "tv/editor/file_editor_notices.h"

namespace tv {

// The file system every file editor reads and writes through; the program sets it at
// start-up. Without it only untitled texts can be edited.
inline platform::FileSystem* EditorFileSystem = nullptr;

// The name of the backup of `fileName`: its extension replaced by ".BAK".
std::string BackupFileName(std::string_view fileName);

class TFileEditor : public TEditor {
 public:
  // `aFileName` is taken in its full DOS form (drive and directory added from the current
  // directory); an empty name makes an untitled text.
  TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
              TIndicator* aIndicator, std::string_view aFileName);

  void HandleEvent(TEvent& event) override;
  // cmValid: whether the text was loaded. cmClose and cmQuit: a modified text (not the
  // clipboard's) is offered for saving; No closes without saving, Cancel keeps it open.
  bool Valid(uint16_t command) override;
  void UpdateCommands() override;

  bool LoadFile();
  // Saves under the file name, or asks for one when the text is untitled.
  bool Save();
  // Asks for a new name (edSaveAs) and saves under it.
  bool SaveAs();
  bool SaveFile();

  std::string fileName;

 private:
  // The file as the disk holds it: whether it is there, and its size and stamp when it is.
  struct DiskState {
    bool exists = false;
    uint64_t size = 0;
    platform::DosStamp stamp;
    bool operator==(const DiskState&) const = default;
  };
  DiskState StateOnDisk(platform::FileSystem& files) const;
  // True to go on saving: the file is as the editor last saw it, or the user said Yes.
  bool MayWriteOver(platform::FileSystem& files);
  void FollowNotice(TFileNotice& notice);
  // Loads the file again, keeping the cursor and the view near where they were.
  void Reload();
  // Copies the file's previous contents to its backup name, the file staying in place; false
  // when there is none to keep or it could not be copied.
  bool MakeBackup(platform::FileSystem& files, const std::string& backupName);

  DiskState known_;
};

}  // namespace tv
