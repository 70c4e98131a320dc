#include "tv/terminal/rendition.h"

namespace tv {

namespace {

// The PC's colour order (black, blue, green, cyan, red, magenta, brown, light grey) in the
// ANSI order setaf counts in.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// What an attribute change from `from` to `to` must switch off: only a full reset does that
// on every terminal.
bool TurnsSomethingOff(const Rendition& from, const Rendition& to) {
  return (from.bold && !to.bold) || (from.reverse && !to.reverse) ||
         (from.underline && !to.underline);
}

}  // namespace

ColourModel ColourModelOf(const TerminalCapabilities& caps) {
  if (!caps.HasColours()) return ColourModel::Monochrome;
  return caps.maxColors >= 16 ? ColourModel::Sixteen : ColourModel::Eight;
}

Rendition RenditionOf(uint8_t attr, ColourModel model) {
  const int foreground = attr & 0x0F;
  const int background = attr >> 4;
  Rendition rendition;
  switch (model) {
    case ColourModel::Monochrome:
      rendition.reverse = (background & 0x07) != 0;
      rendition.bold = (foreground & 0x08) != 0;
      rendition.underline = background == 0 && (foreground & 0x07) == 1;
      break;
    case ColourModel::Sixteen:
      rendition.foreground = static_cast<int8_t>(foreground);
      rendition.background = static_cast<int8_t>(background);
      break;
    case ColourModel::Eight:
      rendition.bold = (foreground & 0x08) != 0;
      rendition.foreground = static_cast<int8_t>(foreground & 0x07);
      rendition.background = static_cast<int8_t>(background & 0x07);
      break;
  }
  return rendition;
}

RenditionEncoder::RenditionEncoder(const TerminalCapabilities& caps, ColourModel model)
    : model_(model),
      reset_(caps.exitAttributeMode),
      bold_(caps.enterBoldMode),
      reverse_(caps.enterReverseMode),
      underline_(caps.enterUnderlineMode) {
  for (int modes = 0; modes < 8; ++modes) {
    const bool bold = (modes & 1) != 0;
    const bool reverse = (modes & 2) != 0;
    const bool underline = (modes & 4) != 0;
    const bool switches[9] = {false, underline, reverse, false, false, bold, false, false, false};
    setAttributes_[static_cast<size_t>(modes)] = ExpandAttributes(caps.setAttributes, switches);
  }
  if (model_ == ColourModel::Monochrome) return;
  const bool ansi = !caps.setAForeground.empty() && !caps.setABackground.empty();
  for (int colour = 0; colour < 16; ++colour) {
    const int index = ansi ? kAnsiColour[colour & 7] + (colour & 8) : colour;
    foregrounds_[static_cast<size_t>(colour)] =
        Expand(ansi ? caps.setAForeground : caps.setForeground, index);
    backgrounds_[static_cast<size_t>(colour)] =
        Expand(ansi ? caps.setABackground : caps.setBackground, index);
  }
}

void RenditionEncoder::Change(const Rendition& from, const Rendition& to, std::string& out) const {
  if (from == to) return;
  if (TurnsSomethingOff(from, to)) {
    const std::string& exactly =
        setAttributes_[(to.bold ? 1u : 0u) | (to.reverse ? 2u : 0u) | (to.underline ? 4u : 0u)];
    if (exactly.empty()) {
      Set(to, out);
      return;
    }
    // One sgr sets exactly the wanted switches; it leaves the colours at the default.
    out += exactly;
    const Rendition plain{to.bold, to.reverse, to.underline, -1, -1};
    AppendColours(plain, to, false, out);
    return;
  }
  if (to.bold && !from.bold) out += bold_;
  if (to.reverse && !from.reverse) out += reverse_;
  if (to.underline && !from.underline) out += underline_;
  AppendColours(from, to, true, out);
}

void RenditionEncoder::Set(const Rendition& to, std::string& out) const {
  out += reset_;
  if (to.bold) out += bold_;
  if (to.reverse) out += reverse_;
  if (to.underline) out += underline_;
  AppendColours(Rendition{}, to, false, out);
}

// After a reset (`known` false) the colours are set again even where they seem to match, for
// a terminal whose reset leaves them alone.
void RenditionEncoder::AppendColours(const Rendition& from, const Rendition& to, bool known,
                                     std::string& out) const {
  if (to.foreground >= 0 && (!known || to.foreground != from.foreground)) {
    out += foregrounds_[static_cast<size_t>(to.foreground)];
  }
  if (to.background >= 0 && (!known || to.background != from.background)) {
    out += backgrounds_[static_cast<size_t>(to.background)];
  }
}

}  // namespace tv
