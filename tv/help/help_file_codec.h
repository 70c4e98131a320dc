// QVLHELP.HLP, the help file: how a HelpBook is laid out in bytes, written and read back.
// All numbers are little-endian.
//
//   header    8 bytes  "QVLHELP" and 1Ah
//             word     layout version, 1
//             word     number of topics T
//             word     number of contexts C
//             long     size of the whole file in bytes
//   contexts  C times: word context number, word index of its topic (0 to T-1);
//             ascending by context number, each number once
//   topics    T times: long offset of the topic from the start of the file, long its length
//   then the topics, the first right after the topic table, each right after the one before,
//   the last ending at the end of the file. A topic:
//             byte     length of the title, then its characters
//             word     number of blocks, then the blocks:
//               byte   kind: 1 a paragraph the viewer wraps, 2 fixed lines shown as they are
//               byte   blank lines before the block
//               byte   indent of a paragraph's wrapped lines (0 for fixed lines)
//               word   length of the text, then its characters; fixed lines are separated
//                      by 0Ah
//               word   number of cross-references, then each: word offset of its first
//                      character in the text, word its length, word the context it leads to
//
// Reading never trusts the file: a file that is shorter or longer than its header says, a
// count or length that runs past its topic, a topic that no context leads to, a
// cross-reference to a context without a topic, overlapping or misplaced cross-references
// and control characters in the text all make the whole file unreadable. Nothing is read
// outside the stream's data and nothing is allocated beyond what the data can hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "tv/help/help_book.h"
#include "tv/objects/stream.h"

namespace tv {

inline constexpr std::string_view kHelpFileMagic{"QVLHELP\x1A", 8};
inline constexpr uint16_t kHelpFileVersion = 1;
inline constexpr size_t kHelpHeaderBytes = 18;
// Limits of the layout's fields, and the deepest indent a paragraph may ask for.
inline constexpr size_t kMaxHelpTitle = 255;
inline constexpr size_t kMaxHelpCount = 0xFFFF;
inline constexpr uint8_t kMaxHelpIndent = 40;
// A larger file is refused before anything of it is read.
inline constexpr uint64_t kMaxHelpFileBytes = 16u * 1024 * 1024;

// True when the book keeps every rule the layout has (the ones reading checks, above).
bool IsValidHelpBook(const HelpBook& book);

// Writes the book at the stream's position. False, with nothing written, for a book that is
// not valid; false too when the stream fails.
bool WriteHelpBook(TStream& stream, const HelpBook& book);

// A help file read whole from a stream and checked against every rule of the layout, topics
// included; a topic is decoded only when it is asked for, so that showing one costs little
// more than reading the file.
class HelpFileImage {
 public:
  // Reads from the stream's position to its end; none when the stream fails or the bytes
  // do not keep to the layout.
  static std::optional<HelpFileImage> Read(TStream& stream);

  // Each context and the index of its topic, ascending by context.
  const std::vector<std::pair<uint16_t, uint16_t>>& Contexts() const { return contexts_; }
  size_t TopicCount() const { return places_.size(); }
  // The topic at `index`, below TopicCount().
  HelpTopic Topic(size_t index) const;

 private:
  struct Place {
    uint32_t offset = 0;
    uint32_t length = 0;
  };

  std::unique_ptr<uint8_t[]> bytes_;
  std::vector<std::pair<uint16_t, uint16_t>> contexts_;
  std::vector<uint16_t> numbers_;  // the context numbers, ascending
  std::vector<Place> places_;
};

// Reads a whole help file with all its topics; none as HelpFileImage::Read gives none.
std::optional<HelpBook> ReadHelpBook(TStream& stream);

}  // namespace tv
