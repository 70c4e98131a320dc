/*
 * Turns a topic into page lines and the places of its cross-references on them. A block's text is
 * first cut into spans that only point into it; the page lines are copied from these spans, and
 * the references are placed by intersecting their character ranges with the same spans. Text and
 * links agree because both come from one span list.
 */
#include "tv/help/help_layout.h"

#include <algorithm>
#include <string_view>

namespace tv {

namespace {

// A line of a block: where its characters start in the block's text, how many there are and
// the column they start at.
struct LineSpan {
  size_t start = 0;
  size_t length = 0;
  int column = 0;
};

// A line feed at the very end adds an empty last line, and an empty text gives one empty line.
// "x\ny" gives the spans (0, 1) and (2, 1).
std::vector<LineSpan> FixedLines(std::string_view text) {
  std::vector<LineSpan> spans;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      spans.push_back({start, text.size() - start, 0});
      return spans;
    }
    spans.push_back({start, end - start, 0});
    start = end + 1;
  }
}

size_t SkipSpaces(std::string_view text, size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

// Greedy wrapping: each line takes as many words as fit; a word wider than the line is cut.
std::vector<LineSpan> WrappedLines(std::string_view text, int width, int indent) {
  // With a width of at least 8 and an indent below it, room is at least 1, so each pass moves
  // forward and the loop ends.
  width = std::max(width, kMinHelpWrapWidth);
  if (indent >= width) indent = 0;
  std::vector<LineSpan> spans;
  size_t at = 0;
  do {
    const bool first = spans.empty();
    const int column = first ? 0 : indent;
    const size_t room = static_cast<size_t>(width - column);
    size_t end = text.size();
    size_t next = end;
    if (text.size() - at > room) {
      // The search includes the position just past the line, so a word that fills it exactly stays
      // whole: "abcdefgh ij" at width 8 breaks at the space at 8.
      const size_t space = text.rfind(' ', at + room);
      if (space != std::string_view::npos && space > at) {
        end = space;
        next = space + 1;
      } else {
        end = at + room;
        next = end;
      }
    }
    size_t trimmed = end;
    while (trimmed > at && text[trimmed - 1] == ' ') --trimmed;
    spans.push_back({at, trimmed - at, column});
    at = SkipSpaces(text, next);
  } while (at < text.size());
  return spans;
}

void AddLinks(const HelpBlock& block, const std::vector<LineSpan>& spans, int firstLine,
              std::vector<HelpLink>& links) {
  for (const HelpCrossRef& ref : block.refs) {
    HelpLink link{ref.target, {}};
    const size_t refEnd = size_t{ref.start} + ref.length;
    for (size_t i = 0; i < spans.size(); ++i) {
      const LineSpan& span = spans[i];
      // The part is the overlap of two half-open ranges. In "see the long name here" at width 12,
      // a reference to characters 8 to 16 gives column 8, length 4 on the first line and column 0,
      // length 4 on the second; the space at the wrap drops out.
      const size_t from = std::max<size_t>(ref.start, span.start);
      const size_t to = std::min(refEnd, span.start + span.length);
      if (from >= to) continue;
      link.parts.push_back({firstLine + static_cast<int>(i),
                            span.column + static_cast<int>(from - span.start),
                            static_cast<int>(to - from)});
    }
    // A reference made only of spaces at a wrap shows nowhere and cannot be chosen.
    if (!link.parts.empty()) links.push_back(std::move(link));
  }
}

}  // namespace

int HelpPage::Width() const {
  size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  return static_cast<int>(widest);
}

HelpPage LayOutTopic(const HelpTopic& topic, int width) {
  HelpPage page;
  if (!topic.title.empty()) {
    page.lines.push_back(topic.title);
    page.lines.emplace_back(topic.title.size(), kHelpTitleRule);
  }
  for (const HelpBlock& block : topic.blocks) {
    page.lines.insert(page.lines.end(), block.gap, std::string());
    const std::vector<LineSpan> spans = block.kind == HelpBlockKind::Fixed
                                            ? FixedLines(block.text)
                                            : WrappedLines(block.text, width, block.indent);
    // Taken after the gap but before the spans are added, so it is the page line of the first
    // span.
    const int firstLine = static_cast<int>(page.lines.size());
    for (const LineSpan& span : spans) {
      page.lines.push_back(std::string(static_cast<size_t>(span.column), ' ') +
                           block.text.substr(span.start, span.length));
    }
    AddLinks(block, spans, firstLine, page.links);
  }
  return page;
}

}  // namespace tv
