// THelpFile, the help file the viewer shows: read whole from a stream and checked when it is
// made (the stream may be closed afterwards), then asked for the topic of a help context,
// which is decoded the first time it is asked for. A context without a topic gets the
// one-paragraph topic "No help available in this context."
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "tv/help/help_book.h"
#include "tv/help/help_file_codec.h"
#include "tv/objects/stream.h"

namespace tv {

inline constexpr std::string_view kNoHelpText = "No help available in this context.";

class THelpFile {
 public:
  // Reads the help file from the stream's position. A stream in an error state, or bytes that
  // do not keep to the help file's layout, leave the help file without topics and not Ok.
  explicit THelpFile(TStream& stream);
  // A help file made from a book already in memory; not Ok when the book is not valid.
  explicit THelpFile(HelpBook book);

  bool Ok() const { return ok_; }
  bool HasTopic(uint16_t context) const { return Find(context) != nullptr; }
  // The topic of `context`, or the topic that says there is no help for it.
  const HelpTopic& GetTopic(uint16_t context) const;
  // Each context and the index of its topic, ascending by context; the topic at an index
  // below TopicCount().
  const std::vector<std::pair<uint16_t, uint16_t>>& Contexts() const { return contexts_; }
  size_t TopicCount() const { return topics_.size(); }
  const HelpTopic& TopicAt(size_t index) const;

 private:
  // The entry of `context` in contexts_, null when it has none.
  const std::pair<uint16_t, uint16_t>* Find(uint16_t context) const;

  std::vector<std::pair<uint16_t, uint16_t>> contexts_;
  std::optional<HelpFileImage> image_;
  // Topics decoded so far.
  mutable std::vector<std::optional<HelpTopic>> topics_;
  bool ok_ = false;
};

}  // namespace tv
