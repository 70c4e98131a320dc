// The shared error messages: the bell before the box, the box's kind, text and size, and
// the texts of failed file operations, copies and writes and of the missing setup record.
#include "config/user_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "config/tests/activation_fixture.h"

namespace qvl {
namespace {

using platform::DosError;

class UserMessagesTest : public testing::ActivationFixture {};

TEST_F(UserMessagesTest, BellSoundsBeforeTheErrorBoxShowsTheText) {
  std::string bellsWhileShown;
  terminal->WhenIdle([&] {
    // The console output is copied while the box is open. Checking it only afterwards could not
    // tell a bell before the box from one after it.
    bellsWhileShown = fake.console.output();
    tv::TDialog* box = Modal();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, "Error");
    // The character 3 at the start of a line centres it, and the carriage return ends it.
    EXPECT_EQ(FirstStaticText(*box), "\x03One.\r\x03Two.\r");
    EXPECT_TRUE(ScreenShows("One."));
    terminal->PushText("\r");
  });
  ShowError(services(), CentredText({"One.", "Two."}));
  EXPECT_EQ(bellsWhileShown, "\a");
  EXPECT_EQ(fake.console.output(), "\a");
  // No modal view may be left once ShowError has returned.
  EXPECT_EQ(Modal(), nullptr);
  ExpectAllAnswered();
}

TEST_F(UserMessagesTest, LongLinesWidenTheBoxSoTheyStayWhole) {
  const std::string longLine(60, 'X');
  terminal->WhenIdle([&] {
    tv::TDialog* box = Modal();
    ASSERT_NE(box, nullptr);
    // The line is 60 characters long, so a width of 66 leaves six columns for the frame and
    // margins. The upper bound keeps the box within the desktop.
    EXPECT_GE(box->size.x, 66);
    EXPECT_LE(box->size.x, tv::TProgram::deskTop->size.x);
    EXPECT_TRUE(ScreenShows(longLine));
    terminal->PushText("\r");
  });
  ShowError(services(), CentredText({longLine}));
  ExpectAllAnswered();
}

struct FileErrorCase {
  const char* name;
  bool sourceExists;
  std::string expected;
};

class CopyErrorTest : public testing::ActivationFixture,
                      public ::testing::WithParamInterface<FileErrorCase> {};

TEST_P(CopyErrorTest, NamesTheFileThatFailedAndWhy) {
  // The error passed in is the same in both cases; only the source file's presence differs. With
  // WORK.A there, the target is named with the given reason. Without it, the source is named and
  // the reason becomes "File not found."
  if (GetParam().sourceExists) Put("WORK.A", "ECHO\r\n");
  // Queued before the call, which returns only after its box has been answered.
  AnswerBoxes(1);
  ReportCopyError(services(), "WORK.A", "C:\\AUTOEXEC.BAT", DosError::AccessDenied);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Error");
  EXPECT_EQ(boxes[0].text, GetParam().expected);
  EXPECT_EQ(fake.console.output(), "\a");
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyErrorTest,
                         ::testing::Values(FileErrorCase{"TargetRefused", true,
                                                         "\x03"
                                                         "Cannot Copy WORK.A To\r\x03"
                                                         "C:\\AUTOEXEC.BAT\r\x03"
                                                         "Access denied.\r"},
                                           FileErrorCase{"SourceMissing", false,
                                                         "\x03"
                                                         "Cannot Read\r\x03"
                                                         "WORK.A\r\x03"
                                                         "File not found.\r"}),
                         [](const ::testing::TestParamInfo<FileErrorCase>& info) {
                           return info.param.name;
                         });

TEST_F(UserMessagesTest, FileErrorGivesWhatTheFileAndTheReason) {
  AnswerBoxes(1);
  ReportFileError(services(), "Cannot Write", "QVLMGR.CFG", DosError::DiskFull);
  ASSERT_EQ(boxes.size(), 1u);
  // The "\x03" stands in a literal of its own because a hexadecimal escape takes in every hex
  // digit that follows. Written together with "Cannot", it would swallow the "Ca" as well.
  EXPECT_EQ(boxes[0].text,
            "\x03"
            "Cannot Write\r\x03"
            "QVLMGR.CFG\r\x03"
            "Disk full.\r");
}

TEST_F(UserMessagesTest, WriteFailureNamesTheFileAndTheReason) {
  AnswerBoxes(1);
  ReportWriteFailure(services(), "QVLMGR.STP", DosError::AccessDenied);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Error");
  EXPECT_EQ(boxes[0].text,
            "\x03"
            "QVLMGR.STP Could Not Be Written:\r\x03"
            "Access denied.\r");
  EXPECT_EQ(fake.console.output(), "\a");
}

TEST_F(UserMessagesTest, MissingSetupRecordSaysHowToCreateIt) {
  AnswerBoxes(1);
  ReportSetupMissing(services());
  ASSERT_EQ(boxes.size(), 1u);
  // Only the file name and the menu path are looked for, so the rest of the wording can change
  // without breaking the test.
  EXPECT_NE(boxes[0].text.find("QVLMGR.STP"), std::string::npos);
  EXPECT_NE(boxes[0].text.find("Setup > Options"), std::string::npos);
}

}  // namespace
}  // namespace qvl
