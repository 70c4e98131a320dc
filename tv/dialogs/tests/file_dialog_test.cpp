// The file dialog on the fake file system: the sorted list with "..", directories and
// drives, moving between directories and drives, the information pane, wildcards typed
// into the name line, the full DOS path it hands back, refusals with their messages, and
// the buttons the options ask for.
#include "tv/dialogs/file_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos_stamp.h"
#include "platform/fake_file_system.h"
#include "tv/controls/button.h"
#include "tv/controls/history_list.h"
#include "tv/testing/test_program.h"

namespace tv {
namespace {

using platform::DosStamp;

// Packs the parts into the stamp format that the fake files and TFileEntry carry. The seconds keep
// LocalDateTime's default; the information pane prints hours and minutes alone.
DosStamp Stamp(int year, int month, int day, int hour, int minute) {
  platform::LocalDateTime when;
  when.year = year;
  when.month = month;
  when.day = day;
  when.hour = hour;
  when.minute = minute;
  return platform::PackDosStamp(when);
}

// Six levels of ten letters: with a file name below them the full path is too long.
constexpr const char* kDeepPath =
    "ABCDEFGHIJ\\ABCDEFGHIJ\\ABCDEFGHIJ\\ABCDEFGHIJ\\ABCDEFGHIJ\\ABCDEFGHIJ";

// Input is prepared before the dialog runs: a test calls Make, queues keys and WhenIdle callbacks
// on the terminal, then calls Run, which blocks until the dialog ends. What has to be seen while
// the dialog is open is copied into local variables inside a callback and checked after Run has
// returned.
class FileDialogTest : public testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The history list is shared by the whole program, so names recorded by an earlier test would
    // otherwise turn up in HistoryStr and HistoryCount here.
    ClearHistory();
    files.AddDrive('A');
    files.PutFile("A:\\SETUP.TXT", "setup");
    files.PutFile("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\n");
    // The size of 1234 bytes and the time 14:05 come back in the information pane test as "1234"
    // and "02:05pm".
    files.PutFile("C:\\QVLMGR\\README.DOC", std::string(1234, 'r'), platform::kAttrArchive,
                  Stamp(1993, 9, 14, 14, 5));
    // Stored in lower case, but expected in the list as QVLMGR.EXE, sorted between NOTES and
    // README.DOC.
    files.PutFile("C:\\QVLMGR\\qvlmgr.exe", "MZ");
    files.PutFile("C:\\QVLMGR\\DEFAULT.A", "REM");
    files.PutFile("C:\\QVLMGR\\NOTES", "n");
    // A hidden file: the tests that list this directory expect it to be left out.
    files.PutFile("C:\\QVLMGR\\SECRET.SYS", "s", platform::kAttrHidden | platform::kAttrArchive);
    files.PutFile("C:\\QVLMGR\\DOCS\\GUIDE.TXT", "guide");
    // Each level really exists, so the PathTooLong case is refused for its length and not for a
    // missing directory. That path has 16 characters up to "TOOLS\\", 65 for the six levels and 6
    // for "\\X.TXT", 87 in total.
    files.PutDirectory(std::string("C:\\QVLMGR\\TOOLS\\") + kDeepPath);
    // The dialog gets no directory from Make; it starts in the current one of the file system, so
    // this has to be set before Make is called.
    files.ChangeDirectory("C:\\QVLMGR");
  }
  void TearDown() override {
    // The dialog goes before the base class takes down the program in which it was run.
    dialog.reset();
    ClearHistory();
    ProgramTest::TearDown();
  }

  // 100 is the history id, the same number the tests pass to HistoryStr and HistoryCount. A second
  // call in one test replaces the dialog, so references to the earlier one end there.
  TFileDialog& Make(uint16_t options, std::string_view wildCard = "*.*") {
    dialog = std::make_unique<TFileDialog>(files, wildCard, "View A File", "~N~ame", options, 100);
    return *dialog;
  }
  // The fixture keeps ownership, so the dialog's directory, file name and list can still be read
  // after the modal run is over.
  uint16_t Run() { return TProgram::deskTop->ExecView(dialog.get()); }

  // Gives the entries in list order as the user sees them: DisplayName puts a backslash after
  // directories, drives and "..".
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (const TFileEntry& entry : dialog->fileList->Entries())
      names.push_back(entry.DisplayName());
    return names;
  }
  // Returns -1 if no entry is shown under that name; the comparison is exact, with upper case and
  // the trailing backslash.
  int IndexOf(std::string_view shown) const {
    const std::vector<std::string> names = Listed();
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == shown) return static_cast<int>(i);
    }
    return -1;
  }
  // Screen position of a dialog point; valid while the dialog runs.
  TPoint Screen(int x, int y) const { return dialog->MakeGlobal(TPoint{x, y}); }
  // A double click on a list entry (two columns of 16 cells, 8 rows, from 3,6).
  void DoubleClickEntry(std::string_view shown) {
    const int index = IndexOf(shown);
    // A failed ASSERT returns from this helper alone: the test is marked as failed, no click is
    // sent, and the caller carries on.
    ASSERT_GE(index, 0) << shown;
    // The list fills its first column from top to bottom, then the second. With nine entries,
    // "C:\\" has index 8, which gives column 1, row 0 and so the dialog point 3+16+2=21, 6. The
    // extra 2 lands the click inside the name. This holds while the list is scrolled to its start.
    const TPoint at = Screen(3 + (index / 8) * 16 + 2, 6 + index % 8);
    terminal->PushDoubleClick(at.x, at.y);
  }
  // Cuts a piece out of a screen row, with the row and column counted from the dialog's corner.
  // The cut by column relies on RawText having one byte for one cell.
  std::string ScreenRow(int dialogRow, int fromX, int width) const {
    const TPoint at = Screen(fromX, dialogRow);
    return terminal->RawText(at.y).substr(static_cast<size_t>(at.x), static_cast<size_t>(width));
  }
  // The record is a Pascal string: byte 0 holds the length and the characters follow, so whatever
  // lies behind them is not looked at.
  std::string RecordText(const std::array<uint8_t, kMaxPath + 1>& record) const {
    return std::string(record.begin() + 1, record.begin() + 1 + record[0]);
  }

  // Declared before the dialog, which is constructed with it: members are destroyed in reverse
  // order, so the file system outlives the dialog.
  platform::FakeFileSystem files;
  std::unique_ptr<TFileDialog> dialog;
};

TEST_F(FileDialogTest, ListsMatchingFilesThenParentDirectoriesAndDrives) {
  Make(fdOpenButton);
  // The dialog's directory ends in a backslash, while the file system reports its current one
  // without.
  EXPECT_EQ(dialog->Directory(), "C:\\QVLMGR\\");
  // SECRET.SYS is hidden and does not appear. The files are in order by name, then come "..", the
  // directories and the drives, each group sorted by itself.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"DEFAULT.A", "NOTES", "QVLMGR.EXE", "README.DOC",
                                                "..\\", "DOCS\\", "TOOLS\\", "A:\\", "C:\\"}));
  EXPECT_EQ(dialog->fileName->text(), "*.*");
}

TEST_F(FileDialogTest, ARootHasNoParentEntry) {
  files.ChangeDirectory("C:\\");
  Make(fdOpenButton);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"AUTOEXEC.BAT", "QVLMGR\\", "A:\\", "C:\\"}));
}

TEST_F(FileDialogTest, EntersADirectoryAndGoesBackUpWithoutChangingTheCurrentOne) {
  Make(fdOpenButton);
  // Filled in by the first callback, as the dialog is back in its first directory by the time Run
  // returns.
  std::vector<std::string> inside;
  std::string insideDirectory;
  terminal->PushText("docs\r");
  // The typed "docs" and Enter are worked off before the terminal is idle, so this callback sees
  // the DOCS directory. The double click it queues leads back up before the second callback
  // presses Esc.
  terminal->WhenIdle([&] {
    insideDirectory = dialog->Directory();
    inside = Listed();
    DoubleClickEntry("..\\");
  });
  terminal->WhenIdle([&] { terminal->PushKey(kbEsc); });
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(insideDirectory, "C:\\QVLMGR\\DOCS\\");
  EXPECT_EQ(inside, (std::vector<std::string>{"GUIDE.TXT", "..\\", "A:\\", "C:\\"}));
  EXPECT_EQ(dialog->Directory(), "C:\\QVLMGR\\");
  // The dialog keeps a directory of its own; looking around in it must not move the program's
  // current directory.
  EXPECT_EQ(files.CurrentDirectory(), "C:\\QVLMGR");
  // Going up by a double click recorded nothing.
  EXPECT_EQ(HistoryStr(100, 0), "docs");
}

TEST_F(FileDialogTest, ADriveEntrySwitchesToThatDrive) {
  Make(fdOpenButton);
  std::vector<std::string> onA;
  terminal->WhenIdle([&] { DoubleClickEntry("A:\\"); });
  terminal->WhenIdle([&] {
    onA = Listed();
    terminal->PushText("c:\r");
  });
  terminal->WhenIdle([&] { terminal->PushKey(kbEsc); });
  EXPECT_EQ(Run(), cmCancel);
  // No ".." here, as the dialog shows the root of drive A.
  EXPECT_EQ(onA, (std::vector<std::string>{"SETUP.TXT", "A:\\", "C:\\"}));
  // "C:" alone is the root of drive C, as the dialog was last on drive A.
  EXPECT_EQ(dialog->Directory(), "C:\\");
}

TEST_F(FileDialogTest, TheFocusedEntryFillsTheNameLineAndTheInformationPane) {
  Make(fdOpenButton);
  std::string name;
  std::string pathRow;
  std::string detailRow;
  // The name line has the focus at the start, so one Tab is needed before the letters reach the
  // list.
  terminal->PushKey(kbTab);  // to the list
  terminal->PushText("RE");  // typing a name's start finds it
  terminal->WhenIdle([&] {
    name = dialog->fileName->text();
    // Rows 16 and 17 from column 1, 47 cells wide, are exactly the area of the information pane.
    // They must be read now, while the dialog is on the screen.
    pathRow = ScreenRow(16, 1, 47);
    detailRow = ScreenRow(17, 1, 47);
    terminal->PushKey(kbEsc);
  });
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_EQ(name, "README.DOC");
  EXPECT_EQ(pathRow.substr(0, 22), " C:\\QVLMGR\\README.DOC ");
  // The columns are fixed: name from 1, size from 14, date from 25, time from 38. 14:05 is shown
  // on the twelve hour clock as 02:05pm.
  EXPECT_EQ(detailRow.substr(0, 46), " README.DOC   1234       Sep 14, 1993 02:05pm ");
}

TEST_F(FileDialogTest, ADirectoryInTheListOffersItselfWithTheWildcard) {
  Make(fdOpenButton, "*.TXT");
  terminal->PushKey(kbTab);
  // The two letters find DOCS\\, which stands behind "..\\" in this list.
  terminal->PushText("DO");
  std::string name;
  terminal->WhenIdle([&] {
    name = dialog->fileName->text();
    terminal->PushKey(kbEnter);
  });
  std::string directory;
  terminal->WhenIdle([&] {
    directory = dialog->Directory();
    terminal->PushKey(kbEsc);
  });
  EXPECT_EQ(Run(), cmCancel);
  // The name line joins the focused directory and the dialog's wildcard, so that Enter leads into
  // DOCS.
  EXPECT_EQ(name, "DOCS\\*.TXT");
  EXPECT_EQ(directory, "C:\\QVLMGR\\DOCS\\");
}

// The name becomes part of the test's name, where googletest takes letters, digits and
// underscores.
struct DetailCase {
  const char* name;
  TFileEntry entry;
  std::string expected;
};

class FileInfoPaneDetailTest : public ::testing::TestWithParam<DetailCase> {};

// DetailText is called without a pane object, so these cases run without a program, a dialog or
// files.
TEST_P(FileInfoPaneDetailTest, ShowsNameSizeDateAndTimeInTheirColumns) {
  EXPECT_EQ(TFileInfoPane::DetailText(GetParam().entry), GetParam().expected);
}

TFileEntry Entry(TFileEntry::Kind kind, std::string name, uint64_t size, DosStamp stamp) {
  TFileEntry entry;
  entry.kind = kind;
  entry.name = std::move(name);
  entry.size = size;
  entry.stamp = stamp;
  return entry;
}

// The cases cover the edges of the layout. Hour 0 is 12am and hour 12 is 12pm. A size of nine
// digits still leaves two blanks before the date, as 14+9=23 and the date starts at 25. An
// all-zero stamp decodes to month 0 and day 0 of 1980, the year from which DOS counts, and month 0
// has no name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileInfoPaneDetailTest,
    ::testing::Values(
        DetailCase{"Midnight",
                   Entry(TFileEntry::Kind::File, "CONFIG.SYS", 0, Stamp(2001, 1, 2, 0, 7)),
                   " CONFIG.SYS   0          Jan 02, 2001 12:07am"},
        DetailCase{"Noon",
                   Entry(TFileEntry::Kind::File, "A", 123456789, Stamp(1980, 12, 31, 12, 0)),
                   " A            123456789  Dec 31, 1980 12:00pm"},
        DetailCase{"Directory",
                   Entry(TFileEntry::Kind::Directory, "DOS", 0, Stamp(1993, 5, 9, 9, 30)),
                   " DOS\\         Directory  May 09, 1993 09:30am"},
        DetailCase{"ParentHasOnlyItsName", Entry(TFileEntry::Kind::Parent, "..", 0, {}), " ..\\"},
        DetailCase{"DamagedStampShowsNoMonth", Entry(TFileEntry::Kind::File, "X", 1, {0, 0}),
                   " X            1          ??? 00, 1980 12:00am"}),
    [](const ::testing::TestParamInfo<DetailCase>& info) { return info.param.name; });

TEST_F(FileDialogTest, ATypedWildcardFiltersTheList) {
  Make(fdOpenButton);
  terminal->PushText("*.doc\r");
  std::vector<std::string> listed;
  bool listFocused = false;
  // The state is taken before Esc, when the typed wildcard has been applied and the dialog waits
  // for input again.
  terminal->WhenIdle([&] {
    listed = Listed();
    listFocused = dialog->Current() == dialog->fileList;
    terminal->PushKey(kbEsc);
  });
  EXPECT_EQ(Run(), cmCancel);
  // The wildcard filters files; directories, drives and ".." stay, so the user can still move on.
  EXPECT_EQ(listed,
            (std::vector<std::string>{"README.DOC", "..\\", "DOCS\\", "TOOLS\\", "A:\\", "C:\\"}));
  // Typed in lower case, handed back in upper case.
  EXPECT_EQ(dialog->WildCard(), "*.DOC");
  // After a typed wildcard the focus goes from the name line to the list, where the user picks
  // next.
  EXPECT_TRUE(listFocused);
}

struct ResultCase {
  const char* name;
  uint16_t options;
  const char* wildCard;
  const char* typed;
  uint16_t command;
  const char* path;
};

// The fixture is already a googletest Test through FileDialogTest, so the parameter comes in by
// WithParamInterface; TestWithParam would bring in a second Test base.
class FileDialogResultTest : public FileDialogTest,
                             public ::testing::WithParamInterface<ResultCase> {};

TEST_P(FileDialogResultTest, HandsBackAFullDosPath) {
  const ResultCase& c = GetParam();
  Make(c.options, c.wildCard);
  // The name line starts with the wildcard and the first typed character replaces it. The "\\r"
  // presses the default button, so the command follows from the options: cmFileOpen for Open, cmOK
  // for OK.
  terminal->PushText(std::string(c.typed) + "\r");
  EXPECT_EQ(Run(), c.command);
  EXPECT_EQ(dialog->GetFileName(), c.path);
  std::array<uint8_t, kMaxPath + 1> record{};
  // An ASSERT, so that GetData is not called with a record of another size than the dialog
  // expects.
  ASSERT_EQ(dialog->DataSize(), record.size());
  dialog->GetData(record);
  EXPECT_EQ(RecordText(record), c.path);
}

// The Open cases name files that exist, the OK cases names that do not. An extension is added if
// the wildcard has a definite one: "letter" with "*.TXT" becomes LETTER.TXT, while "docs\\draft"
// with "*.*" stays without.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileDialogResultTest,
    ::testing::Values(ResultCase{"OpenAnExistingFile", fdOpenButton | fdHelpButton, "*.*",
                                 "readme.doc", cmFileOpen, "C:\\QVLMGR\\README.DOC"},
                      ResultCase{"OpenUpAndAcross", fdOpenButton, "*.*", "..\\autoexec.bat",
                                 cmFileOpen, "C:\\AUTOEXEC.BAT"},
                      ResultCase{"OpenOnAnotherDrive", fdOpenButton, "*.*", "a:\\setup.txt",
                                 cmFileOpen, "A:\\SETUP.TXT"},
                      ResultCase{"OkTakesANewName", fdOKButton, "*.*", "new.txt", cmOK,
                                 "C:\\QVLMGR\\NEW.TXT"},
                      ResultCase{"OkWithASubdirectory", fdOKButton, "*.*", "docs\\draft", cmOK,
                                 "C:\\QVLMGR\\DOCS\\DRAFT"},
                      ResultCase{"TheWildcardsExtensionIsAdded", fdOKButton, "*.TXT", "letter",
                                 cmOK, "C:\\QVLMGR\\LETTER.TXT"}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

TEST_F(FileDialogTest, ADoubleClickOnAFileOpensIt) {
  Make(fdOpenButton);
  // The click is worked out in a callback, as screen positions are valid while the dialog runs.
  terminal->WhenIdle([&] { DoubleClickEntry("NOTES"); });
  EXPECT_EQ(Run(), cmFileOpen);
  EXPECT_EQ(dialog->GetFileName(), "C:\\QVLMGR\\NOTES");
  // Chosen in the list, the name went into the dialog's history.
  EXPECT_EQ(HistoryStr(100, 0), "NOTES");
}

struct RefusalCase {
  const char* name;
  uint16_t options;
  const char* typed;
  const char* message;
};

class FileDialogRefusalTest : public FileDialogTest,
                              public ::testing::WithParamInterface<RefusalCase> {};

// A refusal takes two rounds of input: the first callback sees the message box and closes it, the
// second finds the dialog in front again and leaves by Esc. Without the second one Run would not
// return.
TEST_P(FileDialogRefusalTest, SaysWhyAndStaysOpen) {
  const RefusalCase& c = GetParam();
  Make(c.options);
  terminal->PushText(std::string(c.typed) + "\r");
  std::string screen;
  bool stillOpen = false;
  terminal->WhenIdle([&] {
    screen = terminal->Dump();
    terminal->PushKey(kbEnter);  // closes the message box
  });
  terminal->WhenIdle([&] {
    // The desktop's current view is the dialog itself, so the message box has gone and the dialog
    // was not closed with it.
    stillOpen = TProgram::deskTop->Current() == dialog.get();
    terminal->PushKey(kbEsc);
  });
  EXPECT_EQ(Run(), cmCancel);
  EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
  EXPECT_TRUE(stillOpen);
  // A refused path leaves the dialog where it was, even when a part of it could have been entered.
  EXPECT_EQ(dialog->Directory(), "C:\\QVLMGR\\");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileDialogRefusalTest,
    ::testing::Values(
        RefusalCase{"MissingFileForOpen", fdOpenButton, "missing.txt", "File not found."},
        RefusalCase{"UnmappedDrive", fdOpenButton, "q:\\*.*", "Invalid drive or directory."},
        RefusalCase{"MissingDirectory", fdOKButton, "nowhere\\new.txt",
                    "Invalid drive or directory."},
        RefusalCase{"ForbiddenCharacter", fdOKButton, "a|b.txt", "Invalid file name."},
        RefusalCase{"WildcardInADirectory", fdOKButton, "do*\\x.txt", "Invalid file name."},
        RefusalCase{
            "PathTooLong", fdOKButton,
            "TOOLS\\ABCDEFGHIJ\\ABCDEFGHIJ\\ABCDEFGHIJ\\ABCDEFGHIJ\\ABCDEFGHIJ\\ABCDEFGHIJ\\X.TXT",
            "File name too long."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// '+' is not allowed in a DOS 8.3 name, yet a file that already exists under such a name can be
// opened. Compare the ForbiddenCharacter case, where the name is a new one.
TEST_F(FileDialogTest, AnExistingHostFileIsTakenWhateverItsCharacters) {
  files.PutFile("C:\\QVLMGR\\A+B.TXT", "x");
  Make(fdOpenButton);
  terminal->PushText("a+b.txt\r");
  EXPECT_EQ(Run(), cmFileOpen);
  EXPECT_EQ(dialog->GetFileName(), "C:\\QVLMGR\\A+B.TXT");
}

// The counterpart of MissingFileForOpen: the same text is refused by Open and accepted by OK,
// which is what saving needs.
TEST_F(FileDialogTest, ANewNameIsGoodEnoughForOk) {
  Make(fdOKButton);
  terminal->PushText("missing.txt\r");
  EXPECT_EQ(Run(), cmOK);
  EXPECT_EQ(dialog->GetFileName(), "C:\\QVLMGR\\MISSING.TXT");
}

TEST_F(FileDialogTest, CancelGivesCmCancel) {
  Make(fdOpenButton | fdHelpButton);
  terminal->WhenIdle([&] {
    // With Open and Help asked for, Cancel covers columns 35 to 45 and rows 6 and 7, so this point
    // is inside it.
    const TPoint cancel = Screen(40, 6);
    terminal->PushClick(cancel.x, cancel.y);
  });
  EXPECT_EQ(Run(), cmCancel);
  // The count at the end has to speak for the second dialog alone.
  ClearHistory();
  Make(fdOKButton);
  // 0x1b is Esc, sent right behind the name, so the dialog ends with text still in its name line.
  terminal->PushText("new.txt\x1b");
  EXPECT_EQ(Run(), cmCancel);
  // Esc presses no button, so the name is not recorded either.
  EXPECT_EQ(HistoryCount(100), 0u);
}

TEST_F(FileDialogTest, SaveAsStartsWithTheGivenNameAndHandsBackTheChosenOne) {
  Make(fdOKButton);
  std::array<uint8_t, kMaxPath + 1> record{};
  const std::string current = "C:\\QVLMGR\\DEFAULT.A";
  // The length byte comes first: 19 for this path.
  record[0] = static_cast<uint8_t>(current.size());
  std::copy(current.begin(), current.end(), record.begin() + 1);
  dialog->SetData(record);
  EXPECT_EQ(dialog->fileName->text(), current);
  // Enter alone: the name set from the record is taken as it stands.
  terminal->PushText("\r");
  EXPECT_EQ(Run(), cmOK);
  dialog->GetData(record);
  EXPECT_EQ(RecordText(record), current);
  // The history gets the text of the name line, here the full path.
  EXPECT_EQ(HistoryStr(100, 0), current);
}

TEST_F(FileDialogTest, AWildcardInTheRecordIsAppliedAtOnce) {
  // With fdNoLoadDir the constructor leaves the list empty, so the entries found below must come
  // from SetData.
  Make(fdOKButton | fdNoLoadDir);
  EXPECT_TRUE(Listed().empty());
  const std::string pattern = "C:\\QVLMGR\\DOCS\\*.TXT";
  std::array<uint8_t, kMaxPath + 1> record{};
  record[0] = static_cast<uint8_t>(pattern.size());
  std::copy(pattern.begin(), pattern.end(), record.begin() + 1);
  // SetData splits the text into directory and wildcard and reads the directory itself; the dialog
  // does not have to run.
  dialog->SetData(record);
  EXPECT_EQ(dialog->Directory(), "C:\\QVLMGR\\DOCS\\");
  EXPECT_EQ(dialog->WildCard(), "*.TXT");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"GUIDE.TXT", "..\\", "A:\\", "C:\\"}));
  // Unlike a wildcard typed by the user, one from the record leaves the focus on the name line.
  EXPECT_EQ(dialog->Current(), dialog->fileName);
}

struct ExpectedButton {
  std::string title;
  uint16_t command;
  TRect bounds;
  bool isDefault;
  bool operator==(const ExpectedButton&) const = default;
};

// googletest finds this by argument lookup, so it has to stay in the namespace of ExpectedButton.
// It makes a failed comparison of button lists readable.
void PrintTo(const ExpectedButton& b, std::ostream* out) {
  *out << b.title << " " << b.command << " (" << b.bounds.a.x << "," << b.bounds.a.y << ")-("
       << b.bounds.b.x << "," << b.bounds.b.y << ")" << (b.isDefault ? " default" : "");
}

struct ButtonsCase {
  const char* name;
  uint16_t options;
  std::vector<ExpectedButton> buttons;
};

class FileDialogButtonsTest : public FileDialogTest,
                              public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(FileDialogButtonsTest, HasTheButtonsTheOptionsAskForInTheirPlaces) {
  Make(GetParam().options);
  std::vector<ExpectedButton> found;
  // Walking SubViews backwards gives the buttons from top to bottom, the order in which the cases
  // list them. The cast skips the other views.
  for (auto it = dialog->SubViews().rbegin(); it != dialog->SubViews().rend(); ++it) {
    if (auto* button = dynamic_cast<TButton*>(*it)) {
      found.push_back(
          {button->title, button->command, button->GetBounds(), (button->flags & bfDefault) != 0});
    }
  }
  EXPECT_EQ(found, GetParam().buttons);
}

// The buttons stand three rows apart, at rows 3, 6 and 9, and the first is the default whichever
// it is. Cancel is there without an option, behind the action buttons and before Help.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileDialogButtonsTest,
    ::testing::Values(ButtonsCase{"ViewAFile",
                                  fdOpenButton | fdHelpButton,
                                  {{"~O~pen", cmFileOpen, TRect(35, 3, 46, 5), true},
                                   {"Cancel", cmCancel, TRect(35, 6, 46, 8), false},
                                   {"Help", cmHelp, TRect(35, 9, 46, 11), false}}},
                      ButtonsCase{"SaveAs",
                                  fdOKButton,
                                  {{"O~K~", cmOK, TRect(35, 3, 46, 5), true},
                                   {"Cancel", cmCancel, TRect(35, 6, 46, 8), false}}},
                      ButtonsCase{"ReplaceAndClear",
                                  fdReplaceButton | fdClearButton,
                                  {{"~R~eplace", cmFileReplace, TRect(35, 3, 46, 5), true},
                                   {"~C~lear", cmFileClear, TRect(35, 6, 46, 8), false},
                                   {"Cancel", cmCancel, TRect(35, 9, 46, 11), false}}}),
    [](const ::testing::TestParamInfo<ButtonsCase>& info) { return info.param.name; });

TEST_F(FileDialogTest, IsCentredWithTheNameLineAndItsHistoryOnTop) {
  Make(fdOpenButton);
  EXPECT_EQ(dialog->size, (TPoint{49, 19}));
  EXPECT_NE(dialog->options & ofCentered, 0);
  EXPECT_EQ(dialog->title, "View A File");
  EXPECT_EQ(dialog->fileName->GetBounds(), TRect(3, 3, 31, 4));
  // Eight rows from 3,6: DoubleClickEntry calculates with this position and height and must change
  // together with them.
  EXPECT_EQ(dialog->fileList->GetBounds(), TRect(3, 6, 34, 14));
  EXPECT_EQ(dialog->infoPane->GetBounds(), TRect(1, 16, 48, 18));
  EXPECT_EQ(dialog->Current(), dialog->fileName);
}

}  // namespace
}  // namespace tv
