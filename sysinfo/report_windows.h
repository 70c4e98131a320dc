// The report windows: "Viewing DOS Memory Map" and "Viewing DOS Environment", numbered,
// tileable windows over the desktop that show a report's lines, read once when the window
// is made, and scroll both ways. Each kind numbers its own windows from 1.
//
// The memory map window has the report written to TEMP.$$$ (replaced whole or not at all),
// reads it back and erases it. A report that cannot be written or read back is told to the
// user with the file and the reason, and its window is not opened.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/environment.h"
#include "platform/services.h"
#include "tv/controls/scroller.h"
#include "tv/objects/collection.h"
#include "tv/views/window.h"

namespace qvl {

// A report's lines in order, each a string of at most 255 characters.
class TReportLines : public tv::TCollection {
 public:
  TReportLines() : tv::TCollection(5, 5) {}

  // The line at `index`; empty when the index is out of range.
  std::string_view Line(int index) const;
  // Appends a copy of `line`, cut to 255 characters; false (and nothing appended) when the
  // collection cannot take more lines.
  bool Add(std::string_view line);
};

// The scroller of a report window: it draws the lines from its scroll position, and its
// scroll limits are the longest line and the number of lines. Its descendants read the lines
// when they are made; a view whose report could not be made is not valid, so that the
// framework refuses its window.
class TReportViewer : public tv::TScroller {
 public:
  void Draw() override;
  // Applies the scroll limits again when the view is exposed, so the bars show the range.
  void SetState(uint16_t aState, bool enable) override;
  bool Valid(uint16_t command) override;

  std::unique_ptr<TReportLines> Lines = std::make_unique<TReportLines>();

 protected:
  TReportViewer(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar);

  // Adds a line unless the framework reports low memory or the collection is full; false
  // when it was not added, which ends the reading.
  bool AddLine(std::string_view line);
  // Sets the scroll limits to the lines read.
  void LimitToLines();

  bool isValid_ = true;

 private:
  int longest_ = 0;
};

class TMemoryMapViewer : public TReportViewer {
 public:
  TMemoryMapViewer(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar,
                   tv::TScrollBar* aVScrollBar, platform::Services& services);

 private:
  void ReadReport(platform::Services& services);
};

// The strings of this program's environment, "NAME=value", in their stored order; an empty
// environment shows its one empty string.
class TEnvironmentViewer : public TReportViewer {
 public:
  TEnvironmentViewer(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar,
                     tv::TScrollBar* aVScrollBar, platform::Environment& environment);
};

class TMemoryMapWindow : public tv::TWindow {
 public:
  explicit TMemoryMapWindow(platform::Services& services);

  // The number the next window of this kind gets: 1 for the run's first, one more for each
  // made since, whether or not the framework accepted it.
  static short nextNumber;
};

class TEnvironmentWindow : public tv::TWindow {
 public:
  explicit TEnvironmentWindow(platform::Environment& environment);

  static short nextNumber;
};

// cmMemoryMap and cmEnvironment: a new window on the desktop, once the framework's
// ValidView accepted it.
void OpenMemoryMapWindow(platform::Services& services);
void OpenEnvironmentWindow(platform::Services& services);

}  // namespace qvl
