/*
 * Shows the DOS memory map and the environment in scrolling windows. A window builds its frame and
 * scroll bars, then its viewer, whose constructor collects all the lines at once; drawing later
 * uses only that stored list. The memory map takes a detour through a scratch file that is
 * written, read back and erased, and a failure on the way is reported and marks the viewer
 * invalid. The environment is copied straight from its variables.
 */
#include "sysinfo/report_windows.h"

#include <algorithm>
#include <string>

#include "config/scrolled_lines.h"
#include "config/text_line_reader.h"
#include "config/user_messages.h"
#include "sysinfo/memory_map.h"
#include "tv/app/program.h"
#include "tv/controls/scroll_bar.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

// The desktop of an 80 x 25 screen, for a window made without a program.
const tv::TRect kStandardDeskTop(0, 0, 80, 22);

// One stored line, wrapped as an object so that the collection can hold it. The text is a copy cut
// to kMaxViewLine characters.
class TReportLine : public tv::TObject {
 public:
  explicit TReportLine(std::string_view line) : text(line.substr(0, kMaxViewLine)) {}
  std::string text;
};

tv::TRect DeskTopExtent() {
  return tv::TProgram::deskTop != nullptr ? tv::TProgram::deskTop->GetExtent() : kStandardDeskTop;
}

// The interior of a report window, inside its frame, with its two scroll bars.
struct Interior {
  tv::TRect bounds;
  tv::TScrollBar* hBar;
  tv::TScrollBar* vBar;
};

// The bounds shrink by one cell on each side to leave the frame, where the scroll bars sit,
// uncovered.
Interior MakeInterior(tv::TWindow& window) {
  window.options |= tv::ofTileable;
  tv::TRect bounds = window.GetExtent();
  bounds.Grow(-1, -1);
  tv::TScrollBar* hBar = tv::StandardScrollBar(window, tv::sbHorizontal | tv::sbHandleKeyboard);
  tv::TScrollBar* vBar = tv::StandardScrollBar(window, tv::sbVertical | tv::sbHandleKeyboard);
  return {bounds, hBar, vBar};
}

void Erase(platform::FileSystem& files) {
  files.Delete(kMemoryMapFileName);
}

}  // namespace

// TReportLines

std::string_view TReportLines::Line(int index) const {
  // A missing item or one of another type reads as an empty line. The view returned points into
  // the item, so it lasts only as long as the item does.
  const auto* line = dynamic_cast<const TReportLine*>(At(index));
  return line != nullptr ? std::string_view(line->text) : std::string_view();
}

bool TReportLines::Add(std::string_view line) {
  return Insert(std::make_unique<TReportLine>(line));
}

// TReportViewer

TReportViewer::TReportViewer(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar,
                             tv::TScrollBar* aVScrollBar)
    : tv::TScroller(bounds, aHScrollBar, aVScrollBar) {
  growMode = tv::gfGrowHiX | tv::gfGrowHiY;
}

// Returns false when the program is low on memory or the list refuses the line; callers stop
// adding then. Without an application the memory check is skipped.
bool TReportViewer::AddLine(std::string_view line) {
  tv::TProgram* app = tv::TProgram::application;
  if ((app != nullptr && app->LowMemory()) || !Lines->Add(line)) return false;
  // Measures the line with the same cut as the stored copy, so the view cannot scroll sideways
  // past the text kept.
  longest_ = std::max(longest_, static_cast<int>(std::min(line.size(), kMaxViewLine)));
  return true;
}

// Call after the last line is added: the scroll range is taken from the longest line and the count
// at that moment.
void TReportViewer::LimitToLines() {
  SetLimit(longest_, Lines->Count());
}

void TReportViewer::Draw() {
  DrawScrolledLines(*this, Lines->Count(), [this](int index) { return Lines->Line(index); });
}

void TReportViewer::SetState(uint16_t aState, bool enable) {
  tv::TScroller::SetState(aState, enable);
  // Sets the unchanged limits again when the view becomes exposed, so that the scroll bars are
  // adjusted for the size it has by then.
  if ((aState & tv::sfExposed) != 0 && enable) SetLimit(limit.x, limit.y);
}

// Ignores the command asked about. A constructor cannot return a failure, so a failed report is
// made known here.
bool TReportViewer::Valid(uint16_t) {
  return isValid_;
}

// TMemoryMapViewer

TMemoryMapViewer::TMemoryMapViewer(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar,
                                   tv::TScrollBar* aVScrollBar, platform::Services& services)
    : TReportViewer(bounds, aHScrollBar, aVScrollBar) {
  ReadReport(services);
  LimitToLines();
}

void TMemoryMapViewer::ReadReport(platform::Services& services) {
  // A failed write leaves at once, before the erase, and the viewer stays without lines.
  if (platform::DosError error = WriteMemoryMap(services.files, services.machineProbe);
      error != platform::DosError::None) {
    ReportWriteFailure(services, kMemoryMapFileName, error);
    isValid_ = false;
    return;
  }
  platform::DosError error = platform::DosError::None;
  if (auto file = services.files.Open(kMemoryMapFileName, platform::OpenMode::Read); !file) {
    error = file.error();
  } else {
    TextLineReader reader(**file);
    // Ends at the last line, on a read error or when AddLine refuses a line; the reader's error is
    // fetched afterwards to tell whether reading failed.
    for (std::optional<std::string_view> line; (line = reader.Next()) && AddLine(*line);) {
    }
    error = reader.error();
  }
  // Runs after the file object has gone out of scope, and also when opening or reading failed, so
  // the scratch file does not stay behind.
  Erase(services.files);
  // A report read only in part is not shown.
  if (error != platform::DosError::None) {
    ReportFileError(services, "Cannot Read", kMemoryMapFileName, error);
    isValid_ = false;
  }
}

// TEnvironmentViewer

TEnvironmentViewer::TEnvironmentViewer(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar,
                                       tv::TScrollBar* aVScrollBar,
                                       platform::Environment& environment)
    : TReportViewer(bounds, aHScrollBar, aVScrollBar) {
  const std::vector<std::pair<std::string, std::string>> variables = environment.All();
  // An empty environment still gets one blank line, so the list is not empty.
  if (variables.empty()) AddLine("");
  for (const auto& [name, value] : variables) {
    if (!AddLine(name + "=" + value)) break;
  }
  LimitToLines();
}

// The windows

short TMemoryMapWindow::nextNumber = 1;

TMemoryMapWindow::TMemoryMapWindow(platform::Services& services)
    : tv::TWindow(DeskTopExtent(), "Viewing DOS Memory Map", nextNumber) {
  // The base class has already taken the current number; the next window of this kind gets the
  // following one. Environment windows count separately.
  ++nextNumber;
  const Interior interior = MakeInterior(*this);
  Insert(new TMemoryMapViewer(interior.bounds, interior.hBar, interior.vBar, services));
}

short TEnvironmentWindow::nextNumber = 1;

TEnvironmentWindow::TEnvironmentWindow(platform::Environment& environment)
    : tv::TWindow(DeskTopExtent(), "Viewing DOS Environment", nextNumber) {
  ++nextNumber;
  const Interior interior = MakeInterior(*this);
  Insert(new TEnvironmentViewer(interior.bounds, interior.hBar, interior.vBar, environment));
}

void OpenMemoryMapWindow(platform::Services& services) {
  // Without an application there is nothing to insert the window into, so none is created and no
  // report file is written.
  if (tv::TProgram* app = tv::TProgram::application) {
    app->InsertWindow(new TMemoryMapWindow(services));
  }
}

void OpenEnvironmentWindow(platform::Services& services) {
  if (tv::TProgram* app = tv::TProgram::application) {
    app->InsertWindow(new TEnvironmentWindow(services.environment));
  }
}

}  // namespace qvl
