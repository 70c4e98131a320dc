/*
 * Converts between a help book in memory and its byte layout: a header, a context table, a topic
 * table, then the topics end to end. Writing validates the book and works out every offset before
 * the first byte goes out. Reading takes the whole file into memory, checks the tables and runs
 * every topic through ReadTopic with a sink that keeps nothing; Topic later runs the same function
 * with a building sink. The book checks and the byte checks share their helpers, so both hold
 * text, blocks and cross-references to the same rules.
 */
#include "tv/help/help_file_codec.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace tv {

namespace {

// A context number and the index of its topic, a word each.
constexpr size_t kContextEntryBytes = 4;
// A topic's offset from the start of the help file and its length in bytes, 32 bits each.
constexpr size_t kTopicEntryBytes = 8;
// A topic's title length and block count; a block's kind, gap, indent, text length and
// cross-reference count; one cross-reference.
constexpr size_t kTopicFixedBytes = 1 + 2;
constexpr size_t kBlockFixedBytes = 1 + 1 + 1 + 2 + 2;
constexpr size_t kCrossRefBytes = 6;
constexpr uint8_t kLineFeed = 0x0A;

// Validation.

// Sixteen characters at a time (the compiler's vector extension), every one looked at: the
// whole help file is checked each time help is opened.
bool IsValidText(std::string_view text, bool lineFeedAllowed) {
  using Bytes = uint8_t __attribute__((vector_size(16)));
  // Only bytes below 0x20 are tested against this, so 0xFF matches none of them and every control
  // character is refused.
  const uint8_t allowedControl = lineFeedAllowed ? kLineFeed : 0xFF;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const size_t size = text.size();
  // A text shorter than one chunk is checked byte by byte, as the overlapping last chunk would
  // begin before the text.
  if (size < sizeof(Bytes)) {
    for (size_t i = 0; i < size; ++i) {
      if (bytes[i] < 0x20 && bytes[i] != allowedControl) return false;
    }
    return true;
  }
  Bytes bad{};
  auto check = [&](size_t at) {
    Bytes chunk;
    std::memcpy(&chunk, bytes + at, sizeof chunk);
    // A vector comparison gives all ones in each lane where it holds, so a bad character leaves
    // its mark in the result whatever later chunks contain. Checking a character twice is
    // therefore harmless: 20 characters are covered by chunks at 0 and 4.
    bad |= reinterpret_cast<Bytes>((chunk < 0x20) & (chunk != allowedControl));
  };
  size_t at = 0;
  for (; at + sizeof(Bytes) <= size; at += sizeof(Bytes)) check(at);
  // The last characters in one more chunk that overlaps the one before.
  if (at < size) check(size - sizeof(Bytes));
  uint64_t halves[2];
  std::memcpy(halves, &bad, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

// A cross-reference lies inside its block's text after the one before it (which ended at
// `previousEnd`), within one line (only fixed lines have more than one).
bool IsValidRefPlace(std::string_view text, bool fixed, const HelpCrossRef& ref,
                     size_t previousEnd) {
  // The end is exclusive, so cross-references may touch: one at 4 of length 6 ends at 10, and the
  // next may start at 10.
  const size_t end = size_t{ref.start} + ref.length;
  if (ref.length == 0 || ref.start < previousEnd || end > text.size()) return false;
  // A paragraph needs no search because IsValidBlockHead allows it no line feed. Both callers
  // check the head first.
  return !fixed || text.substr(ref.start, ref.length).find('\n') == std::string_view::npos;
}

bool IsValidBlockHead(HelpBlockKind kind, uint8_t indent, std::string_view text) {
  const bool fixed = kind == HelpBlockKind::Fixed;
  // The kind may be a byte cast straight from a file, so values outside the enumeration can arrive
  // here.
  if (!fixed && kind != HelpBlockKind::Paragraph) return false;
  if (fixed ? indent != 0 : indent > kMaxHelpIndent) return false;
  return text.size() <= kMaxHelpCount && IsValidText(text, fixed);
}

bool IsValidBlock(const HelpBlock& block, const HelpBook& book) {
  if (!IsValidBlockHead(block.kind, block.indent, block.text)) return false;
  if (block.refs.size() > kMaxHelpCount) return false;
  size_t previousEnd = 0;
  for (const HelpCrossRef& ref : block.refs) {
    // The target is looked up among the book's contexts, not its topic indexes.
    if (!IsValidRefPlace(block.text, block.kind == HelpBlockKind::Fixed, ref, previousEnd) ||
        !book.contexts.contains(ref.target)) {
      return false;
    }
    previousEnd = size_t{ref.start} + ref.length;
  }
  return true;
}

// Sizes.

size_t BlockBytes(const HelpBlock& block) {
  return kBlockFixedBytes + block.text.size() + block.refs.size() * kCrossRefBytes;
}

// The result must equal what WriteTopic puts out, because the offsets are computed from it before
// anything is written. A 4-character title and one block of 10 characters with one cross-reference
// make 3 + 4 + 7 + 10 + 6 = 30 bytes.
size_t TopicBytes(const HelpTopic& topic) {
  size_t bytes = kTopicFixedBytes + topic.title.size();
  for (const HelpBlock& block : topic.blocks) bytes += BlockBytes(block);
  return bytes;
}

// Writing.

void WriteText(TStream& stream, std::string_view text) {
  stream.Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The order of fields is the one ReadTopic expects. Counts and lengths are narrowed without a
// test, so the book must have passed IsValidHelpBook.
void WriteTopic(TStream& stream, const HelpTopic& topic) {
  stream.WriteByte(static_cast<uint8_t>(topic.title.size()));
  WriteText(stream, topic.title);
  stream.WriteWord(static_cast<uint16_t>(topic.blocks.size()));
  for (const HelpBlock& block : topic.blocks) {
    stream.WriteByte(static_cast<uint8_t>(block.kind));
    stream.WriteByte(block.gap);
    stream.WriteByte(block.indent);
    stream.WriteWord(static_cast<uint16_t>(block.text.size()));
    WriteText(stream, block.text);
    stream.WriteWord(static_cast<uint16_t>(block.refs.size()));
    for (const HelpCrossRef& ref : block.refs) {
      stream.WriteWord(ref.start);
      stream.WriteWord(ref.length);
      stream.WriteWord(ref.target);
    }
  }
}

// Reading: a cursor over bytes in memory that never moves past their end; once it has been
// asked for more than is left it stays failed and gives zeros and empty texts.
class ByteCursor {
 public:
  // The cursor does not own the bytes, and the views from Text point into them, so the bytes must
  // outlive both.
  ByteCursor(const uint8_t* begin, const uint8_t* end) : at_(begin), end_(end) {}

  bool Ok() const { return ok_; }
  bool AtEnd() const { return ok_ && at_ == end_; }
  // Fails unless `count` items of `size` bytes each are left.
  bool Has(uint64_t count, size_t size = 1) {
    // The size is compared with what is left, instead of moving the pointer first, so no pointer
    // past the end is ever formed.
    if (ok_ && count * size > static_cast<uint64_t>(end_ - at_)) ok_ = false;
    return ok_;
  }
  uint8_t Byte() { return Has(1) ? *at_++ : 0; }
  uint16_t Word() {
    if (!Has(2)) return 0;
    // The low byte comes first: 0x34 0x12 reads as 0x1234.
    const auto value = static_cast<uint16_t>(at_[0] | (at_[1] << 8));
    at_ += 2;
    return value;
  }
  uint32_t Long() {
    // The low word is read in a statement of its own, since the operands of | have no fixed order
    // of evaluation.
    const uint32_t low = Word();
    return low | (static_cast<uint32_t>(Word()) << 16);
  }
  std::string_view Text(size_t length) {
    if (!Has(length)) return {};
    const std::string_view text(reinterpret_cast<const char*>(at_), length);
    at_ += length;
    return text;
  }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
  bool ok_ = true;
};

// What reading a topic finds goes to a sink: checking keeps none of it, decoding builds the
// topic. Both go through the same checks.
struct CheckingSink {
  void Title(std::string_view) {}
  void Blocks(size_t) {}
  void Block(HelpBlockKind, uint8_t, uint8_t, std::string_view, size_t) {}
  void Ref(const HelpCrossRef&) {}
};

// Ref adds to the latest block, so Block has to be called before the cross-references that belong
// to it.
struct TopicBuilder {
  void Title(std::string_view title) { topic.title = title; }
  void Blocks(size_t count) { topic.blocks.reserve(count); }
  void Block(HelpBlockKind kind, uint8_t gap, uint8_t indent, std::string_view text,
             size_t refCount) {
    topic.blocks.push_back(HelpBlock{kind, gap, indent, std::string(text), {}});
    topic.blocks.back().refs.reserve(refCount);
  }
  void Ref(const HelpCrossRef& ref) { topic.blocks.back().refs.push_back(ref); }

  HelpTopic topic;
};

// Reads one topic, which must fill its bytes exactly, checking it as it goes. `contexts`:
// the file's context numbers, ascending.
template <class Sink>
bool ReadTopic(ByteCursor in, const std::vector<uint16_t>& contexts, Sink& sink) {
  // The cursor is a copy, private to this call. Because a failure sticks, one test of Ok covers
  // both the length byte and the title.
  const std::string_view title = in.Text(in.Byte());
  if (!in.Ok() || !IsValidText(title, false)) return false;
  sink.Title(title);
  const uint16_t blockCount = in.Word();
  // Each block takes at least its fixed bytes, so a count of 1000 needs 7000 bytes left. This
  // bounds what the sink reserves before any block is read.
  if (!in.Has(blockCount, kBlockFixedBytes)) return false;
  sink.Blocks(blockCount);
  for (uint16_t block = 0; block < blockCount; ++block) {
    const auto kind = static_cast<HelpBlockKind>(in.Byte());
    const uint8_t gap = in.Byte();
    const uint8_t indent = in.Byte();
    const std::string_view text = in.Text(in.Word());
    const uint16_t refCount = in.Word();
    // Has also returns false if one of the reads above failed. After it succeeds, the reads of the
    // cross-references below cannot run short.
    if (!in.Has(refCount, kCrossRefBytes) || !IsValidBlockHead(kind, indent, text)) return false;
    sink.Block(kind, gap, indent, text, refCount);
    size_t previousEnd = 0;
    for (uint16_t i = 0; i < refCount; ++i) {
      HelpCrossRef ref;
      ref.start = in.Word();
      ref.length = in.Word();
      ref.target = in.Word();
      if (!IsValidRefPlace(text, kind == HelpBlockKind::Fixed, ref, previousEnd) ||
          !std::binary_search(contexts.begin(), contexts.end(), ref.target)) {
        return false;
      }
      previousEnd = size_t{ref.start} + ref.length;
      sink.Ref(ref);
    }
  }
  return in.AtEnd();
}

}  // namespace

bool IsValidHelpBook(const HelpBook& book) {
  if (book.topics.size() > kMaxHelpCount || book.contexts.size() > kMaxHelpCount) return false;
  // Each topic must be reached by at least one context; a book with neither topics nor contexts is
  // valid.
  std::vector<bool> reached(book.topics.size(), false);
  for (const auto& [context, topic] : book.contexts) {
    if (topic >= book.topics.size()) return false;
    reached[topic] = true;
  }
  for (size_t i = 0; i < book.topics.size(); ++i) {
    const HelpTopic& topic = book.topics[i];
    if (!reached[i] || topic.title.size() > kMaxHelpTitle || topic.blocks.size() > kMaxHelpCount ||
        !IsValidText(topic.title, false)) {
      return false;
    }
    for (const HelpBlock& block : topic.blocks) {
      if (!IsValidBlock(block, book)) return false;
    }
  }
  return true;
}

bool WriteHelpBook(TStream& stream, const HelpBook& book) {
  if (!IsValidHelpBook(book)) return false;
  const size_t tableEnd = kHelpHeaderBytes + book.contexts.size() * kContextEntryBytes +
                          book.topics.size() * kTopicEntryBytes;
  std::vector<size_t> offsets;
  size_t fileSize = tableEnd;
  for (const HelpTopic& topic : book.topics) {
    offsets.push_back(fileSize);
    fileSize += TopicBytes(topic);
  }
  // Tested before anything is written, so a book that is too large leaves the stream untouched.
  if (fileSize > kMaxHelpFileBytes) return false;

  WriteText(stream, kHelpFileMagic);
  stream.WriteWord(kHelpFileVersion);
  stream.WriteWord(static_cast<uint16_t>(book.topics.size()));
  stream.WriteWord(static_cast<uint16_t>(book.contexts.size()));
  stream.WriteLong(static_cast<uint32_t>(fileSize));
  // The map yields its contexts in ascending order, which Read insists on.
  for (const auto& [context, topic] : book.contexts) {
    stream.WriteWord(context);
    stream.WriteWord(topic);
  }
  for (size_t i = 0; i < book.topics.size(); ++i) {
    stream.WriteLong(static_cast<uint32_t>(offsets[i]));
    stream.WriteLong(static_cast<uint32_t>(TopicBytes(book.topics[i])));
  }
  for (const HelpTopic& topic : book.topics) WriteTopic(stream, topic);
  // Single writes are not checked; the stream's state is asked once at the end, so a false result
  // can follow a partly written file.
  return stream.Ok();
}

std::optional<HelpFileImage> HelpFileImage::Read(TStream& stream) {
  if (!stream.Ok()) return std::nullopt;
  // The help file may begin partway into the stream but must run to its end, since the size in the
  // header is compared with all the bytes that remain.
  const uint64_t base = stream.GetPos();
  const uint64_t streamSize = stream.GetSize();
  if (!stream.Ok() || streamSize < base || streamSize - base > kMaxHelpFileBytes) {
    return std::nullopt;
  }
  const auto size = static_cast<size_t>(streamSize - base);
  HelpFileImage image;
  // Left uninitialised: the read fills every byte, or the image is dropped.
  image.bytes_.reset(new uint8_t[std::max<size_t>(size, 1)]);
  stream.Read(std::span(image.bytes_.get(), size));
  if (!stream.Ok()) return std::nullopt;
  const uint8_t* begin = image.bytes_.get();
  ByteCursor in(begin, begin + size);

  if (in.Text(kHelpFileMagic.size()) != kHelpFileMagic) return std::nullopt;
  const uint16_t version = in.Word();
  const uint16_t topicCount = in.Word();
  const uint16_t contextCount = in.Word();
  const uint32_t fileSize = in.Long();
  if (!in.Ok() || version != kHelpFileVersion || fileSize != size) return std::nullopt;
  // Each table is measured alone from the same position, which bounds the reservations below. That
  // both fit together is settled after the topic table has been read.
  if (!in.Has(contextCount, kContextEntryBytes) || !in.Has(topicCount, kTopicEntryBytes)) {
    return std::nullopt;
  }

  std::vector<bool> reached(topicCount, false);
  std::vector<uint16_t> numbers;
  numbers.reserve(contextCount);
  image.contexts_.reserve(contextCount);
  for (uint16_t i = 0; i < contextCount; ++i) {
    const uint16_t context = in.Word();
    const uint16_t topic = in.Word();
    // Strictly ascending, so a repeated context is refused too. ReadTopic's binary search depends
    // on this order.
    if (!numbers.empty() && context <= numbers.back()) return std::nullopt;
    if (topic >= topicCount) return std::nullopt;
    numbers.push_back(context);
    reached[topic] = true;
    image.contexts_.emplace_back(context, topic);
  }
  if (std::find(reached.begin(), reached.end(), false) != reached.end()) return std::nullopt;

  // Topics must follow the tables without holes or overlaps: one at offset 100 with length 30
  // requires the next at 130. The sum is kept in 64 bits so that large lengths cannot wrap it.
  uint64_t expected = kHelpHeaderBytes + uint64_t{contextCount} * kContextEntryBytes +
                      uint64_t{topicCount} * kTopicEntryBytes;
  image.places_.resize(topicCount);
  for (Place& place : image.places_) {
    place.offset = in.Long();
    place.length = in.Long();
    if (place.offset != expected) return std::nullopt;
    expected += place.length;
  }
  // From here on every place lies within the bytes read, so the pointers formed below and in Topic
  // stay in range.
  if (!in.Ok() || expected != size) return std::nullopt;

  // Checking every topic now means a damaged one rejects the file at once and not when it is first
  // shown.
  for (const Place& place : image.places_) {
    CheckingSink check;
    const uint8_t* topic = begin + place.offset;
    if (!ReadTopic(ByteCursor(topic, topic + place.length), numbers, check)) return std::nullopt;
  }
  image.numbers_ = std::move(numbers);
  return image;
}

HelpTopic HelpFileImage::Topic(size_t index) const {
  const Place& place = places_.at(index);
  const uint8_t* topic = bytes_.get() + place.offset;
  TopicBuilder builder;
  // The result is not needed, as Read has already passed the same bytes through the same checks.
  ReadTopic(ByteCursor(topic, topic + place.length), numbers_, builder);
  // A member of a local object is not moved on return by itself, so without the move the topic
  // would be copied.
  return std::move(builder.topic);
}

// Decodes every topic at once, in index order, so the indexes in the contexts stay right.
std::optional<HelpBook> ReadHelpBook(TStream& stream) {
  std::optional<HelpFileImage> image = HelpFileImage::Read(stream);
  if (!image) return std::nullopt;
  HelpBook book;
  book.contexts.insert(image->Contexts().begin(), image->Contexts().end());
  book.topics.reserve(image->TopicCount());
  for (size_t i = 0; i < image->TopicCount(); ++i) book.topics.push_back(image->Topic(i));
  return book;
}

}  // namespace tv
