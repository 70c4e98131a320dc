// The host printer: where QVL_LPT1 sends the output (a file or device, a shell command, the
// lp spooler found on PATH, or nowhere), one job per file, and printers that fail at the
// start, in the middle or at the end of a job without taking the program down.
#include "platform/host_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/fake_environment.h"
#include "platform/tests/temp_dir.h"

namespace platform {
namespace {

using Kind = PrinterTarget::Kind;

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteHostFile(const std::string& path, const std::string& text, bool executable = false) {
  std::ofstream(path, std::ios::binary) << text;
  if (executable) chmod(path.c_str(), 0755);
}

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class HostPrinterTest : public ::testing::Test {
 protected:
  // Prints each text as one job and checks that every step succeeds.
  void PrintJobs(std::initializer_list<std::string> texts) {
    for (const std::string& text : texts) {
      ASSERT_EQ(printer.BeginJob(), DosError::None) << printer.FailureReason();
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

TEST_F(HostPrinterTest, ACommandGetsEachJobAndHasItDoneWhenTheJobEnds) {
  const std::string out = InTemp("spool.txt");
  environment.Set("QVL_LPT1", "|cat >> '" + out + "'; echo queued");
  PrintJobs({"one\r\n"});
  EXPECT_EQ(ReadHostFile(out), "one\r\n");
  PrintJobs({"two\x0c\r\n"});
  EXPECT_EQ(ReadHostFile(out), "one\r\ntwo\x0c\r\n");
}

TEST_F(HostPrinterTest, TheSpoolerOnThePathIsRunDirectly) {
  const std::string bin = temp.MakeSubdirectory("bin");
  const std::string out = InTemp("lp.out");
  // The spooler records its arguments and what it was given.
  WriteHostFile(bin + "/lp", "#!/bin/sh\necho \"args:$#\" > '" + out + "'\ncat >> '" + out + "'\n",
                true);
  environment.Set("PATH", bin);
  PrintJobs({"page\r\n"});
  EXPECT_EQ(ReadHostFile(out), "args:0\npage\r\n");
}

TEST_F(HostPrinterTest, WithoutAnyPrinterTheJobCannotBegin) {
  environment.Set("PATH", temp.MakeSubdirectory("empty"));
  EXPECT_EQ(printer.BeginJob(), DosError::FileNotFound);
  EXPECT_NE(printer.FailureReason().find("No printer is set up"), std::string::npos)
      << printer.FailureReason();
  EXPECT_EQ(printer.Write(Bytes("x")), DosError::InvalidHandle);
  EXPECT_EQ(printer.EndJob(), DosError::None);
}

TEST_F(HostPrinterTest, APathThatCannotBeOpenedIsNamed) {
  const std::string out = InTemp("missing/lpt1.prn");
  environment.Set("QVL_LPT1", out);
  EXPECT_EQ(printer.BeginJob(), DosError::FileNotFound);
  EXPECT_NE(printer.FailureReason().find(out), std::string::npos) << printer.FailureReason();
}

TEST_F(HostPrinterTest, ACommandThatFailsIsReportedWithItsMessage) {
  environment.Set("QVL_LPT1", "|cat > /dev/null; echo 'lp: printer offline' >&2; exit 3");
  ASSERT_EQ(printer.BeginJob(), DosError::None);
  ASSERT_EQ(printer.Write(Bytes("text\r\n")), DosError::None);
  EXPECT_EQ(printer.EndJob(), DosError::WriteFault);
  EXPECT_NE(printer.FailureReason().find("exit status 3"), std::string::npos)
      << printer.FailureReason();
  EXPECT_NE(printer.FailureReason().find("lp: printer offline"), std::string::npos)
      << printer.FailureReason();
  // The next job begins as usual.
  environment.Set("QVL_LPT1", InTemp("after.prn"));
  PrintJobs({"again\r\n"});
  EXPECT_EQ(ReadHostFile(InTemp("after.prn")), "again\r\n");
}

TEST_F(HostPrinterTest, ACommandThatStopsReadingFailsTheWriteWithoutEndingTheProgram) {
  environment.Set("QVL_LPT1", "|exit 0");
  ASSERT_EQ(printer.BeginJob(), DosError::None);
  // More than any pipe holds, so the write meets the closed pipe.
  const std::string page(1 << 20, 'x');
  EXPECT_EQ(printer.Write(Bytes(page)), DosError::WriteFault);
  EXPECT_NE(printer.FailureReason().find("stopped taking"), std::string::npos)
      << printer.FailureReason();
  printer.EndJob();
  environment.Set("QVL_LPT1", InTemp("after.prn"));
  PrintJobs({"still here\r\n"});
  EXPECT_EQ(ReadHostFile(InTemp("after.prn")), "still here\r\n");
}

TEST_F(HostPrinterTest, ABarCommandWithNothingBehindItIsNoPrinter) {
  environment.Set("QVL_LPT1", "|");
  EXPECT_EQ(printer.BeginJob(), DosError::FileNotFound);
  EXPECT_FALSE(printer.FailureReason().empty());
}

}  // namespace
}  // namespace platform
