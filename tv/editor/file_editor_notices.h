// What the program tells its file editors when it rewrites, renames or deletes a file on the
// disk itself: one broadcast (cmFileNotice) to the group holding the editor windows, normally
// the desktop. Every editor on that file follows at once. A text without unsaved changes is
// reloaded, takes the new name, or has its window closed when the file was deleted. A text
// with unsaved changes keeps them (taking a new name too) and its user is told through
// EditorDialog; its next save asks before it writes over the changed file or brings back the
// deleted one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

class TGroup;
class TWindow;

enum class TFileChange { rewritten, renamed, deleted };

struct TFileNotice {
  TFileChange change = TFileChange::rewritten;
  std::string name;     // the file's name before the change, in any DOS form
  std::string newName;  // renamed: its name now
  // Windows of deleted files to close once every editor has had the notice; no window can
  // close itself while the broadcast is still passing through its owner.
  std::vector<TWindow*> windowsToClose;
};

// Each sends the notice to `editors` (nothing when null) and then closes the windows the
// editors gave up.
void NoticeFileRewritten(TGroup* editors, std::string_view name);
void NoticeFileRenamed(TGroup* editors, std::string_view from, std::string_view to);
void NoticeFileDeleted(TGroup* editors, std::string_view name);

}  // namespace tv
