// A view on the desktop that writes down every notice of a changed file the program sends
// to its editor windows, as "rewritten NAME", "renamed FROM TO" or "deleted NAME".
#pragma once

#include <string>
#include <vector>

#include "tv/app/program.h"
#include "tv/editor/file_editor_notices.h"
#include "tv/views/commands.h"
#include "tv/views/desktop.h"
#include "tv/views/view.h"

namespace qvl::testing {

class FileNoticeRecorder : public tv::TView {
 public:
  // Inserted into the program's desktop, which owns it from then on.
  static FileNoticeRecorder& OnDesktop() {
    auto* recorder = new FileNoticeRecorder();
    tv::TProgram::deskTop->Insert(recorder);
    return *recorder;
  }

  void HandleEvent(tv::TEvent& event) override {
    if (event.what != tv::evBroadcast || event.message.command != tv::cmFileNotice) return;
    const auto& notice = *static_cast<const tv::TFileNotice*>(event.message.infoPtr);
    switch (notice.change) {
      case tv::TFileChange::rewritten:
        notices.push_back("rewritten " + notice.name);
        break;
      case tv::TFileChange::renamed:
        notices.push_back("renamed " + notice.name + " " + notice.newName);
        break;
      case tv::TFileChange::deleted:
        notices.push_back("deleted " + notice.name);
        break;
    }
  }

  std::vector<std::string> notices;

 private:
  FileNoticeRecorder() : TView(tv::TRect(0, 0, 0, 0)) { eventMask |= tv::evBroadcast; }
};

}  // namespace qvl::testing
