/*
 * Turns a ChangeJournal into its text and back. Escaping keeps blanks and line ends out of the
 * fields, so decoding can split the text into lines and the lines into fields before it unescapes
 * anything. DecodeJournal checks the frame of header and end line first, then the purpose, then
 * one step per remaining line. The first malformed piece makes the whole result empty, so a caller
 * never gets part of the steps.
 */
#include "config/change_journal.h"

#include <cstdio>

namespace qvl {

namespace {

constexpr std::string_view kHeader = "QVLMGR JOURNAL 1";
constexpr std::string_view kEnd = "END";
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kEscape = '%';
constexpr unsigned char kBlank = ' ';
constexpr unsigned char kDelete = 0x7F;

std::string_view PurposeWord(ChangePurpose purpose) {
  return purpose == ChangePurpose::Load ? "LOAD" : "CHANGE";
}

// Escapes "%" as well, or a field that already holds "%20" would come back as a blank. The byte is
// taken as unsigned because bytes from 0x80 up may be negative as char and would then pass the
// test for control characters; they are copied unchanged.
std::string EscapeField(std::string_view field) {
  std::string escaped;
  for (const char c : field) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= kBlank || byte == kDelete || c == kEscape) {
      // Room for "%", two digits and the terminating null.
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> UnescapeField(std::string_view field) {
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != kEscape) {
      text += field[i];
      continue;
    }
    // Both digits must lie inside the field: in "%20" the last one is at index 2 of 3, while "%2"
    // is refused.
    if (i + 2 >= field.size()) return std::nullopt;
    const int high = HexValue(field[i + 1]);
    const int low = HexValue(field[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // "%20" gives 2 * 16 + 0 = 32, the blank; the loop's own increment then steps past the last
    // digit.
    text += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return text;
}

// The fields of a line, unescaped; nothing when one is not well formed or empty.
std::optional<std::vector<std::string>> Fields(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  // Running up to and including line.size() makes a trailing blank count as an empty last field,
  // which is refused just like two blanks in a row or an empty line.
  while (start <= line.size()) {
    size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    if (end == start) return std::nullopt;
    std::optional<std::string> field = UnescapeField(line.substr(start, end - start));
    if (!field) return std::nullopt;
    fields.push_back(std::move(*field));
    start = end + 1;
  }
  return fields;
}

// The lines of a text whose every line ends in CR LF; nothing otherwise.
std::optional<std::vector<std::string_view>> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find(kLineEnd);
    // A last line without CR LF means the text was cut short, so none of it is used.
    if (end == std::string_view::npos) return std::nullopt;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + kLineEnd.size());
  }
  return lines;
}

// Needs at least one field, which Fields guarantees. Only a REPLACE may have a fourth field, the
// source; without it the source stays empty.
std::optional<JournalStep> DecodeStep(const std::vector<std::string>& fields) {
  JournalStep step;
  if (fields[0] == "REPLACE" && (fields.size() == 3 || fields.size() == 4)) {
    step.kind = JournalStep::Kind::Replace;
    if (fields.size() == 4) step.source = fields[3];
  } else if (fields[0] == "RENAME" && fields.size() == 3) {
    step.kind = JournalStep::Kind::Rename;
  } else {
    return std::nullopt;
  }
  step.from = fields[1];
  step.to = fields[2];
  return step;
}

}  // namespace

std::string EncodeJournal(const ChangeJournal& journal) {
  std::string text(kHeader);
  text += kLineEnd;
  text += PurposeWord(journal.purpose);
  text += ' ';
  text += EscapeField(journal.description);
  text += kLineEnd;
  for (const JournalStep& step : journal.steps) {
    text += step.kind == JournalStep::Kind::Replace ? "REPLACE " : "RENAME ";
    text += EscapeField(step.from) + ' ' + EscapeField(step.to);
    if (step.kind == JournalStep::Kind::Replace && !step.source.empty()) {
      text += ' ' + EscapeField(step.source);
    }
    text += kLineEnd;
  }
  text += kEnd;
  text += kLineEnd;
  return text;
}

std::optional<ChangeJournal> DecodeJournal(std::string_view text) {
  std::optional<std::vector<std::string_view>> lines = Lines(text);
  // The shortest journal is header, purpose and end line, with no steps. A text cut off between
  // two lines lacks the end line and is refused here.
  if (!lines || lines->size() < 3 || lines->front() != kHeader || lines->back() != kEnd) {
    return std::nullopt;
  }
  ChangeJournal journal;
  // The description may be empty, so the purpose line is split at its first blank only.
  const std::string_view purpose = (*lines)[1];
  const size_t blank = purpose.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view word = purpose.substr(0, blank);
  if (word == PurposeWord(ChangePurpose::Load)) {
    journal.purpose = ChangePurpose::Load;
  } else if (word == PurposeWord(ChangePurpose::Change)) {
    journal.purpose = ChangePurpose::Change;
  } else {
    return std::nullopt;
  }
  // "LOAD " with nothing after the blank gives an empty description, which is what EncodeJournal
  // writes for one.
  std::optional<std::string> description = UnescapeField(purpose.substr(blank + 1));
  if (!description) return std::nullopt;
  journal.description = std::move(*description);
  // Starts after header and purpose and stops before the end line: of 5 lines, those at index 2
  // and 3 are steps.
  for (size_t i = 2; i + 1 < lines->size(); ++i) {
    std::optional<std::vector<std::string>> fields = Fields((*lines)[i]);
    if (!fields) return std::nullopt;
    std::optional<JournalStep> step = DecodeStep(*fields);
    if (!step) return std::nullopt;
    journal.steps.push_back(std::move(*step));
  }
  return journal;
}

}  // namespace qvl
