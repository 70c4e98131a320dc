// Printing: the page layout against byte fixtures (one page, an empty file, a file of 55
// lines making two pages, page 100), the header's name line, lines cut to 255 characters,
// the ways a file is split into lines, and printers and files that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/text_line_reader.h"
#include "platform/fake_printer.h"
#include "shell/printing.h"
#include "shell/tests/viewer_test_support.h"

namespace qvl::testing {
namespace {

using platform::DosError;

// The header of page 1 of README.DOC, byte for byte.
const std::string kReadmeHeader =
    " \r\n"
    " README.DOC                                                              Page  1\r\n"
    " Date: 09/14/93\r\n"
    "--------------------------------------------------------------------------------\r\n"
    " \r\n";

// Calls the printing functions directly on fakes, without an application or dialogs, so results
// and bytes can be compared exactly.
class PrintingTest : public ::testing::Test {
 protected:
  // Prints the file and expects it to succeed as one job; gives the job's bytes.
  std::string Print(std::string_view name) {
    const PrintResult result = PrintTextFile(printer, files, name);
    EXPECT_EQ(result.outcome, PrintOutcome::Printed) << result.reason;
    // Exactly one job is expected on the printer, so a test that prints twice must put a new
    // FakePrinter in place first.
    EXPECT_EQ(printer.jobs().size(), 1u);
    // EXPECT does not end the function, so this return keeps back() from being called on an empty
    // vector.
    if (printer.jobs().empty()) return {};
    EXPECT_TRUE(printer.jobs().back().ended);
    EXPECT_EQ(printer.jobs().back().name, name);
    return printer.jobs().back().bytes;
  }

  // Behaves as an ordinary fake file system until FailReadsOf names a file.
  ReadFailingFileSystem files;
  platform::FakePrinter printer;
};

TEST_F(PrintingTest, AShortFileIsOnePageAfterTheHeader) {
  // Checks the fixture itself: a blank line of 3 bytes, two lines of 80 columns and the 15 column
  // date line, each with CR LF, and a closing blank line make 187 bytes.
  ASSERT_EQ(kReadmeHeader.size(), 3u + 82 + 17 + 82 + 3);
  files.PutFile("README.DOC", "Quorvel\r\n\r\n  keeps configurations.\r\n");
  EXPECT_EQ(Print("README.DOC"),
            kReadmeHeader + "Quorvel\r\n\r\n  keeps configurations.\r\n\x0c\r\n");
}

TEST_F(PrintingTest, AnEmptyFileIsOnePageWithOnlyTheHeader) {
  files.PutFile("README.DOC", "");
  EXPECT_EQ(Print("README.DOC"), kReadmeHeader + "\x0c\r\n");
}

TEST_F(PrintingTest, FiftyFiveLinesFillPageOneAndLeaveAnEmptyPageTwo) {
  files.PutFile("README.DOC", NumberedLines(55));
  std::string page2 = kReadmeHeader;
  page2.replace(page2.find("Page  1"), 7, "Page  2");
  EXPECT_EQ(Print("README.DOC"),
            kReadmeHeader + NumberedLines(55) + "\x0c\r\n" + page2 + "\x0c\r\n");
}

TEST_F(PrintingTest, EveryPageHoldsFiftyFiveLinesUnderItsOwnHeader) {
  // The counts lie on both sides of the page breaks: 1 and 54 lines give one page, 56 gives two,
  // and 110 and 111 both give three, the last page being empty for 110 and holding one line for
  // 111.
  for (int lines : {1, 54, 56, 110, 111}) {
    printer = platform::FakePrinter();
    files.PutFile("C:\\DOCS\\NOTES.TXT", NumberedLines(lines));
    const std::string job = Print("C:\\DOCS\\NOTES.TXT");
    // A new page begins after every 55 lines, so the last one may hold no text.
    const int pages = lines / 55 + 1;
    std::string expected;
    for (int page = 1; page <= pages; ++page) {
      expected += PageHeader("C:\\DOCS\\NOTES.TXT", static_cast<uint16_t>(page));
      // The upper bound is the page's last line or the file's, whichever comes first. For page 3
      // of 110 lines the loop would start at 111, so it adds nothing.
      for (int n = (page - 1) * 55 + 1; n <= std::min(page * 55, lines); ++n) {
        expected += "Line " + std::to_string(n) + "\r\n";
      }
      expected += "\x0c\r\n";
    }
    EXPECT_EQ(job, expected) << lines << " lines";
  }
}

TEST_F(PrintingTest, PageOneHundredShowsItsWholeNumber) {
  files.PutFile("README.DOC", NumberedLines(99 * 55 + 1));
  const std::string job = Print("README.DOC");
  const std::string page100 =
      " \r\n"
      " README.DOC                                                              Page 100\r\n"
      " Date: 09/14/93\r\n"
      "--------------------------------------------------------------------------------\r\n"
      " \r\n"
      "Line 5446\r\n"
      "\x0c\r\n";
  ASSERT_GE(job.size(), page100.size());
  // Only the tail is compared, as page 100 must be the last thing printed. The size check above
  // keeps the subtraction from wrapping below zero.
  EXPECT_EQ(job.substr(job.size() - page100.size()), page100);
  EXPECT_EQ(job.find("Page 101"), std::string::npos);
}

TEST_F(PrintingTest, TheNameLinePadsShortNamesAndCutsLongOnes) {
  const std::string name72(72, 'N');
  const std::string name75(75, 'N');
  const std::string name79(79, 'N');
  // "Page" starts after 73 columns: a space and the name padded to 72. A 75 character name leaves
  // 4 of the 80 columns, enough for "Page" without its number, and 79 characters leave none. With
  // a short name a long number is kept whole, so page 65535 makes a line of 83 columns.
  struct Case {
    std::string name;
    uint16_t page;
    std::string line;
  } cases[] = {
      {"C:\\AUTOEXEC.BAT", 12, " C:\\AUTOEXEC.BAT" + std::string(57, ' ') + "Page 12"},
      {"README.DOC", 9, " README.DOC" + std::string(62, ' ') + "Page  9"},
      {name72, 1, " " + name72 + "Page  1"},
      {name75, 1, " " + name75 + "Page"},
      {name79, 1, " " + name79},
      {"A", 65535, " A" + std::string(71, ' ') + "Page 65535"},
  };
  for (const Case& c : cases) {
    const std::string header = PageHeader(c.name, c.page);
    // Steps over the blank first line; the name line then runs up to the next CR LF.
    const size_t begin = header.find("\r\n") + 2;
    EXPECT_EQ(header.substr(begin, header.find("\r\n", begin) - begin), c.line)
        << c.name.size() << " characters, page " << c.page;
  }
}

TEST_F(PrintingTest, PrintPageHeaderSendsTheHeader) {
  // The header function only sends bytes, so the test opens the job that they go into.
  printer.BeginJob("README.DOC");
  EXPECT_EQ(PrintPageHeader(printer, "README.DOC", 1), DosError::None);
  EXPECT_EQ(printer.jobs().back().bytes, kReadmeHeader);
}

TEST_F(PrintingTest, LinesAreCutTo255Characters) {
  files.PutFile("WIDE.TXT", std::string(300, 'w') + "\r\nnext\r\n");
  const std::string job = Print("WIDE.TXT");
  // The CR LF in front ties the match to the start of a line, and "next" directly after it shows
  // that the 45 characters cut off are dropped, not wrapped onto another line.
  EXPECT_NE(job.find("\r\n" + std::string(255, 'w') + "\r\nnext\r\n"), std::string::npos);
  EXPECT_EQ(job.find(std::string(256, 'w')), std::string::npos);
}

TEST_F(PrintingTest, AFileThatCannotBeOpenedStartsNoJob) {
  const PrintResult result = PrintTextFile(printer, files, "MISSING.TXT");
  EXPECT_EQ(result.outcome, PrintOutcome::CannotOpen);
  // The file is opened before a job is begun, so a wrong name does not leave an empty job on the
  // printer.
  EXPECT_TRUE(printer.jobs().empty());
}

TEST_F(PrintingTest, WithoutAPrinterNothingIsSent) {
  files.PutFile("README.DOC", "text\r\n");
  printer.SetMissing();
  const PrintResult result = PrintTextFile(printer, files, "README.DOC");
  EXPECT_EQ(result.outcome, PrintOutcome::NoPrinter);
  EXPECT_EQ(result.reason, platform::FakePrinter::kMissingReason);
  EXPECT_TRUE(printer.jobs().empty());
}

TEST_F(PrintingTest, APrinterThatFailsMidJobEndsTheJob) {
  files.PutFile("README.DOC", NumberedLines(1000));
  // The job from a working printer is the reference for the failing one. It must be longer than
  // 5000 bytes, or the failure would not fall inside it.
  const std::string whole = Print("README.DOC");
  ASSERT_GT(whole.size(), 5000u);
  printer = platform::FakePrinter();
  printer.FailAfter(5000);
  const PrintResult result = PrintTextFile(printer, files, "README.DOC");
  EXPECT_EQ(result.outcome, PrintOutcome::PrinterFailed);
  EXPECT_EQ(result.reason, platform::FakePrinter::kFailedReason);
  ASSERT_EQ(printer.jobs().size(), 1u);
  EXPECT_TRUE(printer.jobs()[0].ended);
  // What arrived is an exact prefix of the full job, and the job is ended in spite of the failure.
  EXPECT_EQ(printer.jobs()[0].bytes, whole.substr(0, 5000));
}

TEST_F(PrintingTest, AFileThatCannotBeReadToItsEndFinishesThePageBegun) {
  const std::string text = NumberedLines(3);
  files.PutFile("README.DOC", text + NumberedLines(100));
  // The limit is the 24 bytes of the first three lines, so the fault comes on a line boundary and
  // the 100 lines after it are not seen.
  files.FailReadsOf("README.DOC", text.size());
  const PrintResult result = PrintTextFile(printer, files, "README.DOC");
  EXPECT_EQ(result.outcome, PrintOutcome::ReadFailed);
  ASSERT_EQ(printer.jobs().size(), 1u);
  EXPECT_TRUE(printer.jobs()[0].ended);
  // Unlike a printer failure, a read failure still lets the page be closed with its form feed
  // before the job ends.
  EXPECT_EQ(printer.jobs()[0].bytes, kReadmeHeader + text + "\x0c\r\n");
}

// The lines the reader finds in a file of `text`.
std::vector<std::string> LinesOf(const std::string& text) {
  ReadFailingFileSystem files;
  files.PutFile("T.TXT", text);
  auto file = files.Open("T.TXT", platform::OpenMode::Read);
  std::vector<std::string> lines;
  if (!file) return lines;
  TextLineReader reader(**file);
  while (std::optional<std::string_view> line = reader.Next()) lines.emplace_back(*line);
  // The loop ends both at the end of the file and on a read error; error() tells the two apart.
  EXPECT_EQ(reader.error(), DosError::None);
  return lines;
}

// CR LF is one line end, and a lone CR or LF is one as well, so LF CR counts as two and leaves an
// empty line between. An ending at the very end of the file starts no further line, and a 0x1A
// byte ends the text wherever it stands.
TEST(TextLineReaderTest, SplitsLinesTheWayDosTextFilesDo) {
  using Lines = std::vector<std::string>;
  // The boundary cases are built from the reader's own block size, so they still hit the boundary
  // if that size changes.
  const size_t block = TextLineReader::kBlockSize;
  const std::string across(block + 100, 'x');
  // The literals with \x1a are split in two because a hex escape takes in every hex digit after
  // it: a following "c" or "a" would become part of the escape.
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\nb\x1a"
       "c\r\nd\r\n",
       {"a", "b"}},
      {"\x1a"
       "a\r\n",
       {}},
      // A CR at the end of one block and its LF at the start of the next.
      {std::string(block - 1, 'y') + "\r\nz\r\n", {std::string(255, 'y'), "z"}},
      // A line running on across a block boundary, cut to 255 characters.
      {"a\r\n" + across + "\r\nb", {"a", std::string(255, 'x'), "b"}},
      {std::string(block - 1, 'y') + "\r", {std::string(255, 'y')}},
  };
  for (const Case& c : cases) {
    // Some texts are longer than a block, so a failure prints just the first 20 characters to
    // identify the case.
    EXPECT_EQ(LinesOf(c.text), c.lines) << ::testing::PrintToString(c.text.substr(0, 20));
  }
}

}  // namespace
}  // namespace qvl::testing
