// A help topic laid out for a given width: the lines the viewer shows, top to bottom, and
// where on them each cross-reference lies. The title comes first, underlined; then each
// block after its blank lines, paragraphs wrapped at spaces (a word longer than the width is
// cut) with their later lines indented, fixed lines as they are. A cross-reference that a
// wrap splits has a part on each line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/help/help_book.h"

namespace tv {

struct HelpLinkPart {
  int line = 0;
  int column = 0;
  int length = 0;
  bool operator==(const HelpLinkPart&) const = default;
};

struct HelpLink {
  uint16_t target = 0;
  std::vector<HelpLinkPart> parts;  // at least one, in reading order
  bool operator==(const HelpLink&) const = default;
};

struct HelpPage {
  std::vector<std::string> lines;
  std::vector<HelpLink> links;  // in reading order
  // The length of the longest line.
  int Width() const;
};

// The narrowest width a paragraph is wrapped to.
inline constexpr int kMinHelpWrapWidth = 8;
// The character the title is underlined with.
inline constexpr char kHelpTitleRule = '\xC4';

HelpPage LayOutTopic(const HelpTopic& topic, int width);

}  // namespace tv
