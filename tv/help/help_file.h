// THelpFile, the help file the viewer shows: read whole from a stream when it is made (the
// stream may be closed afterwards), and asked for the topic of a help context. A context
// without a topic gets the one-paragraph topic "No help available in this context."
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/help/help_book.h"
#include "tv/objects/stream.h"

namespace tv {

inline constexpr std::string_view kNoHelpText = "No help available in this context.";

class THelpFile {
 public:
  // Reads the help file from the stream's position. A stream in an error state, or bytes that
  // do not keep to the help file's layout, leave the help file empty and not Ok.
  explicit THelpFile(TStream& stream);
  // A help file made from a book already in memory; not Ok when the book is not valid.
  explicit THelpFile(HelpBook book);

  bool Ok() const { return ok_; }
  bool HasTopic(uint16_t context) const { return book_.contexts.contains(context); }
  // The topic of `context`, or the topic that says there is no help for it.
  const HelpTopic& GetTopic(uint16_t context) const;
  const HelpBook& Book() const { return book_; }

 private:
  HelpBook book_;
  bool ok_ = false;
};

}  // namespace tv
