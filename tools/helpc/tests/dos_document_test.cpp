// Documents as DOS text: CR LF after every line whatever the source's line ends, code page
// 437, tabs and form feeds kept, and every line that cannot be turned named.
#include "tools/helpc/dos_document.h"

#include <gtest/gtest.h>

namespace helpc {
namespace {

TEST(DosDocumentTest, EveryLineEndsInCrLfInCodePage437) {
  const DosDocument document = MakeDosDocument("Quorvel\n\n\tcaf\u00E9\r\n\fend", "README.TXT");
  EXPECT_TRUE(document.errors.empty());
  EXPECT_EQ(document.text, "Quorvel\r\n\r\n\tcaf\x82\r\n\fend\r\n");
}

TEST(DosDocumentTest, NamesEveryLineThatCannotBeTurned) {
  const DosDocument document = MakeDosDocument("ok\n\u2603\nok\nx\x01\n", "HISTORY.TXT");
  EXPECT_EQ(document.errors,
            (std::vector<SourceError>{
                {"HISTORY.TXT", 2, "character 1: U+2603 has no form in code page 437"},
                {"HISTORY.TXT", 4, "character 2: control character not allowed"}}));
  EXPECT_EQ(document.errors[0].Text(),
            "HISTORY.TXT:2: character 1: U+2603 has no form in code page 437");
}

}  // namespace
}  // namespace helpc
