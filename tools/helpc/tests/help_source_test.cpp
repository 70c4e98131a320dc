// The help compiler: a small source compiled into the book it stands for and written as the
// hand-made bytes of its help file; and each kind of error, named by file and line, every
// one of them reported.
#include "tools/helpc/help_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_file_system.h"
#include "tv/help/help_file_codec.h"
#include "tv/objects/buf_stream.h"

namespace helpc {
namespace {

using tv::HelpBlock;
using tv::HelpBlockKind;
using tv::HelpCrossRef;

// Covers several rules at once: a fixed line marked by its leading space, a bullet that goes on in
// the next line, trailing spaces, and a topic with two contexts. The first topic refers to the
// second before it is defined, so a name can be resolved only after reading on.
constexpr std::string_view kSource =
    "; A comment, then two topics.\n"
    ".topic start 46 Start\n"
    "See {the end:end}.\n"
    "\n"
    " fixed {x:end}\n"
    ".topic end 5,6 End\n"
    "- a\n"
    "b   \n";

TEST(HelpSourceTest, CompilesTopicsBlocksAndCrossReferences) {
  const CompiledHelp compiled = CompileHelpSource(kSource, "QVLHELP.TXT");
  // The streamed text is evaluated only on failure, when there is a first error to read.
  ASSERT_TRUE(compiled.errors.empty()) << compiled.errors[0].Text();
  tv::HelpBook expected;
  // A cross-reference is offset, length and context: "the end" starts at 4 in "See the end." and
  // is 7 long, and the name end stands for 5, the first of its contexts 5 and 6. A topic's first
  // block gets 1 for a blank line before it though the source has none there. The bullet's
  // paragraph is indented by 2.
  expected.topics = {
      {"Start",
       {HelpBlock{HelpBlockKind::Paragraph, 1, 0, "See the end.", {HelpCrossRef{4, 7, 5}}},
        HelpBlock{HelpBlockKind::Fixed, 1, 0, " fixed x", {HelpCrossRef{7, 1, 5}}}}},
      {"End", {HelpBlock{HelpBlockKind::Paragraph, 1, 2, "- a b", {}}}}};
  // Ordered by context, not by place in the source: 46 comes last although it leads to topic 0.
  expected.contexts = {{5, 1}, {6, 1}, {46, 0}};
  EXPECT_EQ(compiled.book, expected);
}

TEST(HelpSourceTest, TheCompiledSourceIsWrittenAsTheseBytes) {
  const CompiledHelp compiled = CompileHelpSource(kSource, "QVLHELP.TXT");
  ASSERT_TRUE(compiled.errors.empty());
  platform::FakeFileSystem files;
  {
    // The 118 bytes fit into the 512-byte buffer, so the inner scope ends the stream before the
    // file is read back.
    tv::TBufStream stream(files, "QVLHELP.HLP", tv::stCreate, 512);
    ASSERT_TRUE(tv::WriteHelpBook(stream, compiled.book));
  }
  // The header's 18 bytes, three contexts of 4 and two topic entries of 8 put topic 0 at 18 + 12 +
  // 16 = 46; its 54 bytes put topic 1 at 100, and 18 more make 118. The length is passed because
  // the data holds zero bytes, where a plain C string would end. "\x03" and "End" are separate
  // literals because E is a hexadecimal digit and would join the escape.
  const std::string expected(
      // header: 2 topics, 3 contexts, 118 bytes
      "QVLHELP\x1A\x01\x00\x02\x00\x03\x00\x76\x00\x00\x00"
      // contexts 5 and 6 -> topic 1, 46 -> topic 0
      "\x05\x00\x01\x00\x06\x00\x01\x00\x2E\x00\x00\x00"
      // topic 0 at 46, 54 bytes; topic 1 at 100, 18 bytes
      "\x2E\x00\x00\x00\x36\x00\x00\x00\x64\x00\x00\x00\x12\x00\x00\x00"
      // "Start", two blocks
      "\x05Start\x02\x00"
      // paragraph after a blank line: "See the end.", "the end" leads to context 5
      "\x01\x01\x00\x0C\x00See the end.\x01\x00\x04\x00\x07\x00\x05\x00"
      // fixed line after a blank line: " fixed x", "x" leads to context 5
      "\x02\x01\x00\x08\x00 fixed x\x01\x00\x07\x00\x01\x00\x05\x00"
      // "End", one block: a paragraph indented under its bullet
      "\x03"
      "End\x01\x00\x01\x01\x02\x05\x00- a b\x00\x00",
      118);
  EXPECT_EQ(files.Contents("QVLHELP.HLP"), expected);
}

TEST(HelpSourceTest, LinesOfTheSameKindGoOnAndOthersBeginABlock) {
  const CompiledHelp compiled = CompileHelpSource(
      ".topic t 1 T\none\ntwo\n first\n second\nafter\n..dot\n- item\n- next\n", "S.TXT");
  ASSERT_TRUE(compiled.errors.empty()) << compiled.errors[0].Text();
  // Paragraph lines are joined by a space, while fixed lines keep their newline and leading space.
  // Each "- " begins a paragraph of its own, even after another bullet. A doubled period at the
  // start of a line stands for one, so "..dot" is text and not a directive. Later blocks with no
  // blank line before them get 0.
  const std::vector<HelpBlock> expected = {{HelpBlockKind::Paragraph, 1, 0, "one two", {}},
                                           {HelpBlockKind::Fixed, 0, 0, " first\n second", {}},
                                           {HelpBlockKind::Paragraph, 0, 0, "after .dot", {}},
                                           {HelpBlockKind::Paragraph, 0, 2, "- item", {}},
                                           {HelpBlockKind::Paragraph, 0, 2, "- next", {}}};
  EXPECT_EQ(compiled.book.topics.at(0).blocks, expected);
}

TEST(HelpSourceTest, BracesDoubledStandForThemselves) {
  const CompiledHelp compiled = CompileHelpSource(".topic t 1 T\n{{a}} {b:t}\n", "S.TXT");
  ASSERT_TRUE(compiled.errors.empty()) << compiled.errors[0].Text();
  EXPECT_EQ(compiled.book.topics[0].blocks[0].text, "{a} b");
  // Offsets count in the finished text, where "{a} " takes 4 characters, not the 6 of the source.
  // The topic refers to itself here.
  EXPECT_EQ(compiled.book.topics[0].blocks[0].refs, (std::vector<HelpCrossRef>{{4, 1, 1}}));
}

// `errors` is the whole list in order, so an extra error fails a case just as a missing one does.
struct ErrorCase {
  const char* name;
  std::string source;
  std::vector<std::string> errors;
};

class HelpSourceErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(HelpSourceErrorTest, NamesTheFileAndTheLine) {
  const CompiledHelp compiled = CompileHelpSource(GetParam().source, "QVLHELP.TXT");
  std::vector<std::string> texts;
  for (const SourceError& error : compiled.errors) texts.push_back(error.Text());
  EXPECT_EQ(texts, GetParam().errors);
}

// Two lines before the first topic are reported once, but each bad context is named. Columns count
// characters in the part checked: 6 for the one after "snow ", 2 for the bad byte after the
// title's "A". A comment is no topic text. In the last case the missing topic b is known only at
// the end of the source, yet its error is listed by line, and the text under the repeated topic is
// still checked.
INSTANTIATE_TEST_SUITE_P(
    Errors, HelpSourceErrorTest,
    ::testing::Values(
        ErrorCase{"NoTopics", "; nothing\n", {"QVLHELP.TXT: no topics"}},
        ErrorCase{"UnknownDirective",
                  ".topic a 1 A\nx\n.end\n",
                  {"QVLHELP.TXT:3: unknown directive .end"}},
        ErrorCase{"TextBeforeTheFirstTopic",
                  "hello\nagain\n.topic a 1 A\nx\n",
                  {"QVLHELP.TXT:1: text before the first .topic"}},
        ErrorCase{"RefToNoTopic",
                  ".topic a 1 A\nx\n\nsee {b:nowhere}\n",
                  {"QVLHELP.TXT:4: cross-reference to nowhere, which is no topic"}},
        ErrorCase{"RefNotClosed",
                  ".topic a 1 A\nsee {b:a\n",
                  {"QVLHELP.TXT:2: cross-reference not closed on its line"}},
        ErrorCase{"RefWithoutName",
                  ".topic a 1 A\nsee {b}\n",
                  {"QVLHELP.TXT:2: cross-reference {b} needs the form {text:name}"}},
        ErrorCase{"RefWithoutText",
                  ".topic a 1 A\nsee {:a}\n",
                  {"QVLHELP.TXT:2: cross-reference {:a} needs the form {text:name}"}},
        ErrorCase{"LoneClosingBrace",
                  ".topic a 1 A\nsee b}\n",
                  {"QVLHELP.TXT:2: '}' without '{' (write \"}}\" for a brace)"}},
        ErrorCase{"NameTwice",
                  ".topic a 1 A\nx\n.topic a 2 B\ny\n",
                  {"QVLHELP.TXT:3: topic a is defined already (line 1)"}},
        ErrorCase{"ContextTwice",
                  ".topic a 1,7 A\nx\n.topic b 7 B\ny\n",
                  {"QVLHELP.TXT:3: help context 7 belongs to topic a already (line 1)"}},
        ErrorCase{"BadContexts",
                  ".topic a 0,65536,x1 A\nx\n",
                  {"QVLHELP.TXT:1: help context '0' is not a number from 1 to 65535",
                   "QVLHELP.TXT:1: help context '65536' is not a number from 1 to 65535",
                   "QVLHELP.TXT:1: help context 'x1' is not a number from 1 to 65535"}},
        ErrorCase{"NoContexts",
                  ".topic a\nx\n",
                  {"QVLHELP.TXT:1: .topic needs one or more help contexts after its name",
                   "QVLHELP.TXT:1: .topic needs a title after its contexts"}},
        ErrorCase{"BadName",
                  ".topic a.b 1 A\nx\n",
                  {"QVLHELP.TXT:1: .topic needs a name of letters, digits, '-' and '_'"}},
        ErrorCase{"TopicWithoutText",
                  ".topic a 1 A\n; only a comment\n.topic b 2 B\ny\n.topic c 3 C\n",
                  {"QVLHELP.TXT:1: topic a has no text", "QVLHELP.TXT:5: topic c has no text"}},
        ErrorCase{"Tab",
                  ".topic a 1 A\n\tx\n",
                  {"QVLHELP.TXT:2: character 1: tab character (use spaces)"}},
        ErrorCase{"NoCodePage437Form",
                  ".topic a 1 A\nsnow \u2603\n",
                  {"QVLHELP.TXT:2: character 6: U+2603 has no form in code page 437"}},
        ErrorCase{"TitleNotUtf8",
                  ".topic a 1 A\xFF\nx\n",
                  {"QVLHELP.TXT:1: title, character 2: not UTF-8 text"}},
        ErrorCase{"EveryErrorInLineOrder",
                  ".topic a 1 A\nsee {x:b}\n.bad\n.topic a 2 B\ny}\n",
                  {"QVLHELP.TXT:2: cross-reference to b, which is no topic",
                   "QVLHELP.TXT:3: unknown directive .bad",
                   "QVLHELP.TXT:4: topic a is defined already (line 1)",
                   "QVLHELP.TXT:5: '}' without '{' (write \"}}\" for a brace)"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace helpc
