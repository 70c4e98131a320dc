/*
 * Answers help lookups by context number from a table of topic slots. Made from a stream, the
 * slots start empty and TopicAt fills each from the image on first use; made from a book, they are
 * filled at once and no image is kept. GetTopic goes from the context to a topic index through
 * Find, then to TopicAt.
 */
#include "tv/help/help_file.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tv {

namespace {

const HelpTopic& NoHelpTopic() {
  static const HelpTopic topic{
      "", {HelpBlock{HelpBlockKind::Paragraph, 0, 0, std::string(kNoHelpText), {}}}};
  return topic;
}

}  // namespace

THelpFile::THelpFile(TStream& stream) : image_(HelpFileImage::Read(stream)) {
  if (!image_) return;
  contexts_ = image_->Contexts();
  topics_.resize(image_->TopicCount());
  ok_ = true;
}

THelpFile::THelpFile(HelpBook book) {
  if (!IsValidHelpBook(book)) return;
  contexts_.assign(book.contexts.begin(), book.contexts.end());
  for (HelpTopic& topic : book.topics) topics_.emplace_back(std::move(topic));
  ok_ = true;
}

const HelpTopic& THelpFile::TopicAt(size_t index) const {
  std::optional<HelpTopic>& topic = topics_.at(index);
  // Only a help file read from a stream has empty slots, so image_ is set here.
  if (!topic) topic = image_->Topic(index);
  return *topic;
}

const std::pair<uint16_t, uint16_t>* THelpFile::Find(uint16_t context) const {
  // The binary search relies on contexts_ ascending, which both constructors give it.
  const auto found = std::lower_bound(contexts_.begin(), contexts_.end(), context,
                                      [](const std::pair<uint16_t, uint16_t>& entry,
                                         uint16_t wanted) { return entry.first < wanted; });
  if (found == contexts_.end() || found->first != context) return nullptr;
  return &*found;
}

const HelpTopic& THelpFile::GetTopic(uint16_t context) const {
  const std::pair<uint16_t, uint16_t>* found = Find(context);
  if (found == nullptr) return NoHelpTopic();
  return TopicAt(found->second);
}

}  // namespace tv
