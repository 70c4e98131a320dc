// The host printer: where QVL_LPT1 sends the output (a file or device, a shell command, the
// lp spooler found on PATH, or nowhere), one job per file, printers that fail at the start,
// in the middle or after the end of a job without taking the program down, and printers
// that hold the program no longer than the time-out: a pipe with no reader or a reader that
// takes nothing, and a command that is slow or stuck.
#include "platform/host_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/fake_environment.h"
#include "platform/tests/host_file_bytes.h"
#include "platform/tests/temp_dir.h"

namespace platform {
namespace {

using Kind = PrinterTarget::Kind;
using testing::ReadHostFile;

void WriteHostFile(const std::string& path, const std::string& text, bool executable = false) {
  std::ofstream(path, std::ios::binary) << text;
  if (executable) chmod(path.c_str(), 0755);
}

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A short time-out for the tests of printers that take nothing.
constexpr std::chrono::milliseconds kShortTimeout{200};
// More than any pipe holds, so that writing it meets a reader that takes nothing.
const std::string kMoreThanAPipeHolds(1 << 20, 'x');

// True while the process runs (an ended one waiting to be collected does not).
bool Running(pid_t pid) {
  const std::string stat = ReadHostFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t end = stat.rfind(") ");
  return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] != 'Z';
}

// Takes the late failures until no job is pending any more (giving up after a long while,
// which fails the test); the commands have then ended.
std::vector<PrintJobFailure> WaitForJobs(Printer& printer) {
  std::vector<PrintJobFailure> failures;
  for (int look = 0; look < 3000; ++look) {
    for (PrintJobFailure& failure : printer.TakeLateFailures()) {
      failures.push_back(std::move(failure));
    }
    if (!printer.JobsPending()) return failures;
    poll(nullptr, 0, 10);
  }
  ADD_FAILURE() << "the printer's commands did not end";
  return failures;
}

class HostPrinterTest : public ::testing::Test {
 protected:
  // Prints each text as one job and checks that every step succeeds.
  void PrintJobs(std::initializer_list<std::string> texts) {
    for (const std::string& text : texts) {
      ASSERT_EQ(printer.BeginJob("job"), DosError::None) << printer.FailureReason();
      ASSERT_EQ(printer.Write(Bytes(text)), DosError::None) << printer.FailureReason();
      ASSERT_EQ(printer.EndJob(), DosError::None) << printer.FailureReason();
    }
  }
  std::string InTemp(const std::string& name) const { return temp.path() + "/" + name; }

  testing::TempDir temp;
  FakeEnvironment environment;
  HostPrinter printer{environment};
};

TEST_F(HostPrinterTest, TheVariableChoosesTheTarget) {
  const std::string bin = temp.MakeSubdirectory("bin");
  const std::string empty = temp.MakeSubdirectory("empty");
  temp.MakeSubdirectory("dirs/lp");
  WriteHostFile(bin + "/lp", "#!/bin/sh\n", true);
  WriteHostFile(empty + "/lp", "not executable");
  const std::string dirs = temp.path() + "/dirs";
  struct Case {
    std::optional<std::string> lpt1;
    std::string path;
    Kind kind;
    std::string value;
  } cases[] = {
      {"|lp -d office", bin, Kind::ShellCommand, "lp -d office"},
      {"/dev/usb/lp0", bin, Kind::Path, "/dev/usb/lp0"},
      {"out.prn", "", Kind::Path, "out.prn"},
      {std::nullopt, empty + ":" + dirs + ":" + bin, Kind::Spooler, bin + "/lp"},
      {"", bin, Kind::Spooler, bin + "/lp"},
      {std::nullopt, empty + ":" + dirs, Kind::None, ""},
      {std::nullopt, "", Kind::None, ""},
  };
  for (const Case& c : cases) {
    FakeEnvironment env;
    if (c.lpt1) env.Set("QVL_LPT1", *c.lpt1);
    env.Set("PATH", c.path);
    const PrinterTarget target = PrinterTargetFromEnvironment(env);
    EXPECT_EQ(target.kind, c.kind) << c.lpt1.value_or("(unset)") << " " << c.path;
    EXPECT_EQ(target.value, c.value) << c.lpt1.value_or("(unset)") << " " << c.path;
  }
}

TEST_F(HostPrinterTest, APathTakesEveryJobAppended) {
  const std::string out = InTemp("lpt1.prn");
  WriteHostFile(out, "earlier\n");
  environment.Set("QVL_LPT1", out);
  PrintJobs({"first\r\n\f\r\n", "second\r\n"});
  EXPECT_EQ(ReadHostFile(out), "earlier\nfirst\r\n\f\r\nsecond\r\n");
}

TEST_F(HostPrinterTest, ACommandGetsEachJob) {
  const std::string out = InTemp("spool.txt");
  environment.Set("QVL_LPT1", "|cat >> '" + out + "'; echo queued");
  PrintJobs({"one\r\n"});
  EXPECT_TRUE(WaitForJobs(printer).empty());
  EXPECT_EQ(ReadHostFile(out), "one\r\n");
  PrintJobs({"two\x0c\r\n"});
  EXPECT_TRUE(WaitForJobs(printer).empty());
  EXPECT_EQ(ReadHostFile(out), "one\r\ntwo\x0c\r\n");
}

// The command goes on after its job has ended; it waits here for the test to open a pipe,
// and gives up on its own after a long while, so that a printer that waited for it would
// be seen as one.
TEST_F(HostPrinterTest, ACommandIsNotWaitedForAndItsLateFailureIsReportedOnce) {
  const std::string out = InTemp("spool.txt");
  const std::string gate = InTemp("gate");
  ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
  environment.Set("QVL_LPT1", "|cat > '" + out + "'; timeout 30 sh -c \"read x < '" + gate +
                                  "'\"; echo 'lp: out of paper' >&2; exit 4");
  PrintJobs({"page\r\n"});
  EXPECT_TRUE(printer.JobsPending());
  EXPECT_TRUE(printer.TakeLateFailures().empty());

  std::ofstream(gate) << "go\n";
  const std::vector<PrintJobFailure> failures = WaitForJobs(printer);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].name, "job");
  EXPECT_NE(failures[0].reason.find("exit status 4"), std::string::npos) << failures[0].reason;
  EXPECT_NE(failures[0].reason.find("lp: out of paper"), std::string::npos) << failures[0].reason;
  EXPECT_EQ(ReadHostFile(out), "page\r\n");
  EXPECT_TRUE(printer.TakeLateFailures().empty());
  EXPECT_FALSE(printer.JobsPending());
}

TEST_F(HostPrinterTest, TheSpoolerOnThePathIsRunDirectly) {
  const std::string bin = temp.MakeSubdirectory("bin");
  const std::string out = InTemp("lp.out");
  // The spooler records its arguments and what it was given.
  WriteHostFile(bin + "/lp", "#!/bin/sh\necho \"args:$#\" > '" + out + "'\ncat >> '" + out + "'\n",
                true);
  environment.Set("PATH", bin);
  PrintJobs({"page\r\n"});
  EXPECT_TRUE(WaitForJobs(printer).empty());
  EXPECT_EQ(ReadHostFile(out), "args:0\npage\r\n");
}

TEST_F(HostPrinterTest, WithoutAnyPrinterTheJobCannotBegin) {
  environment.Set("PATH", temp.MakeSubdirectory("empty"));
  EXPECT_EQ(printer.BeginJob("job"), DosError::FileNotFound);
  EXPECT_NE(printer.FailureReason().find("No printer is set up"), std::string::npos)
      << printer.FailureReason();
  EXPECT_EQ(printer.Write(Bytes("x")), DosError::InvalidHandle);
  EXPECT_EQ(printer.EndJob(), DosError::None);
}

TEST_F(HostPrinterTest, APathThatCannotBeOpenedIsNamed) {
  const std::string out = InTemp("missing/lpt1.prn");
  environment.Set("QVL_LPT1", out);
  EXPECT_EQ(printer.BeginJob("job"), DosError::FileNotFound);
  EXPECT_NE(printer.FailureReason().find(out), std::string::npos) << printer.FailureReason();
}

TEST_F(HostPrinterTest, ACommandThatFailsIsReportedWithItsMessage) {
  environment.Set("QVL_LPT1", "|cat > /dev/null; echo 'lp: printer offline' >&2; exit 3");
  ASSERT_EQ(printer.BeginJob("README.DOC"), DosError::None);
  ASSERT_EQ(printer.Write(Bytes("text\r\n")), DosError::None);
  EXPECT_EQ(printer.EndJob(), DosError::None);
  const std::vector<PrintJobFailure> failures = WaitForJobs(printer);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].name, "README.DOC");
  EXPECT_NE(failures[0].reason.find("exit status 3"), std::string::npos) << failures[0].reason;
  EXPECT_NE(failures[0].reason.find("lp: printer offline"), std::string::npos)
      << failures[0].reason;
  // The next job begins as usual.
  environment.Set("QVL_LPT1", InTemp("after.prn"));
  PrintJobs({"again\r\n"});
  EXPECT_EQ(ReadHostFile(InTemp("after.prn")), "again\r\n");
}

TEST_F(HostPrinterTest, ACommandThatStopsReadingFailsTheWriteWithoutEndingTheProgram) {
  environment.Set("QVL_LPT1", "|exit 0");
  ASSERT_EQ(printer.BeginJob("job"), DosError::None);
  EXPECT_EQ(printer.Write(Bytes(kMoreThanAPipeHolds)), DosError::WriteFault);
  EXPECT_NE(printer.FailureReason().find("stopped taking"), std::string::npos)
      << printer.FailureReason();
  printer.EndJob();
  EXPECT_TRUE(WaitForJobs(printer).empty());
  environment.Set("QVL_LPT1", InTemp("after.prn"));
  PrintJobs({"still here\r\n"});
  EXPECT_EQ(ReadHostFile(InTemp("after.prn")), "still here\r\n");
}

// A command that takes nothing (as "|sleep 100" does) ends its job after the time-out; it is
// stopped with what it started, and nothing more is reported about it.
TEST_F(HostPrinterTest, AStuckCommandEndsTheJobAsPrinterNotReadyAndIsStopped) {
  HostPrinter quick(environment, kShortTimeout);
  const std::string pidFile = InTemp("pid");
  environment.Set("QVL_LPT1", "|sleep 60 & echo $! > '" + pidFile + "'; wait");
  ASSERT_EQ(quick.BeginJob("job"), DosError::None);
  EXPECT_EQ(quick.Write(Bytes(kMoreThanAPipeHolds)), DosError::WriteFault);
  EXPECT_EQ(quick.FailureReason(), kPrinterNotReady);
  EXPECT_EQ(quick.EndJob(), DosError::None);
  EXPECT_TRUE(WaitForJobs(quick).empty());

  const pid_t sleeper = std::stoi(ReadHostFile(pidFile));
  int look = 0;
  while (Running(sleeper) && ++look < 1000) poll(nullptr, 0, 10);
  EXPECT_FALSE(Running(sleeper)) << "the command's sleep is still there";
}

TEST_F(HostPrinterTest, APipeWithoutReaderIsAPrinterNotReady) {
  HostPrinter quick(environment, kShortTimeout);
  const std::string fifo = InTemp("lpt1");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  environment.Set("QVL_LPT1", fifo);
  EXPECT_EQ(quick.BeginJob("job"), DosError::WriteFault);
  EXPECT_EQ(quick.FailureReason(), kPrinterNotReady);
  EXPECT_EQ(quick.Write(Bytes("x")), DosError::InvalidHandle);
}

TEST_F(HostPrinterTest, APipeWhoseReaderTakesNothingEndsTheJobAfterTheTimeOut) {
  HostPrinter quick(environment, kShortTimeout);
  const std::string fifo = InTemp("lpt1");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  environment.Set("QVL_LPT1", fifo);
  ASSERT_EQ(quick.BeginJob("job"), DosError::None);
  EXPECT_EQ(quick.Write(Bytes(kMoreThanAPipeHolds)), DosError::WriteFault);
  EXPECT_EQ(quick.FailureReason(), kPrinterNotReady);
  EXPECT_EQ(quick.EndJob(), DosError::None);
  char first[4] = {};
  EXPECT_EQ(read(reader, first, sizeof first), 4);
  EXPECT_EQ(std::string(first, 4), "xxxx");
  close(reader);
}

TEST_F(HostPrinterTest, APipeWhoseReaderTakesEverythingGetsAllOfTheJob) {
  const std::string fifo = InTemp("lpt1");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = ReadHostFile(fifo); });
  environment.Set("QVL_LPT1", fifo);
  PrintJobs({kMoreThanAPipeHolds});
  reader.join();
  EXPECT_EQ(received, kMoreThanAPipeHolds);
}

TEST_F(HostPrinterTest, ABarCommandWithNothingBehindItIsNoPrinter) {
  environment.Set("QVL_LPT1", "|");
  EXPECT_EQ(printer.BeginJob("job"), DosError::FileNotFound);
  EXPECT_FALSE(printer.FailureReason().empty());
}

}  // namespace
}  // namespace platform
