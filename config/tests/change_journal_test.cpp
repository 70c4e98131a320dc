// The journal's text layout: a hand-made journal read field by field, every kind of field
// written and read back, and texts that are not whole journals refused.
#include "config/change_journal.h"

#include <gtest/gtest.h>

namespace qvl {
namespace {

using Kind = JournalStep::Kind;

constexpr std::string_view kJournalText =
    "QVLMGR JOURNAL 1\r\n"
    "LOAD Generic%20Configuration\r\n"
    "REPLACE C:\\QV000001.TMP C:\\AUTOEXEC.BAT GENERIC.A\r\n"
    "REPLACE C:\\QVLMGR\\QV000002.TMP QVLMGR.CFG\r\n"
    "RENAME DEFAULT.A MAIN.A\r\n"
    "END\r\n";

TEST(ChangeJournal, AHandMadeJournalReadsStepByStep) {
  const ChangeJournal expected{
      ChangePurpose::Load,
      "Generic Configuration",
      {{Kind::Replace, "C:\\QV000001.TMP", "C:\\AUTOEXEC.BAT", "GENERIC.A"},
       {Kind::Replace, "C:\\QVLMGR\\QV000002.TMP", "QVLMGR.CFG", ""},
       {Kind::Rename, "DEFAULT.A", "MAIN.A", ""}}};
  EXPECT_EQ(DecodeJournal(kJournalText), expected);
  EXPECT_EQ(EncodeJournal(expected), kJournalText);
}

TEST(ChangeJournal, AnyDescriptionAndNameReadsBackAsWritten) {
  for (const std::string& description :
       {std::string("Games 100% Fast"), std::string(), std::string("Tab\tCR\rLF\n\x7F\xE1 end ")}) {
    const ChangeJournal journal{
        ChangePurpose::Change, description, {{Kind::Rename, "C:\\A B\\%X.A", "D:\\\x81.A", ""}}};
    EXPECT_EQ(DecodeJournal(EncodeJournal(journal)), journal) << description;
  }
}

TEST(ChangeJournal, TextsThatAreNotWholeJournalsAreRefused) {
  const std::string_view texts[] = {
      "",
      "QVLMGR JOURNAL 1\r\nLOAD X\r\n",                         // no END
      "QVLMGR JOURNAL 2\r\nLOAD X\r\nEND\r\n",                  // another layout
      "QVLMGR JOURNAL 1\r\nLOAD X\r\nEND",                      // cut in the last line
      "QVLMGR JOURNAL 1\r\nLOAD X\r\nEND\r\nRENAME A B\r\n",    // steps after END
      "QVLMGR JOURNAL 1\r\nSAVE X\r\nEND\r\n",                  // unknown purpose
      "QVLMGR JOURNAL 1\r\nLOAD\r\nEND\r\n",                    // no description field
      "QVLMGR JOURNAL 1\r\nLOAD X\r\nCOPY A B\r\nEND\r\n",      // unknown step
      "QVLMGR JOURNAL 1\r\nLOAD X\r\nREPLACE A\r\nEND\r\n",     // too few fields
      "QVLMGR JOURNAL 1\r\nLOAD X\r\nRENAME A B C\r\nEND\r\n",  // too many
      "QVLMGR JOURNAL 1\r\nLOAD X\r\nRENAME A  B\r\nEND\r\n",   // an empty field
      "QVLMGR JOURNAL 1\r\nLOAD X\r\nRENAME A%4 B\r\nEND\r\n",  // a cut escape
      "QVLMGR JOURNAL 1\r\nLOAD X%G0\r\nEND\r\n",               // not hexadecimal
      "QVLMGR JOURNAL 1\nLOAD X\nEND\n",                        // LF alone
  };
  for (const std::string_view text : texts) EXPECT_EQ(DecodeJournal(text), std::nullopt) << text;
}

}  // namespace
}  // namespace qvl
