// Printing a text file on the printer: pages of a five-line header (a blank line, the
// file's name with the page number, the date line, a rule of dashes, a blank line), up to
// 55 lines of the file, and a form feed. Every line ends with CR LF. Each file is one job.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/printer.h"

namespace qvl {

inline constexpr int kHeaderLines = 5;
inline constexpr int kTextLinesPerPage = 55;
// The date line of every header: a fixed text, not the current date.
inline constexpr std::string_view kPrintDateLine = " Date: 09/14/93";

// The five header lines of page `page`, each ended with CR LF. The name line is the name
// padded with blanks to 73 characters, then "Page " and the number right-aligned in two
// columns, cut at 80 characters; page numbers from 100 on take their further columns.
std::string PageHeader(std::string_view fileName, uint16_t page);
platform::DosError PrintPageHeader(platform::Printer& printer, std::string_view fileName,
                                   uint16_t page);

enum class PrintOutcome {
  Printed,
  CannotOpen,     // the file could not be opened; nothing was sent to the printer
  NoPrinter,      // the printer refused the job; nothing was sent
  PrinterFailed,  // the printer failed during or at the end of the job, which was ended
  ReadFailed,     // the file could not be read to its end; the page begun was finished
};

struct PrintResult {
  PrintOutcome outcome = PrintOutcome::Printed;
  // The printer's explanation of NoPrinter and PrinterFailed.
  std::string reason;
};

// Prints the file as one job: the lines as read (cut to 255 characters), with a header
// before every 55 of them and a form feed after each page, the last page included.
PrintResult PrintTextFile(platform::Printer& printer, platform::FileSystem& files,
                          std::string_view fileName);

// Tells the user what went wrong (the bell and an error box); nothing when it was printed.
void ReportPrintResult(platform::Console& console, std::string_view fileName,
                       const PrintResult& result);

// How often the printer is looked at while a job handed over may still fail, so that its
// failure is shown soon after it happens without a key being pressed.
inline constexpr std::chrono::milliseconds kPrintJobLookInterval{250};

// Tells the user of every job handed over that has failed since: "Printing of " + name +
// " failed. " + the printer's reason, one error box each. Run from the application's idle
// work.
void ReportLatePrintFailures(platform::Printer& printer, platform::Console& console);

}  // namespace qvl
