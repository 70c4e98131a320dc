// The contents of a help file as the viewer uses them: topics made of blocks of text, each
// topic reached by one or more help context numbers, and cross-references from a stretch of
// a block's text to the topic of another context. Text is in code page 437.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tv {

// A stretch of a block's text that leads to the topic of `target`.
struct HelpCrossRef {
  uint16_t start = 0;   // offset of its first character in the block's text
  uint16_t length = 0;  // characters, at least one; never across a line of a fixed block
  uint16_t target = 0;  // a context the help file has a topic for
  bool operator==(const HelpCrossRef&) const = default;
};

enum class HelpBlockKind : uint8_t {
  Paragraph = 1,  // one run of words that the viewer wraps to its width
  Fixed = 2,      // lines (separated by '\n') shown as they are, without wrapping
};

struct HelpBlock {
  HelpBlockKind kind = HelpBlockKind::Paragraph;
  uint8_t gap = 0;     // blank lines shown before the block
  uint8_t indent = 0;  // columns by which a paragraph's wrapped lines after its first start later
  std::string text;
  std::vector<HelpCrossRef> refs;  // in the order of their start, not overlapping
  bool operator==(const HelpBlock&) const = default;
};

struct HelpTopic {
  std::string title;  // shown above the text; none for an empty title
  std::vector<HelpBlock> blocks;
  bool operator==(const HelpTopic&) const = default;
};

struct HelpBook {
  std::vector<HelpTopic> topics;
  // Each context number and the index of its topic.
  std::map<uint16_t, uint16_t> contexts;
  bool operator==(const HelpBook&) const = default;
};

}  // namespace tv
