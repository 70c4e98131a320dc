// The file viewer: a numbered, tileable window that shows a text file read-only, with a
// horizontal and a vertical scroll bar. The whole text is read when the window is made;
// later changes to the file are not shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "tv/controls/scroller.h"
#include "tv/objects/object.h"
#include "tv/views/window.h"

namespace qvl {

// The lines of one file, in order. Each line is kept cut to 255 characters; all of them
// share one block of text, so a file of many short lines costs little more than its size.
class TLineList : public tv::TObject {
 public:
  int Count() const { return static_cast<int>(ends_.size()); }
  // The line at `index`; empty when the index is out of range.
  std::string_view At(int index) const;
  // Appends a copy of `line`, cut to 255 characters. False (and nothing appended) when the
  // list cannot take more lines.
  bool Insert(std::string_view line);
  // Makes room for about `textBytes` of text before a file is read in.
  void Reserve(size_t textBytes);

 private:
  std::string text_;
  // Where each line ends in text_; it begins where the one before it ends.
  std::vector<uint32_t> ends_;
};

// The scroller that shows a file's lines. It reads the file when it is made; a file that
// cannot be opened is reported and leaves the view not valid, so that the framework refuses
// its window. Its scroll limits are the longest line and the number of lines.
class TTextFileView : public tv::TScroller {
 public:
  TTextFileView(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
                std::string_view aFileName, platform::FileSystem& files,
                platform::Console& console);

  void Draw() override;
  // Applies the scroll limits again when the view is exposed, so the bars show the range.
  void SetState(uint16_t aState, bool enable) override;
  bool Valid(uint16_t command) override;

  std::string FileName;
  std::unique_ptr<TLineList> Lines;
  bool IsValid = true;

 private:
  void ReadFile(platform::FileSystem& files, platform::Console& console);
};

// The viewer window over the whole desktop, titled "Viewing " and the file's name. The
// caller inserts it once the framework's ValidView accepted it.
class TFileViewWindow : public tv::TWindow {
 public:
  TFileViewWindow(std::string_view fileName, platform::FileSystem& files,
                  platform::Console& console);

  // The number the next viewer window gets: 1 for the run's first, one more for every
  // viewer window made since, whether or not the framework accepted it.
  static short nextNumber;
};

}  // namespace qvl
