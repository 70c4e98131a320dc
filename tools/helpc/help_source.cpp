#include "tools/helpc/help_source.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "tools/helpc/cp437_line.h"
#include "tv/help/help_file_codec.h"

namespace helpc {

namespace {

using tv::HelpBlock;
using tv::HelpBlockKind;
using tv::HelpCrossRef;
using tv::HelpTopic;

constexpr std::string_view kTopicDirective = ".topic";
constexpr std::string_view kBullet = "- ";
constexpr uint8_t kBulletIndent = 2;
constexpr long kMaxContext = 0xFFFF;

// A cross-reference as a line names it, before the names are known to lead anywhere.
struct NamedRef {
  size_t start = 0;
  size_t length = 0;
  std::string name;
};

// A cross-reference put into a block, waiting for its name to be looked up.
struct PendingRef {
  size_t topic = 0;
  size_t block = 0;
  size_t ref = 0;
  std::string name;
  int line = 0;
};

struct TopicSource {
  std::string name;
  int line = 0;
  std::optional<uint16_t> firstContext;
  // Set by any line of text, also one with an error, which is reported in its own right.
  bool hasText = false;
};

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

bool IsName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), IsNameChar);
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// The next word of `text` (up to a blank), taken off its front.
std::string_view TakeWord(std::string_view& text) {
  text = TrimLeft(text);
  const size_t end = std::min(text.find(' '), text.size());
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

std::optional<uint16_t> ParseContext(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  long value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMaxContext) return std::nullopt;
  return static_cast<uint16_t>(value);
}

class Compiler {
 public:
  explicit Compiler(std::string_view fileName) : fileName_(fileName) {}

  void Line(std::string_view raw, int number);
  CompiledHelp Finish();

 private:
  void Error(int line, std::string message) {
    result_.errors.push_back({fileName_, line, std::move(message)});
  }
  void BeginTopic(std::string_view rest, int line);
  void AddContexts(std::string_view list, int line);
  void CheckTopicHasText();
  void AddText(std::string_view line, int number);
  // The line's text with the cross-reference marks taken out; none after an error.
  std::optional<std::string> TakeRefs(std::string_view text, int line, std::vector<NamedRef>& refs);
  void ResolveRefs();

  std::string fileName_;
  CompiledHelp result_;
  std::vector<TopicSource> topics_;
  std::map<std::string, size_t, std::less<>> names_;
  std::vector<PendingRef> refs_;
  // Whether the next line of the same kind goes on with the last block, and whether a blank
  // line came since it.
  bool blockOpen_ = false;
  bool blankBefore_ = false;
  bool toldTextBeforeTopic_ = false;
};

void Compiler::Line(std::string_view raw, int number) {
  const std::string_view line = TrimRight(raw);
  if (line.starts_with(';')) return;
  if (line.empty()) {
    blockOpen_ = false;
    blankBefore_ = true;
    return;
  }
  if (line.starts_with('.') && !line.starts_with("..")) {
    std::string_view rest = line;
    if (TakeWord(rest) == kTopicDirective) {
      BeginTopic(rest, number);
    } else {
      Error(number, "unknown directive " + std::string(line.substr(0, line.find(' '))));
    }
    return;
  }
  if (topics_.empty()) {
    if (!toldTextBeforeTopic_) Error(number, "text before the first .topic");
    toldTextBeforeTopic_ = true;
    return;
  }
  AddText(line.starts_with("..") ? line.substr(1) : line, number);
}

void Compiler::BeginTopic(std::string_view rest, int line) {
  CheckTopicHasText();
  const std::string_view name = TakeWord(rest);
  const std::string_view contexts = TakeWord(rest);
  const std::string_view title = TrimLeft(rest);
  if (!IsName(name)) {
    Error(line, ".topic needs a name of letters, digits, '-' and '_'");
  } else if (const auto known = names_.find(name); known != names_.end()) {
    Error(line, "topic " + std::string(name) + " is defined already (line " +
                    std::to_string(topics_[known->second].line) + ")");
  } else {
    names_.emplace(std::string(name), topics_.size());
  }
  topics_.push_back({std::string(name), line, std::nullopt, false});
  result_.book.topics.emplace_back();
  blockOpen_ = false;
  blankBefore_ = false;

  AddContexts(contexts, line);
  if (title.empty()) {
    Error(line, ".topic needs a title after its contexts");
    return;
  }
  Cp437Line encoded = EncodeCp437Line(title);
  if (encoded.problem) {
    Error(line, "title, character " + std::to_string(encoded.problem->column) + ": " +
                    encoded.problem->message);
  } else if (encoded.text.size() > tv::kMaxHelpTitle) {
    Error(line, "title longer than " + std::to_string(tv::kMaxHelpTitle) + " characters");
  } else {
    result_.book.topics.back().title = std::move(encoded.text);
  }
}

void Compiler::AddContexts(std::string_view list, int line) {
  if (list.empty()) {
    Error(line, ".topic needs one or more help contexts after its name");
    return;
  }
  const auto topic = static_cast<uint16_t>(topics_.size() - 1);
  for (size_t start = 0; start <= list.size();) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string_view item = list.substr(start, comma - start);
    start = comma + 1;
    const std::optional<uint16_t> context = ParseContext(item);
    if (!context) {
      Error(line, "help context '" + std::string(item) + "' is not a number from 1 to 65535");
      continue;
    }
    const auto [place, added] = result_.book.contexts.emplace(*context, topic);
    if (!added) {
      Error(line, "help context " + std::to_string(*context) + " belongs to topic " +
                      topics_[place->second].name + " already (line " +
                      std::to_string(topics_[place->second].line) + ")");
      continue;
    }
    if (!topics_.back().firstContext) topics_.back().firstContext = *context;
  }
}

void Compiler::CheckTopicHasText() {
  if (!topics_.empty() && !topics_.back().hasText) {
    Error(topics_.back().line, "topic " + topics_.back().name + " has no text");
  }
}

std::optional<std::string> Compiler::TakeRefs(std::string_view text, int line,
                                              std::vector<NamedRef>& refs) {
  std::string plain;
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    const bool doubled = at + 1 < text.size() && text[at + 1] == c;
    if (c == '}' && !doubled) {
      Error(line, "'}' without '{' (write \"}}\" for a brace)");
      return std::nullopt;
    }
    if (c != '{' || doubled) {
      plain.push_back(c);
      at += (c == '{' || c == '}') ? 2 : 1;
      continue;
    }
    const size_t close = text.find('}', at + 1);
    if (close == std::string_view::npos) {
      Error(line, "cross-reference not closed on its line");
      return std::nullopt;
    }
    const std::string_view inner = text.substr(at + 1, close - at - 1);
    const size_t colon = inner.rfind(':');
    const std::string_view shown = colon == std::string_view::npos ? inner : inner.substr(0, colon);
    const std::string_view name =
        colon == std::string_view::npos ? std::string_view() : inner.substr(colon + 1);
    if (shown.find('{') != std::string_view::npos) {
      Error(line, "'{' inside a cross-reference");
      return std::nullopt;
    }
    if (TrimLeft(shown).empty() || !IsName(name)) {
      Error(line, "cross-reference {" + std::string(inner) + "} needs the form {text:name}");
      return std::nullopt;
    }
    refs.push_back({plain.size(), shown.size(), std::string(name)});
    plain.append(shown);
    at = close + 1;
  }
  return plain;
}

void Compiler::AddText(std::string_view line, int number) {
  topics_.back().hasText = true;
  Cp437Line encoded = EncodeCp437Line(line);
  if (encoded.problem) {
    Error(number,
          "character " + std::to_string(encoded.problem->column) + ": " + encoded.problem->message);
    return;
  }
  std::vector<NamedRef> named;
  std::optional<std::string> plain = TakeRefs(encoded.text, number, named);
  if (!plain) return;

  const HelpBlockKind kind =
      line.starts_with(' ') ? HelpBlockKind::Fixed : HelpBlockKind::Paragraph;
  const bool bullet = kind == HelpBlockKind::Paragraph && line.starts_with(kBullet);
  std::vector<HelpBlock>& blocks = result_.book.topics.back().blocks;
  const bool goesOn = blockOpen_ && !bullet && !blocks.empty() && blocks.back().kind == kind;
  size_t offset = 0;
  if (goesOn) {
    blocks.back().text.push_back(kind == HelpBlockKind::Fixed ? '\n' : ' ');
    offset = blocks.back().text.size();
  } else {
    HelpBlock block;
    block.kind = kind;
    // One blank line under the title, and where the source has one.
    block.gap = blocks.empty() || blankBefore_ ? 1 : 0;
    block.indent = bullet ? kBulletIndent : 0;
    blocks.push_back(std::move(block));
  }
  blockOpen_ = true;
  blankBefore_ = false;

  HelpBlock& block = blocks.back();
  if (offset + plain->size() > tv::kMaxHelpCount) {
    Error(number, "block longer than " + std::to_string(tv::kMaxHelpCount) + " characters");
    blockOpen_ = false;
    return;
  }
  block.text.append(*plain);
  for (NamedRef& ref : named) {
    refs_.push_back({result_.book.topics.size() - 1, blocks.size() - 1, block.refs.size(),
                     std::move(ref.name), number});
    block.refs.push_back(HelpCrossRef{static_cast<uint16_t>(offset + ref.start),
                                      static_cast<uint16_t>(ref.length), 0});
  }
}

void Compiler::ResolveRefs() {
  for (const PendingRef& pending : refs_) {
    const auto found = names_.find(pending.name);
    if (found == names_.end()) {
      Error(pending.line, "cross-reference to " + pending.name + ", which is no topic");
      continue;
    }
    const std::optional<uint16_t> target = topics_[found->second].firstContext;
    // A topic without a context was reported where it was defined.
    if (!target) continue;
    result_.book.topics[pending.topic].blocks[pending.block].refs[pending.ref].target = *target;
  }
}

CompiledHelp Compiler::Finish() {
  CheckTopicHasText();
  if (topics_.empty()) Error(0, "no topics");
  ResolveRefs();
  std::stable_sort(result_.errors.begin(), result_.errors.end(),
                   [](const SourceError& a, const SourceError& b) { return a.line < b.line; });
  return std::move(result_);
}

}  // namespace

CompiledHelp CompileHelpSource(std::string_view source, std::string_view fileName) {
  Compiler compiler(fileName);
  int number = 0;
  for (size_t start = 0; start < source.size();) {
    const size_t end = std::min(source.find('\n', start), source.size());
    compiler.Line(source.substr(start, end - start), ++number);
    start = end + 1;
  }
  return compiler.Finish();
}

}  // namespace helpc
