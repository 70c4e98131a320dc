// The password question: no dialog without a password, the right one at once, wrong then
// right with the bell and "Password Incorrect.", cancelling, capitals, clear-text passwords
// of older lists.
#include "config/password.h"

#include <gtest/gtest.h>

#include <string>

#include "config/tests/config_dialog_fixture.h"
#include "core/config_entry.h"

namespace qvl {
namespace {

// Each test queues what the user will do, then calls AskPassword, which runs the dialog through
// those steps and returns true only if the entry may be opened. A wrong password brings up a
// message that needs an Enter of its own, after which the dialog is back with the text still in
// it. A script for a failed try therefore holds two Enters before the next attempt or the key that
// gives up.
constexpr int kDialogX = 20;
constexpr int kDialogY = 7;

class AskPasswordTest : public testing::ConfigDialogTest {
 protected:
  // The password is stored as given, so a test that wants a hashed one must hash it first.
  static TConfigEntry EntryWith(const std::string& password) {
    return TConfigEntry("Work", "WORK", 0, 1, password, "", "");
  }
  // The password line's visible text.
  std::string LineShown() const { return ScreenAt(X(kDialogX, 22), Y(kDialogY, 2), 12); }
};

TEST_F(AskPasswordTest, NoPasswordNoDialog) {
  EXPECT_TRUE(AskPassword(services, EntryWith("")));
  // Nothing was queued and nothing was drawn, so the answer came without a dialog.
  EXPECT_EQ(terminal->PendingActions(), 0u);
  EXPECT_EQ(fake.console.output(), "");
}

TEST_F(AskPasswordTest, RightPasswordAtOnceTypedInLowerCase) {
  const TConfigEntry entry = EntryWith(HashPassword("SECRET").value());
  WhenIdle(
      [&] {
        EXPECT_TRUE(ScreenShows("Password Entry"));
        EXPECT_EQ(ScreenAt(X(kDialogX, 5), Y(kDialogY, 2), 17), " Enter Password: ");
        EXPECT_EQ(FrontHelpContext(), hcPasswordEntry);
      },
      "secret");
  // This is a step of its own so that the typed letters are on the screen when it looks: a margin
  // blank and six stars.
  WhenIdle([&] { EXPECT_EQ(LineShown(), " ******     "); }, "\r");
  EXPECT_TRUE(AskPassword(services, entry));
  EXPECT_EQ(Bells(), 0);
}

TEST_F(AskPasswordTest, WrongThenRightKeepsAskingWithTheTypedTextKept) {
  const TConfigEntry entry = EntryWith(HashPassword("SECRET").value());
  ThenType("wrong\r");
  WhenIdle(
      [&] {
        EXPECT_EQ(Bells(), 1);
        EXPECT_TRUE(ScreenShows("Password Incorrect."));
      },
      "\r");
  // The old text is shown as five stars, but typing replaces it: WRONGSECRET would not match.
  WhenIdle(
      [&] {
        EXPECT_FALSE(ScreenShows("Password Incorrect."));
        EXPECT_EQ(LineShown(), " *****      ") << "the wrong text is still there";
      },
      "secret\r");
  EXPECT_TRUE(AskPassword(services, entry));
  EXPECT_EQ(Bells(), 1);
  EXPECT_EQ(terminal->PendingActions(), 0u);
}

TEST_F(AskPasswordTest, CancelAndEscGiveUpAfterAnyNumberOfTries) {
  const TConfigEntry entry = EntryWith(HashPassword("SECRET").value());
  // Esc closes the dialog directly; the two Tabs move from the line to Cancel, which Enter then
  // presses.
  for (const std::string giveUp : {"\x1b", "\t\t\r"}) {
    ThenType("wrong\r");
    ThenType("\r");
    ThenType(giveUp);
    EXPECT_FALSE(AskPassword(services, entry));
  }
  // One bell for the wrong try in each round, and none for giving up.
  EXPECT_EQ(Bells(), 2);
}

TEST_F(AskPasswordTest, ClearTextPasswordsOfOlderListsStillOpen) {
  ThenType("old\r");
  EXPECT_TRUE(AskPassword(services, EntryWith("OLD")));
}

TEST_F(AskPasswordTest, LeadingBlanksTheLineWouldDropDoNotMatter) {
  const std::string hashed = HashPassword("AB").value();
  // Typed "  ab" becomes "  AB", which differs from AB, yet both the clear and the hashed AB
  // accept it.
  for (const std::string& stored : {std::string("AB"), hashed}) {
    ThenType("  ab\r");
    EXPECT_TRUE(AskPassword(services, EntryWith(stored))) << stored;
  }
  ThenType("  ab\r");
  EXPECT_TRUE(AskPassword(services, EntryWith("  AB"))) << "stored with its blanks";
  // It does not work the other way round: blanks that are part of the stored password must be
  // typed.
  ThenType("ab\r");
  // Enter closes the message and Esc then gives up the dialog.
  WhenIdle([&] { EXPECT_TRUE(ScreenShows("Password Incorrect.")); }, "\r\x1b");
  EXPECT_FALSE(AskPassword(services, EntryWith("  AB"))) << "blanks that belong to it";
}

TEST_F(AskPasswordTest, TheStoredFormItselfCannotBeTyped) {
  const std::string stored = HashPassword("SECRET").value();
  // The line capitalises the letters of the stored form, so what is checked is no longer that
  // text.
  ThenType(stored + "\r");
  WhenIdle([&] { EXPECT_TRUE(ScreenShows("Password Incorrect.")); }, "\r\x1b");
  EXPECT_FALSE(AskPassword(services, EntryWith(stored)));
}

// The right password is not called wrong when its hash cannot be made; the question stays,
// so it opens once there is memory again.
TEST_F(AskPasswordTest, APasswordThatCannotBeCheckedIsNotCalledWrong) {
  const TConfigEntry entry = EntryWith(HashPassword("SECRET").value());
  SetPasswordHashLimitsForTests(testing::kFailingPasswordHashLimits);
  ThenType("secret\r");
  std::string message;
  WhenIdle(
      [&] {
        message = ScreenText();
        // The limits are restored while the message is still up, so the second try with the same
        // text can be hashed and succeeds.
        SetPasswordHashLimitsForTests(testing::kFastPasswordHashLimits);
      },
      "\r");
  ThenType("\r");  // the same text again
  EXPECT_TRUE(AskPassword(services, entry));
  EXPECT_NE(message.find("Not Enough Memory To Check The Password."), std::string::npos) << message;
  EXPECT_EQ(message.find("Password Incorrect."), std::string::npos) << message;
  // The message about memory rings the bell as well.
  EXPECT_EQ(Bells(), 1);
}

TEST_F(AskPasswordTest, RefusedDialogGivesUp) {
  // No keys are queued: the call must return by itself when the dialog is refused, and it counts
  // as not opened.
  app->lowMemory = true;
  EXPECT_FALSE(AskPassword(services, EntryWith("OLD")));
  EXPECT_EQ(app->outOfMemoryCalls, 1);
}

}  // namespace
}  // namespace qvl
