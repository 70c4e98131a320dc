/*
 * Reads a text file into memory once and shows it in a scrolling window. TFileViewWindow makes the
 * scroll bars and a TTextFileView, whose constructor reads the file line by line into its
 * TLineList and sets the scroll limits from the result. Drawing then fetches lines from the list
 * by index and does not go back to the file. A failed open is remembered in IsValid, which Valid
 * reports when asked.
 */
#include "config/file_viewer.h"

#include <algorithm>
#include <limits>

#include "config/scrolled_lines.h"
#include "config/text_line_reader.h"
#include "config/user_messages.h"
#include "tv/app/program.h"
#include "tv/controls/scroll_bar.h"
#include "tv/views/desktop.h"

namespace qvl {

namespace {

// Text is kept with 32-bit line ends; a file with more text than that is shown up to there.
constexpr size_t kMaxListText = std::numeric_limits<uint32_t>::max();
// Reserving is only a head start; a larger file grows the block as it is read.
constexpr size_t kMaxReserve = 64u * 1024 * 1024;
// The desktop of an 80 x 25 screen, for a window made without a program.
const tv::TRect kStandardDeskTop(0, 0, 80, 22);

// Without a program there is nothing to ask, so memory never counts as low.
bool MemoryLow() {
  return tv::TProgram::application != nullptr && tv::TProgram::application->LowMemory();
}

}  // namespace

// TLineList

std::string_view TLineList::At(int index) const {
  if (index < 0 || index >= Count()) return {};
  const size_t begin = index == 0 ? 0 : ends_[static_cast<size_t>(index) - 1];
  return std::string_view(text_).substr(begin, ends_[static_cast<size_t>(index)] - begin);
}

bool TLineList::Insert(std::string_view line) {
  line = line.substr(0, std::min(line.size(), kMaxViewLine));
  // Tested before either container changes, so that text_ and ends_ stay in step. The first limit
  // keeps each end within 32 bits, the second keeps Count() within an int.
  if (text_.size() + line.size() > kMaxListText ||
      ends_.size() >= static_cast<size_t>(std::numeric_limits<int>::max())) {
    return false;
  }
  text_.append(line);
  ends_.push_back(static_cast<uint32_t>(text_.size()));
  return true;
}

void TLineList::Reserve(size_t textBytes) {
  text_.reserve(std::min(textBytes, kMaxReserve));
}

// TTextFileView

TTextFileView::TTextFileView(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar,
                             tv::TScrollBar* aVScrollBar, std::string_view aFileName,
                             platform::FileSystem& files, platform::Console& console)
    : tv::TScroller(bounds, aHScrollBar, aVScrollBar),
      FileName(aFileName),
      Lines(std::make_unique<TLineList>()) {
  growMode = tv::gfGrowHiX | tv::gfGrowHiY;
  ReadFile(files, console);
}

void TTextFileView::ReadFile(platform::FileSystem& files, platform::Console& console) {
  int longest = 0;
  platform::Result<std::unique_ptr<platform::File>> file =
      files.Open(FileName, platform::OpenMode::Read);
  if (!file) {
    ShowError(console, "Cannot open file " + FileName + ".");
    IsValid = false;
  } else {
    // A size that cannot be had is no error here; only the head start is lost.
    if (platform::Result<uint64_t> size = (*file)->Size()) Lines->Reserve(*size);
    TextLineReader reader(**file);
    while (!MemoryLow()) {
      std::optional<std::string_view> line = reader.Next();
      if (!line || !Lines->Insert(*line)) break;
      longest = std::max(longest, static_cast<int>(line->size()));
    }
    // The lines read so far stay on view; the user hears that the rest is missing.
    if (reader.error() != platform::DosError::None) {
      ShowError(console, "Cannot read all of file " + FileName + ".");
    }
  }
  // Also runs after a failed open, with both limits 0.
  SetLimit(longest, Lines->Count());
}

void TTextFileView::Draw() {
  DrawScrolledLines(*this, Lines->Count(), [this](int index) { return Lines->At(index); });
}

void TTextFileView::SetState(uint16_t aState, bool enable) {
  tv::TScroller::SetState(aState, enable);
  if ((aState & tv::sfExposed) != 0 && enable) SetLimit(limit.x, limit.y);
}

bool TTextFileView::Valid(uint16_t) {
  return IsValid;
}

// TFileViewWindow

short TFileViewWindow::nextNumber = 1;

TFileViewWindow::TFileViewWindow(std::string_view fileName, platform::FileSystem& files,
                                 platform::Console& console)
    : tv::TWindow(
          tv::TProgram::deskTop != nullptr ? tv::TProgram::deskTop->GetExtent() : kStandardDeskTop,
          "Viewing " + std::string(fileName), nextNumber) {
  options |= tv::ofTileable;
  // The base constructor has already taken the current number, so raising it here affects only the
  // next window.
  ++nextNumber;
  tv::TRect interior = GetExtent();
  // Leaves one cell on each side for the frame: a window of 80 by 22 gets an interior of 78 by 20.
  interior.Grow(-1, -1);
  // Both bars must exist before the view, whose constructor passes them to TScroller and then sets
  // the limits.
  tv::TScrollBar* hBar = tv::StandardScrollBar(*this, tv::sbHorizontal | tv::sbHandleKeyboard);
  tv::TScrollBar* vBar = tv::StandardScrollBar(*this, tv::sbVertical | tv::sbHandleKeyboard);
  Insert(new TTextFileView(interior, hBar, vBar, fileName, files, console));
}

}  // namespace qvl
