/*
 * Sends one notice through the broadcast and then closes the windows its receivers listed in it;
 * the three public calls only fill in the notice.
 */
#include "tv/editor/file_editor_notices.h"

#include "tv/views/commands.h"
#include "tv/views/event.h"
#include "tv/views/group.h"
#include "tv/views/window.h"

namespace tv {

namespace {

void Send(TGroup* editors, TFileNotice notice) {
  if (editors == nullptr) return;
  Message(editors, evBroadcast, cmFileNotice, &notice);
  // Membership is asked again before each close, since an earlier close may already have taken a
  // later window out of the group.
  for (TWindow* window : notice.windowsToClose) {
    if (editors->Contains(window)) window->Close();
  }
}

}  // namespace

void NoticeFileRewritten(TGroup* editors, std::string_view name) {
  Send(editors, TFileNotice{TFileChange::rewritten, std::string(name), {}, {}});
}

void NoticeFileRenamed(TGroup* editors, std::string_view from, std::string_view to) {
  Send(editors, TFileNotice{TFileChange::renamed, std::string(from), std::string(to), {}});
}

void NoticeFileDeleted(TGroup* editors, std::string_view name) {
  Send(editors, TFileNotice{TFileChange::deleted, std::string(name), {}, {}});
}

}  // namespace tv
