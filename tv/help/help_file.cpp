#include "tv/help/help_file.h"

#include <optional>
#include <string>
#include <utility>

#include "tv/help/help_file_codec.h"

namespace tv {

namespace {

const HelpTopic& NoHelpTopic() {
  static const HelpTopic topic{
      "", {HelpBlock{HelpBlockKind::Paragraph, 0, 0, std::string(kNoHelpText), {}}}};
  return topic;
}

}  // namespace

THelpFile::THelpFile(TStream& stream) {
  std::optional<HelpBook> book = ReadHelpBook(stream);
  if (!book) return;
  book_ = std::move(*book);
  ok_ = true;
}

THelpFile::THelpFile(HelpBook book) {
  if (!IsValidHelpBook(book)) return;
  book_ = std::move(book);
  ok_ = true;
}

const HelpTopic& THelpFile::GetTopic(uint16_t context) const {
  const auto found = book_.contexts.find(context);
  if (found == book_.contexts.end()) return NoHelpTopic();
  return book_.topics[found->second];
}

}  // namespace tv
