#include "install/progress_window.h"

#include <memory>
#include <string>

#include "tv/terminal/draw_buffer.h"

namespace qvl {

namespace {

// Room for the bytes copied up to 99,999,999: the figure runs on to the frame.
const tv::TRect kBytesBounds(50, 1, 58, 2);

// A line of text that the window replaces as the copy goes on. Unlike a static text it is
// never wrapped: a long destination is cut at the window's edge instead of being pushed
// out of sight below the word "Installing".
class TChangingText : public tv::TStaticText {
 public:
  using tv::TStaticText::TStaticText;

  void Draw() override {
    const uint8_t color = MapColor(1);
    const auto width = static_cast<size_t>(size.x);
    tv::TDrawBuffer buffer;
    buffer.MoveChar(0, ' ', color, width);
    buffer.MoveStr(0, std::string_view(text).substr(0, width), color);
    WriteLine(0, 0, size.x, 1, buffer);
  }
};

tv::TStaticText* AddText(tv::TDialog& window, const tv::TRect& bounds, std::string_view text) {
  auto* view = new TChangingText(bounds, text);
  window.Insert(view);
  return view;
}

void Replace(tv::TStaticText* view, std::string text) {
  if (view->text == text) return;
  view->text = std::move(text);
  view->DrawView();
}

}  // namespace

TInstallProgressWindow::TInstallProgressWindow(const TInstallConfig& config)
    : tv::TDialog(tv::TRect(10, 6, 70, 15), "File Installation In Progress") {
  std::unique_ptr<TProgressBar> bar = TProgressBar::Make(
      tv::TRect(4, 4, 57, 6), "Installing " + std::to_string(config.TotalBytes()) + " bytes", 1,
      config.FileCount());
  if (bar) {
    bar_ = bar.release();
    Insert(bar_);
  }
  Insert(new tv::TStaticText(tv::TRect(2, 1, 12, 2), "Filename: "));
  Insert(new tv::TStaticText(tv::TRect(36, 1, 50, 2), "Bytes Copied: "));
  fileName_ = AddText(*this, tv::TRect(12, 1, 26, 2), "");
  target_ = AddText(*this, tv::TRect(2, 2, 57, 3), "");
  bytes_ = AddText(*this, kBytesBounds, "");
}

void TInstallProgressWindow::StartFile(uint16_t number, std::string_view sourceName,
                                       std::string_view targetPath) {
  if (bar_ != nullptr) bar_->Update(number);
  Replace(fileName_, std::string(sourceName));
  Replace(target_, "Installing " + std::string(targetPath));
}

void TInstallProgressWindow::BytesCopied(uint32_t total) {
  Replace(bytes_, std::to_string(total));
}

}  // namespace qvl
