/*
 * Prints a text file page by page and reports how it went. PrintTextFile takes lines from a
 * TextLineReader, puts a PageHeader before each page's lines and passes everything to a PrintSink,
 * which alone talks to the printer once the job has begun. The sink remembers the first failure,
 * so the loop has one flag to check. ReportPrintResult shows the outcome, while
 * ReportLatePrintFailures covers jobs that fail after they were handed over.
 */
#include "shell/printing.h"

#include <memory>
#include <optional>
#include <span>

#include "config/text_line_reader.h"
#include "config/user_messages.h"

namespace qvl {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kFormFeed = 12;
// The name column, "Page " and a two-digit number make 73 + 5 + 2 = 80, the print width.
constexpr size_t kNameColumns = 73;
constexpr size_t kPrintWidth = 80;
constexpr size_t kPageNumberWidth = 2;
// Bytes gathered before they go to the printer.
constexpr size_t kPrintBlock = 4096;

// The span points into `text` and copies nothing, so the text must outlive its use.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Gathers the job's text and hands it to the printer in blocks; after the first failure it
// sends nothing more.
class PrintSink {
 public:
  explicit PrintSink(platform::Printer& printer) : printer_(printer) {}

  void Add(std::string_view text) {
    pending_.append(text);
    // The block size is a threshold, not a limit: one long line can make a write larger than 4096
    // bytes.
    if (pending_.size() >= kPrintBlock) Flush();
  }
  void Line(std::string_view text) {
    Add(text);
    Add(kLineEnd);
  }
  // The form feed goes out as a line of its own, followed by a line end.
  void EndPage() {
    const char formFeed = kFormFeed;
    Line(std::string_view(&formFeed, 1));
  }
  bool Failed() const { return failed_; }

  // Sends what is left and ends the job.
  bool Finish() {
    // Must come before EndJob, or the last partial block would be missing from the job. EndJob is
    // called even after a failed write, and its own failure counts as well.
    Flush();
    const bool ended = printer_.EndJob() == platform::DosError::None;
    failed_ = failed_ || !ended;
    return !failed_;
  }

 private:
  void Flush() {
    if (!failed_ && !pending_.empty()) {
      failed_ = printer_.Write(Bytes(pending_)) != platform::DosError::None;
    }
    // Cleared after a failure too, so text that will not be sent does not pile up.
    pending_.clear();
  }

  platform::Printer& printer_;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace

std::string PageHeader(std::string_view fileName, uint16_t page) {
  std::string nameLine = " " + std::string(fileName);
  if (nameLine.size() < kNameColumns) nameLine.resize(kNameColumns, ' ');
  std::string number = std::to_string(page);
  if (number.size() < kPageNumberWidth) number.insert(0, kPageNumberWidth - number.size(), ' ');
  nameLine += "Page " + number;
  // The cut at the page width leaves room for page numbers of more than two digits, so
  // that page 100 on is not shown as page 10.
  const size_t width = kPrintWidth + (number.size() - kPageNumberWidth);
  // Page 7 is padded to " 7" and the limit is 80; page 100 has one more digit, so the limit
  // becomes 81.
  if (nameLine.size() > width) nameLine.resize(width);

  const std::string rule(kPrintWidth, '-');
  std::string header;
  for (std::string_view line : {std::string_view(" "), std::string_view(nameLine), kPrintDateLine,
                                std::string_view(rule), std::string_view(" ")}) {
    header.append(line);
    header.append(kLineEnd);
  }
  return header;
}

platform::DosError PrintPageHeader(platform::Printer& printer, std::string_view fileName,
                                   uint16_t page) {
  // Goes straight to the printer without PrintSink, so the caller gets this write's own error at
  // once.
  return printer.Write(Bytes(PageHeader(fileName, page)));
}

PrintResult PrintTextFile(platform::Printer& printer, platform::FileSystem& files,
                          std::string_view fileName) {
  platform::Result<std::unique_ptr<platform::File>> file =
      files.Open(fileName, platform::OpenMode::Read);
  // The file is opened before the job begins, so a file that cannot be opened leaves no empty job
  // behind.
  if (!file) return {PrintOutcome::CannotOpen, ""};
  if (printer.BeginJob(fileName) != platform::DosError::None) {
    return {PrintOutcome::NoPrinter, printer.FailureReason()};
  }
  PrintSink sink(printer);
  TextLineReader reader(**file);
  uint16_t page = 1;
  sink.Add(PageHeader(fileName, page));
  int line = kHeaderLines;
  while (!sink.Failed()) {
    const std::optional<std::string_view> text = reader.Next();
    // No line means the end of the file or a read error. Both close the page, and reader.error()
    // tells them apart after the job has ended, so what was read before an error is still printed.
    if (!text) {
      sink.EndPage();
      break;
    }
    sink.Line(*text);
    ++line;
    if (line == kHeaderLines + kTextLinesPerPage) {
      sink.EndPage();
      ++page;
      sink.Add(PageHeader(fileName, page));
      line = kHeaderLines;
    }
  }
  // A printer failure is reported ahead of a read error when both happened.
  if (!sink.Finish()) return {PrintOutcome::PrinterFailed, printer.FailureReason()};
  if (reader.error() != platform::DosError::None) return {PrintOutcome::ReadFailed, ""};
  return {};
}

void ReportPrintResult(platform::Console& console, std::string_view fileName,
                       const PrintResult& result) {
  const std::string name(fileName);
  switch (result.outcome) {
    case PrintOutcome::Printed:
      return;
    case PrintOutcome::CannotOpen:
      ShowError(console, "Cannot open file " + name + ".");
      return;
    case PrintOutcome::NoPrinter:
      ShowError(console, result.reason);
      return;
    case PrintOutcome::PrinterFailed:
      ShowError(console, "Printing of " + name + " stopped. " + result.reason);
      return;
    case PrintOutcome::ReadFailed:
      ShowError(console, "Cannot read all of file " + name + ".");
      return;
  }
}

void ReportLatePrintFailures(platform::Printer& printer, platform::Console& console) {
  if (!printer.JobsPending()) return;
  // One job's late failure does not hide another's: each gets its own message with the job's name.
  for (const platform::PrintJobFailure& failure : printer.TakeLateFailures()) {
    ShowError(console, "Printing of " + failure.name + " failed. " + failure.reason);
  }
}

}  // namespace qvl
