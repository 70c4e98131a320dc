// The journal of a change of several files, QVLMGR.JNL in the program's directory, and its
// text layout. It says what the change is for (the load of a configuration, or a change of
// one, by its description) and lists the steps that finish it, in order. Lines end in CR LF:
//
//   QVLMGR JOURNAL 1
//   LOAD <description>                  or   CHANGE <description>
//   REPLACE <staged> <target> [<source>]     the staged file takes the target's place
//   RENAME <from> <to>
//   END
//
// Fields are separated by one blank. Inside a field every byte up to the blank, DEL and "%"
// are written as "%" and two hexadecimal digits, so descriptions keep their blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvl {

// Named without a directory: it lives in the program's directory, the current one.
inline constexpr std::string_view kJournalFile = "QVLMGR.JNL";

enum class ChangePurpose {
  Load,    // a configuration's files copied to the root files
  Change,  // a configuration's files renamed or rewritten
};

struct JournalStep {
  enum class Kind { Replace, Rename };
  Kind kind = Kind::Replace;
  std::string from;    // Replace: the staged file; Rename: the old name
  std::string to;      // Replace: the file it replaces; Rename: the new name
  std::string source;  // Replace: the file `to` becomes a copy of; empty when none
  bool operator==(const JournalStep&) const = default;
};

struct ChangeJournal {
  ChangePurpose purpose = ChangePurpose::Load;
  std::string description;  // the configuration the change is for
  std::vector<JournalStep> steps;
  bool operator==(const ChangeJournal&) const = default;
};

std::string EncodeJournal(const ChangeJournal& journal);
// Nothing for a text that is not a whole journal of this layout.
std::optional<ChangeJournal> DecodeJournal(std::string_view text);

}  // namespace qvl
