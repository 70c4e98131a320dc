// THelpWindow, the window titled "Help" that shows a help file's topics in a help viewer
// with a horizontal and a vertical scroll bar. It is centred in the view it is inserted
// into and can be moved, sized and zoomed. Run modally, Esc and the close icon end it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "tv/help/help_file.h"
#include "tv/views/window.h"

namespace tv {

class THelpViewer;

class THelpWindow : public TWindow {
 public:
  // Entries 64 to 71 of the application palette: frame, scroll bars and the viewer's text,
  // cross-references and selected cross-reference.
  static constexpr std::string_view kPalette = "\x40\x41\x42\x43\x44\x45\x46\x47";
  static constexpr std::string_view kTitle = "Help";
  static constexpr TPoint kSize{60, 18};

  THelpWindow(std::shared_ptr<const THelpFile> helpFile, uint16_t context);

  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  THelpViewer* Viewer() const { return viewer_; }

 private:
  THelpViewer* viewer_ = nullptr;
};

}  // namespace tv
