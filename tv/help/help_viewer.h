// THelpViewer, the scroller that shows one topic of a help file, wrapped to its width (again
// whenever its width changes). One of the topic's cross-references is selected (the first
// when a topic is shown): Tab and Shift+Tab select the next and the one before, going round;
// a press on a cross-reference selects it; Enter or a double click follows the selected one
// to its topic, and Backspace goes back to the topic shown before. The arrows, the page keys
// and the wheel scroll through the bars.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tv/controls/scroller.h"
#include "tv/help/help_file.h"
#include "tv/help/help_layout.h"

namespace tv {

class THelpViewer : public TScroller {
 public:
  // Palette: text, cross-reference, selected cross-reference.
  static constexpr std::string_view kPalette = "\x06\x07\x08";
  // Columns left blank at either side of the text.
  static constexpr int kMargin = 1;

  THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
              std::shared_ptr<const THelpFile> aHelpFile, uint16_t context);

  void ChangeBounds(const TRect& bounds) override;
  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  // Shows the topic of `context` from its top with its first cross-reference selected.
  void SwitchToTopic(uint16_t context);
  // Follows the selected cross-reference; nothing when there is none.
  void FollowSelected();
  // Shows the topic shown before the last one followed; nothing when there is none.
  void GoBack();

  uint16_t Context() const { return context_; }
  const HelpPage& Page() const { return page_; }
  // The index of the selected cross-reference in Page().links, -1 when the topic has none.
  int Selected() const { return selected_; }

 private:
  int WrapWidth() const;
  void LayOut();
  void Select(int index);
  void MakeSelectedVisible();
  // The cross-reference under a point of the view, -1 when there is none.
  int LinkAt(TPoint local) const;

  std::shared_ptr<const THelpFile> helpFile_;
  uint16_t context_ = 0;
  HelpPage page_;
  int selected_ = -1;
  std::vector<uint16_t> history_;
};

}  // namespace tv
