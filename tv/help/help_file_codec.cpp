#include "tv/help/help_file_codec.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace tv {

namespace {

constexpr size_t kContextEntryBytes = 4;
constexpr size_t kTopicEntryBytes = 8;
// A topic's title length and block count; a block's kind, gap, indent, text length and
// cross-reference count; one cross-reference.
constexpr size_t kTopicFixedBytes = 1 + 2;
constexpr size_t kBlockFixedBytes = 1 + 1 + 1 + 2 + 2;
constexpr size_t kCrossRefBytes = 6;
constexpr uint8_t kLineFeed = 0x0A;

// Validation.

bool IsTextChar(uint8_t c, bool lineFeedAllowed) {
  return c >= 0x20 || (lineFeedAllowed && c == kLineFeed);
}

bool IsValidText(std::string_view text, bool lineFeedAllowed) {
  for (const char c : text) {
    if (!IsTextChar(static_cast<uint8_t>(c), lineFeedAllowed)) return false;
  }
  return true;
}

// Cross-references lie inside the text, in order, without overlapping, each within one line,
// and lead to contexts the book has.
bool AreValidRefs(const HelpBlock& block, const HelpBook& book) {
  size_t previousEnd = 0;
  for (const HelpCrossRef& ref : block.refs) {
    const size_t end = size_t{ref.start} + ref.length;
    if (ref.length == 0 || ref.start < previousEnd || end > block.text.size()) return false;
    if (std::string_view(block.text).substr(ref.start, ref.length).find('\n') !=
        std::string_view::npos) {
      return false;
    }
    if (!book.contexts.contains(ref.target)) return false;
    previousEnd = end;
  }
  return true;
}

bool IsValidBlock(const HelpBlock& block, const HelpBook& book) {
  const bool fixed = block.kind == HelpBlockKind::Fixed;
  if (!fixed && block.kind != HelpBlockKind::Paragraph) return false;
  if (fixed ? block.indent != 0 : block.indent > kMaxHelpIndent) return false;
  if (block.text.size() > kMaxHelpCount || block.refs.size() > kMaxHelpCount) return false;
  return IsValidText(block.text, fixed) && AreValidRefs(block, book);
}

// Sizes.

size_t BlockBytes(const HelpBlock& block) {
  return kBlockFixedBytes + block.text.size() + block.refs.size() * kCrossRefBytes;
}

size_t TopicBytes(const HelpTopic& topic) {
  size_t bytes = kTopicFixedBytes + topic.title.size();
  for (const HelpBlock& block : topic.blocks) bytes += BlockBytes(block);
  return bytes;
}

// Writing.

void WriteText(TStream& stream, std::string_view text) {
  stream.Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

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

// Reading: a cursor over the stream that refuses to go past a limit, so that no count or
// length in the file makes it read or allocate more than the file holds.
class BoundedReader {
 public:
  BoundedReader(TStream& stream, uint64_t base, uint64_t size)
      : stream_(stream), base_(base), size_(size) {}

  uint64_t Position() { return stream_.GetPos() - base_; }
  bool Ok() const { return ok_ && stream_.Ok(); }
  // Marks the read as failed unless `bytes` more are there before `limit`.
  bool Has(uint64_t bytes, uint64_t limit) {
    if (ok_ && (limit > size_ || bytes > limit || Position() > limit - bytes)) ok_ = false;
    return Ok();
  }
  uint8_t Byte() { return stream_.ReadByte(); }
  uint16_t Word() { return stream_.ReadWord(); }
  uint32_t Long() { return stream_.ReadLong(); }
  std::string Text(size_t length, uint64_t limit) {
    if (!Has(length, limit)) return {};
    std::string text(length, '\0');
    stream_.Read(std::span(reinterpret_cast<uint8_t*>(text.data()), text.size()));
    return text;
  }
  void Fail() { ok_ = false; }

 private:
  TStream& stream_;
  uint64_t base_;
  uint64_t size_;
  bool ok_ = true;
};

bool ReadBlock(BoundedReader& in, uint64_t end, HelpBlock& block) {
  if (!in.Has(kBlockFixedBytes, end)) return false;
  block.kind = static_cast<HelpBlockKind>(in.Byte());
  block.gap = in.Byte();
  block.indent = in.Byte();
  block.text = in.Text(in.Word(), end);
  if (!in.Has(2, end)) return false;
  const uint16_t refCount = in.Word();
  if (!in.Has(uint64_t{refCount} * kCrossRefBytes, end)) return false;
  block.refs.resize(refCount);
  for (HelpCrossRef& ref : block.refs) {
    ref.start = in.Word();
    ref.length = in.Word();
    ref.target = in.Word();
  }
  return in.Ok();
}

bool ReadTopic(BoundedReader& in, uint64_t end, HelpTopic& topic) {
  if (!in.Has(kTopicFixedBytes, end)) return false;
  topic.title = in.Text(in.Byte(), end);
  if (!in.Has(2, end)) return false;
  const uint16_t blockCount = in.Word();
  if (!in.Has(uint64_t{blockCount} * kBlockFixedBytes, end)) return false;
  topic.blocks.resize(blockCount);
  for (HelpBlock& block : topic.blocks) {
    if (!ReadBlock(in, end, block)) return false;
  }
  return in.Ok() && in.Position() == end;
}

}  // namespace

bool IsValidHelpBook(const HelpBook& book) {
  if (book.topics.size() > kMaxHelpCount || book.contexts.size() > kMaxHelpCount) return false;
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
  if (fileSize > kMaxHelpFileBytes) return false;

  WriteText(stream, kHelpFileMagic);
  stream.WriteWord(kHelpFileVersion);
  stream.WriteWord(static_cast<uint16_t>(book.topics.size()));
  stream.WriteWord(static_cast<uint16_t>(book.contexts.size()));
  stream.WriteLong(static_cast<uint32_t>(fileSize));
  for (const auto& [context, topic] : book.contexts) {
    stream.WriteWord(context);
    stream.WriteWord(topic);
  }
  for (size_t i = 0; i < book.topics.size(); ++i) {
    stream.WriteLong(static_cast<uint32_t>(offsets[i]));
    stream.WriteLong(static_cast<uint32_t>(TopicBytes(book.topics[i])));
  }
  for (const HelpTopic& topic : book.topics) WriteTopic(stream, topic);
  return stream.Ok();
}

std::optional<HelpBook> ReadHelpBook(TStream& stream) {
  if (!stream.Ok()) return std::nullopt;
  const uint64_t base = stream.GetPos();
  const uint64_t streamSize = stream.GetSize();
  if (!stream.Ok() || streamSize < base || streamSize - base > kMaxHelpFileBytes) {
    return std::nullopt;
  }
  const uint64_t size = streamSize - base;
  BoundedReader in(stream, base, size);

  if (!in.Has(kHelpHeaderBytes, size)) return std::nullopt;
  if (in.Text(kHelpFileMagic.size(), size) != kHelpFileMagic) return std::nullopt;
  const uint16_t version = in.Word();
  const uint16_t topicCount = in.Word();
  const uint16_t contextCount = in.Word();
  const uint32_t fileSize = in.Long();
  if (!in.Ok() || version != kHelpFileVersion || fileSize != size) return std::nullopt;

  const uint64_t tableEnd = kHelpHeaderBytes + uint64_t{contextCount} * kContextEntryBytes +
                            uint64_t{topicCount} * kTopicEntryBytes;
  if (!in.Has(tableEnd - kHelpHeaderBytes, size)) return std::nullopt;
  HelpBook book;
  for (uint16_t i = 0; i < contextCount; ++i) {
    const uint16_t context = in.Word();
    const uint16_t topic = in.Word();
    if (!book.contexts.empty() && context <= book.contexts.rbegin()->first) return std::nullopt;
    book.contexts.emplace_hint(book.contexts.end(), context, topic);
  }
  std::vector<std::array<uint32_t, 2>> places(topicCount);
  for (auto& [offset, length] : places) {
    offset = in.Long();
    length = in.Long();
  }
  uint64_t expected = tableEnd;
  for (const auto& [offset, length] : places) {
    if (offset != expected) return std::nullopt;
    expected += length;
  }
  if (expected != size) return std::nullopt;

  book.topics.resize(topicCount);
  for (size_t i = 0; i < book.topics.size(); ++i) {
    const uint64_t end = uint64_t{places[i][0]} + places[i][1];
    if (!ReadTopic(in, end, book.topics[i])) return std::nullopt;
  }
  if (!in.Ok() || in.Position() != size || !IsValidHelpBook(book)) return std::nullopt;
  return book;
}

}  // namespace tv
