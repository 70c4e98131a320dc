// TInputLine, a one-line text editor of at most maxLen characters (code page 437): insert
// and overwrite mode (Ins, with the cursor shape following), cursor keys, word moves,
// deletion, Shift selection, the whole text selected when the line gets the focus,
// horizontal scrolling with arrows at the ends that hide text, and mouse placing, dragging
// and double-click selection. Its data is a length-prefixed string of maxLen + 1 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tv/views/view.h"

namespace tv {

class TInputLine : public TView {
 public:
  // Passive, active, selected text, scrolling arrows.
  static constexpr std::string_view kPalette = "\x13\x13\x14\x15";
  static constexpr uint8_t kLeftArrow = 0x11;
  static constexpr uint8_t kRightArrow = 0x10;
  // The largest capacity a length byte can describe.
  static constexpr int kLongestText = 255;

  // `maxLen` is taken into 0..kLongestText.
  TInputLine(const TRect& bounds, int maxLen);

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;

  // A length byte followed by maxLen character bytes (unused ones zero).
  size_t DataSize() override;
  void GetData(std::span<uint8_t> record) override;
  // A length above maxLen is cut to maxLen; the whole text ends up selected.
  void SetData(std::span<const uint8_t> record) override;

  const std::string& text() const { return data_; }
  // The text cut to maxLen; the whole text ends up selected.
  void SetText(std::string_view text);
  // Selects the whole text with the cursor at its end, or nothing with the cursor at 0.
  void SelectAll(bool enable);

  // Whether a typed character goes in, and as which character; none refuses it.
  virtual std::optional<uint8_t> FilterChar(uint8_t ch);
  // The characters shown for the text, one per text character (a masked line shows '*').
  virtual std::string DisplayText() const;

  int maxLen;
  int curPos = 0;
  int firstPos = 0;
  int selStart = 0;
  int selEnd = 0;

 private:
  bool CanScroll(int delta) const;
  int MouseDelta(const TEvent& event) const;
  int MousePos(const TEvent& event) const;
  void HandleMouse(TEvent& event);
  bool HandleKey(TEvent& event);
  void DeleteSelection();
  void AdjustSelection(int anchor);
  void InsertChar(uint8_t ch);
  int Length() const { return static_cast<int>(data_.size()); }

  std::string data_;
};

}  // namespace tv
