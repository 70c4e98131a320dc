// Laying a topic out at a width: the title and its rule, blank lines before blocks,
// paragraphs wrapped at spaces with their indent, words wider than the line cut, fixed
// lines kept, and the places of cross-references, split where a wrap splits them.
#include "tv/help/help_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

HelpBlock Paragraph(std::string text, uint8_t indent = 0, std::vector<HelpCrossRef> refs = {}) {
  return HelpBlock{HelpBlockKind::Paragraph, 0, indent, std::move(text), std::move(refs)};
}

struct WrapCase {
  const char* name;
  HelpBlock block;
  int width;
  std::vector<std::string> lines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, LinesAsShown) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(LayOutTopic(HelpTopic{"", {c.block}}, c.width).lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, WrapTest,
    ::testing::Values(
        WrapCase{"FitsOnOneLine", Paragraph("one two"), 20, {"one two"}},
        WrapCase{"WrapsAtTheLastSpaceThatFits",
                 Paragraph("one two three four"),
                 9,
                 {"one two", "three", "four"}},
        WrapCase{"AWordFillsTheLineExactly", Paragraph("abcdefgh ij"), 8, {"abcdefgh", "ij"}},
        WrapCase{"CutsAWordWiderThanTheLine", Paragraph("abcdefghij"), 8, {"abcdefgh", "ij"}},
        WrapCase{"IndentsLaterLines",
                 Paragraph("- alpha beta gamma", 2),
                 10,
                 {"- alpha", "  beta", "  gamma"}},
        WrapCase{"NeverNarrowerThanTheLeast", Paragraph("one two three"), 3, {"one two", "three"}},
        WrapCase{"KeepsFixedLinesAsTheyAre",
                 HelpBlock{HelpBlockKind::Fixed, 0, 0, "  a  b\n\nlonger than the width", {}},
                 8,
                 {"  a  b", "", "longer than the width"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelpLayoutTest, TitleRuleAndGapsComeBeforeTheText) {
  HelpBlock second = Paragraph("b");
  second.gap = 2;
  const HelpPage page = LayOutTopic(HelpTopic{"Ab", {Paragraph("a"), second}}, 40);
  EXPECT_EQ(page.lines, (std::vector<std::string>{"Ab", "\xC4\xC4", "a", "", "", "b"}));
  EXPECT_EQ(page.Width(), 2);
}

TEST(HelpLayoutTest, CrossReferencesLieWhereTheirTextIsShown) {
  // "see the long" / "name here": the reference "long name" is split by the wrap.
  const HelpTopic topic{
      "T",
      {Paragraph("see the long name here", 0, {HelpCrossRef{0, 3, 1}, HelpCrossRef{8, 9, 2}}),
       HelpBlock{HelpBlockKind::Fixed, 1, 0, "x\n  here", {HelpCrossRef{4, 4, 3}}}}};
  const HelpPage page = LayOutTopic(topic, 12);
  ASSERT_EQ(page.lines.size(), 7u);
  EXPECT_EQ(page.lines[3], "name here");
  EXPECT_EQ(page.links, (std::vector<HelpLink>{
                            {1, {{2, 0, 3}}}, {2, {{2, 8, 4}, {3, 0, 4}}}, {3, {{6, 2, 4}}}}));
}

TEST(HelpLayoutTest, IndentedLinesMoveTheirReferences) {
  const HelpTopic topic{"", {Paragraph("- one two", 2, {HelpCrossRef{6, 3, 1}})}};
  const HelpPage page = LayOutTopic(topic, 8);
  EXPECT_EQ(page.lines, (std::vector<std::string>{"- one", "  two"}));
  EXPECT_EQ(page.links, (std::vector<HelpLink>{{1, {{1, 2, 3}}}}));
}

}  // namespace
}  // namespace tv
