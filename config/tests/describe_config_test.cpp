// The configuration description dialog: its controls where they belong, the values going
// in and coming back, Cancel changing nothing, the checks of a confirmed dialog, and the
// password kept in its stored form.
#include "config/describe_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/password_hash.h"
#include "config/tests/config_dialog_fixture.h"
#include "core/config_entry.h"
#include "core/config_list.h"
#include "tv/views/commands.h"

namespace qvl {
namespace {

// Top left corner of the dialog. At and CharAt take positions counted from here.
constexpr int kDialogX = 10;
constexpr int kDialogY = 2;

// All fields of an entry, for comparing.
struct Fields {
  std::string description, fileName;
  uint16_t attribute, destination;
  std::string password, cachePath, cacheFlush;
  // Compares member by member. A field added to TConfigEntry must also be added here, in FieldsOf
  // and in PrintTo, or the tests that expect nothing to change will not notice it.
  bool operator==(const Fields&) const = default;
};

// The values are matched to the members of Fields by position. Swapping two strings would still
// compile, so keep the order of the declaration.
Fields FieldsOf(const TConfigEntry& e) {
  return {e.Description(), e.FileName(),  e.Attribute(), e.Destination(),
          e.Password(),    e.CachePath(), e.CacheFlush()};
}

void PrintTo(const Fields& f, std::ostream* out) {
  *out << "{" << f.description << "|" << f.fileName << "|" << f.attribute << "|" << f.destination
       << "|" << f.password << "|" << f.cachePath << "|" << f.cacheFlush << "}";
}

// The edited entry stays outside the list, which holds one other entry for it to clash with. Tests
// queue their input and checks first and then call Describe, which runs the dialog to its end.
class DescribeConfigTest : public testing::ConfigDialogTest {
 protected:
  void SetUp() override {
    ConfigDialogTest::SetUp();
    // Its description and its file name OTHER are what the refusal cases below run into.
    list.Insert(std::make_unique<TConfigEntry>("Other Configuration", "OTHER", 0, 1, "", "", ""));
  }

  uint16_t Describe(std::string_view title = kEditingTitle) {
    return DescribeConfig(services, entry, title, list);
  }
  // A point of the dialog on the screen.
  std::string At(int x, int y, int width) const {
    return ScreenAt(X(kDialogX, x), Y(kDialogY, y), width);
  }
  // Gives the raw character code, needed for the line-drawing characters of the cache box.
  uint8_t CharAt(int x, int y) const { return terminal->Char(X(kDialogX, x), Y(kDialogY, y)); }

  TConfigList list;
  // Attribute 1 is Read-Only and 0 is Archive. Destination is a bit set: 1 for Boot Drive #1, 2
  // for #2, so 3 checks both.
  TConfigEntry entry{"Standard Configuration", "DEFAULT", 1, 3, "SECRET", "C:\\SMARTDRV.EXE", "/C"};
};

TEST_F(DescribeConfigTest, ControlsAtTheirPlaces) {
  WhenIdle(
      [&] {
        EXPECT_NE(terminal->RawText(Y(kDialogY, 0)).find("Editing Highlighted Configuration"),
                  std::string::npos);
        EXPECT_EQ(FrontHelpContext(), hcDescribeConfig);
        EXPECT_EQ(At(3, 2, 12), " Description");
        // The leading blank and the 22 letters make 23, and 17 blanks fill the field to its 40
        // columns, so leftovers behind the text would be seen.
        EXPECT_EQ(At(16, 2, 40), " Standard Configuration" + std::string(17, ' '));
        EXPECT_EQ(At(6, 3, 20), " FileName  DEFAULT  ");
        // The six letters of SECRET show as six stars, never as text.
        EXPECT_EQ(At(29, 3, 27), " Password  ******          ");
        // Attribute 1 puts the bullet, \x07, on the second button.
        EXPECT_EQ(At(8, 5, 38), " Attribute  ( ) Archive  (\x07) Read-Only");
        EXPECT_EQ(At(3, 7, 32), " Destination  [X] Boot Drive #1 ");
        EXPECT_NE(At(16, 7, 40).find(" [X] Boot Drive #2"), std::string::npos);
        // Corner and line (2), caption (24), 29 line characters and the right corner make 56
        // columns, from 2 to 57. The side lines are therefore looked for in columns 2 and 57.
        EXPECT_EQ(At(2, 9, 56),
                  "\xDA\xC4 Disk Cache Information " + std::string(29, '\xC4') + "\xBF");
        for (int y : {10, 11}) {
          EXPECT_EQ(CharAt(2, y), 0xB3) << y;
          EXPECT_EQ(CharAt(57, y), 0xB3) << y;
        }
        EXPECT_EQ(At(2, 12, 56), "\xC0" + std::string(54, '\xC4') + "\xD9");
        EXPECT_EQ(At(4, 10, 51), " Cache Path/FileName  C:\\SMARTDRV.EXE" + std::string(14, ' '));
        EXPECT_EQ(At(4, 11, 24), " Cache Flush Command  /C");
        EXPECT_NE(At(32, 13, 10).find("Ok"), std::string::npos);
        EXPECT_NE(At(45, 13, 10).find("Cancel"), std::string::npos);
        // The focus starts on Description.
        EXPECT_EQ(terminal->CursorY(), Y(kDialogY, 2));
      },
      "\x1b");
  EXPECT_EQ(Describe(), tv::cmCancel);
}

TEST_F(DescribeConfigTest, OkWithoutChangesKeepsEveryField) {
  // Replaces the clear password of the fixture with a hash, so the test also shows that the stored
  // form passes through the dialog unharmed.
  entry.SetPassword(HashPassword("SECRET").value());
  const Fields before = FieldsOf(entry);
  ThenType("\r");
  EXPECT_EQ(Describe(), tv::cmOK);
  EXPECT_EQ(FieldsOf(entry), before);
}

TEST_F(DescribeConfigTest, TypedValuesComeBackIntoTheEntry) {
  WhenIdle(
      [&] {
        // Typing replaces the old value, because an input line selects its whole text when Tab
        // brings the focus to it. Tab goes through Description, FileName, Password, Attribute,
        // Destination, Cache Path and Cache Flush.
        terminal->PushText("New name\tmain\tpw\t");
        terminal->PushKey(tv::kbLeft);  // Archive
        terminal->PushText("\t \t");    // Boot Drive #1 off
        terminal->PushText("c:\\cache\\x.exe\t/F\r");
      },
      "");
  EXPECT_EQ(Describe(), tv::cmOK);
  EXPECT_EQ(entry.Description(), "New name");
  EXPECT_EQ(entry.FileName(), "MAIN");
  EXPECT_EQ(entry.Attribute(), 0);
  // Both drives were set, 3; Space on the first box takes away 1 and leaves 2.
  EXPECT_EQ(entry.Destination(), 2);
  EXPECT_EQ(entry.CachePath(), "C:\\CACHE\\X.EXE");
  EXPECT_EQ(entry.CacheFlush(), "/F");
  EXPECT_TRUE(IsHashedPassword(entry.Password())) << entry.Password();
  // Typed as "pw" but matched as "PW": the dialog upper-cases the password, as it does the file
  // name and the cache path. The description keeps its letter case.
  EXPECT_TRUE(PasswordMatches(entry.Password(), "PW"));
}

TEST_F(DescribeConfigTest, CancelChangesNothingEvenAfterTyping) {
  // Two ways out: Esc, and Tab from the Cache Flush field to the button pressed with Enter.
  for (const std::string cancel : {"\x1b", "\t\r"}) {
    const Fields before = FieldsOf(entry);
    WhenIdle(
        [&] {
          terminal->PushText("New name\tmain\tpw\t");
          terminal->PushKey(tv::kbLeft);
          terminal->PushText("\t \tc:\\x\t/F");
          terminal->PushText(cancel);
        },
        "");
    EXPECT_EQ(Describe(), tv::cmCancel);
    EXPECT_EQ(FieldsOf(entry), before);
  }
}

TEST_F(DescribeConfigTest, DescriptionTakesFortyFiveCharactersAsTyped) {
  const std::string typed =
      "abcdefghij"
      "ABCDEFGHIJ"
      "0123456789"
      "abcdefghij"
      "ABCDE"
      "Z";
  // 46 characters are typed: four tens, ABCDE and a Z. The Z is dropped, the other 45 stay, and
  // their letter case is not changed.
  ThenType(typed + "\r");
  EXPECT_EQ(Describe(), tv::cmOK);
  EXPECT_EQ(entry.Description(), typed.substr(0, 45));
}

TEST_F(DescribeConfigTest, TheEntryItselfInTheListIsNoClash) {
  // The list takes ownership, and the plain pointer is kept to edit the entry in place. It is
  // valid only as long as the list holds the entry.
  auto* self = new TConfigEntry("Mine", "MINE", 0, 1, "", "", "");
  list.Insert(std::unique_ptr<TConfigEntry>(self));
  ThenType("\r");
  // The checks for other entries must skip the edited one; otherwise "Mine" and MINE would clash
  // with themselves.
  EXPECT_EQ(DescribeConfig(services, *self, kEditingTitle, list), tv::cmOK);
  EXPECT_EQ(self->Description(), "Mine");
  EXPECT_EQ(Bells(), 0);
}

TEST_F(DescribeConfigTest, AnUntouchedLongCachePathStaysWhole) {
  // 3 + 60 + 10 = 73 characters, more than the 51 columns that label and field share on the
  // screen. Showing only a part must not shorten the value.
  const std::string longPath = "C:\\" + std::string(60, 'P') + "\\CACHE.EXE";
  entry.SetCachePath(longPath);
  ThenType("\r");
  EXPECT_EQ(Describe(), tv::cmOK);
  EXPECT_EQ(entry.CachePath(), longPath);
}

// One refused input and its repair. The last two members are what the entry must hold after the
// repaired dialog is confirmed.
struct RefusalCase {
  const char* name;
  std::string keys;     // typed into the dialog, ending with Enter
  std::string message;  // a line of the error box
  std::string fix;      // typed into the control the dialog then focuses
  std::string description;
  std::string fileName;
};

class DescribeRefusalTest : public DescribeConfigTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DescribeRefusalTest, TellsWhatIsWrongAndRunsAgainWithWhatWasTyped) {
  const RefusalCase& c = GetParam();
  const Fields before = FieldsOf(entry);
  // Three steps are queued: the faulty input, a look at the error box that Enter closes, and the
  // repair typed into the dialog when it runs again.
  ThenType(c.keys);
  WhenIdle(
      [&] {
        EXPECT_EQ(Bells(), 1);
        EXPECT_TRUE(ScreenShows(c.message)) << ScreenText();
        // Checked while the error box is up: nothing may be written to the entry before all checks
        // have passed.
        EXPECT_EQ(FieldsOf(entry), before);
      },
      "\r");
  WhenIdle([&] { EXPECT_EQ(FieldsOf(entry), before) << "changed only by a valid OK"; },
           c.fix + "\r");
  EXPECT_EQ(Describe(), tv::cmOK);
  EXPECT_EQ(entry.Description(), c.description);
  EXPECT_EQ(entry.FileName(), c.fileName);
  // Still the one bell of the refusal, so the repaired input was accepted at the first try.
  EXPECT_EQ(Bells(), 1);
}

// In DeviceName, "com1" is upper-cased and refused. The focus returns to FileName, so "mine" lands
// there and gives MINE, while Renamed is kept from the first try. In the description cases the
// focus returns to Description instead. The \b in two cases empties a field whose text is
// selected.
INSTANTIATE_TEST_SUITE_P(
    Checks, DescribeRefusalTest,
    ::testing::Values(RefusalCase{"EmptyDescription", "\b\tmine\r", "The Description Is Empty.",
                                  "Mine", "Mine", "MINE"},
                      RefusalCase{"BlankDescription", "   \r", "The Description Is Empty.", "Mine",
                                  "Mine", "DEFAULT"},
                      RefusalCase{"DescriptionOfAnotherEntry", "Other Configuration\tmine\r",
                                  "Has This Description.", "Mine", "Mine", "MINE"},
                      RefusalCase{"EmptyFileName", "Renamed\t\b\r", "The FileName Is Empty.",
                                  "mine", "Renamed", "MINE"},
                      RefusalCase{"DeviceName", "Renamed\tcom1\r", "COM1 Is The Name Of A DOS",
                                  "mine", "Renamed", "MINE"},
                      RefusalCase{"DeviceNameNul", "Renamed\tnul\r", "NUL Is The Name Of A DOS",
                                  "mine", "Renamed", "MINE"},
                      RefusalCase{"Dot", "Renamed\ta.b\r", "A FileName Has 1 To 8 Letters,", "mine",
                                  "Renamed", "MINE"},
                      RefusalCase{"Blank", "Renamed\ta b\r", "With No Drive, Path, Dot Or Blank.",
                                  "mine", "Renamed", "MINE"},
                      RefusalCase{"Backslash", "Renamed\ta\\b\r", "A FileName Has 1 To 8 Letters,",
                                  "mine", "Renamed", "MINE"},
                      RefusalCase{"Drive", "Renamed\tc:x\r", "A FileName Has 1 To 8 Letters,",
                                  "mine", "Renamed", "MINE"},
                      RefusalCase{"FileNameOfAnotherEntry", "Renamed\tother\r",
                                  "Uses The FileName OTHER.", "mine", "Renamed", "MINE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DescribeConfigTest, FileNamesClashWhateverTheirLetterCase) {
  // Stored in small letters, while the dialog upper-cases what is typed. The two names meet only
  // if the comparison ignores letter case.
  list.Insert(std::make_unique<TConfigEntry>("By Hand", "byhand", 0, 1, "", "", ""));
  ThenType("\tbyhand\r");
  // Enter closes the error box and Esc leaves the dialog that comes back, so the entry keeps
  // DEFAULT.
  WhenIdle([&] { EXPECT_TRUE(ScreenShows("Uses The FileName BYHAND.")); }, "\r\x1b");
  EXPECT_EQ(Describe(), tv::cmCancel);
  EXPECT_EQ(entry.FileName(), "DEFAULT");
}

TEST_F(DescribeConfigTest, PasswordsAreStoredHashedAndKeptWhenUntouched) {
  struct PasswordCase {
    const char* name;
    std::string stored;
    std::string keys;   // from the Description line
    std::string typed;  // what now opens the entry; empty: no password
    bool keepsStored;
  };
  const std::string hashed = HashPassword("SECRET").value();
  // Two Tabs lead from Description to Password. An untouched clear password stays clear: Ok alone
  // does not hash it. Emptying the field removes the password instead of storing the hash of an
  // empty one.
  const PasswordCase cases[] = {
      {"UntouchedHash", hashed, "\r", "SECRET", true},
      {"UntouchedClearText", "SECRET", "\r", "SECRET", true},
      {"NewOverHash", hashed, "\t\tnew\r", "NEW", false},
      {"NewOverClearText", "SECRET", "\t\tsecret2\r", "SECRET2", false},
      {"NewOnNone", "", "\t\tfirst\r", "FIRST", false},
      {"Cleared", hashed, "\t\t\b\r", "", false},
  };
  for (const PasswordCase& c : cases) {
    // Set anew for each case, because the case before may have changed or removed it.
    entry.SetPassword(c.stored);
    ThenType(c.keys);
    EXPECT_EQ(Describe(), tv::cmOK) << c.name;
    if (c.keepsStored) {
      // Compared as stored, character for character, so a clear password turned into its hash
      // would fail here.
      EXPECT_EQ(entry.Password(), c.stored) << c.name;
    } else if (c.typed.empty()) {
      EXPECT_EQ(entry.Password(), "") << c.name;
    } else {
      EXPECT_TRUE(IsHashedPassword(entry.Password())) << c.name;
      EXPECT_TRUE(PasswordMatches(entry.Password(), c.typed)) << c.name;
    }
  }
}

TEST_F(DescribeConfigTest, WhatIsLeftOfAnEditedHashIsRefused) {
  const std::string hashed = HashPassword("SECRET").value();
  entry.SetPassword(hashed);
  WhenIdle(
      [&] {
        terminal->PushText("\t\t");
        // End drops the selection, so Backspace takes only the last character and X replaces it.
        // The field then holds neither the old hash nor a password typed as a whole.
        terminal->PushKey(tv::kbEnd);
        terminal->PushText("\bX\r");
      },
      "");
  WhenIdle([&] { EXPECT_TRUE(ScreenShows("Type The Whole New Password,")); }, "\r");
  // Goes straight into Password, which has the focus again after the refusal, and replaces the
  // damaged hash.
  ThenType("again\r");
  EXPECT_EQ(Describe(), tv::cmOK);
  EXPECT_TRUE(PasswordMatches(entry.Password(), "AGAIN"));
}

// A typed password whose hash cannot be made is never stored, in clear or otherwise: the
// user is told, the dialog stays with what was typed, and the entry keeps its password.
TEST_F(DescribeConfigTest, APasswordThatCannotBeHashedIsNotStored) {
  // Has to be made before the failing limits are set, since HashPassword would give no value under
  // them.
  const std::string hashed = HashPassword("SECRET").value();
  // Runs once over an old password and once with none, as neither may be replaced by the text that
  // was typed.
  for (const std::string& old : {hashed, std::string()}) {
    entry.SetPassword(old);
    const Fields before = FieldsOf(entry);
    SetPasswordHashLimitsForTests(testing::kFailingPasswordHashLimits);
    ThenType("\t\tsecret1\r");
    std::string message;
    WhenIdle([&] { message = ScreenText(); }, "\r");
    std::string again;
    // Taken after the message box is closed, to see that the dialog is open again. Esc then ends
    // it.
    WhenIdle([&] { again = ScreenText(); }, "\x1b");
    EXPECT_EQ(Describe(), tv::cmCancel);
    EXPECT_NE(message.find("Not Enough Memory To Protect The Password."), std::string::npos)
        << message;
    EXPECT_NE(again.find("Editing Highlighted Configuration"), std::string::npos) << again;
    EXPECT_EQ(FieldsOf(entry), before);
    EXPECT_GE(Bells(), 1);

    // Once the memory is there again, the same Ok stores the hash.
    ThenType("\t\tsecret1\r");
    // Runs while the error box is still up, so the first Ok has failed and the next one can
    // succeed. It also restores the limits for the next pass and for later tests.
    WhenIdle([] { SetPasswordHashLimitsForTests(testing::kFastPasswordHashLimits); }, "\r");
    // Only Enter is sent: the password must still be in the field from before the error.
    ThenType("\r");
    EXPECT_EQ(Describe(), tv::cmOK);
    EXPECT_TRUE(IsHashedPassword(entry.Password())) << entry.Password();
    EXPECT_TRUE(PasswordMatches(entry.Password(), "SECRET1"));
  }
}

TEST_F(DescribeConfigTest, RefusedDialogChangesNothing) {
  const Fields before = FieldsOf(entry);
  // No keys are queued, because with low memory the dialog never runs. The caller gets cmCancel,
  // just as if the user had left it.
  app->lowMemory = true;
  EXPECT_EQ(Describe(), tv::cmCancel);
  EXPECT_EQ(app->outOfMemoryCalls, 1);
  EXPECT_EQ(FieldsOf(entry), before);
}

}  // namespace
}  // namespace qvl
