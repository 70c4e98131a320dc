// The stored form of passwords: its shape, salting, matching, the clear-text passwords of
// older lists, and the hashing of a whole list before it is saved.
#include "config/password_hash.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "config/filtered_input_line.h"
#include "config/tests/fast_password_hash.h"
#include "core/config_entry.h"
#include "core/config_list.h"

namespace qvl {
namespace {

using PasswordHashTest = testing::FastPasswordHashTest;

// HashPassword makes the stored form, IsHashedPassword recognises it by shape alone, and
// PasswordMatches and CheckPassword compare typed text with a stored value that is either hashed
// or clear. All hashing depends on shared limits, which the fixture makes cheap before each of its
// tests and puts back afterwards. A stored form matches only under the limits it was made with, so
// the order of making a hash and changing the limits matters throughout.
TEST_F(PasswordHashTest, StoredFormFitsTheFieldAndCannotBeTyped) {
  const std::string stored = HashPassword("SECRET").value();
  EXPECT_EQ(stored.size(), TConfigEntry::kPasswordCapacity);
  EXPECT_EQ(stored[0], kHashedPasswordMarker);
  EXPECT_TRUE(IsHashedPassword(stored));
  bool typeable = true;
  // One character outside the name set is enough, since an input line with that set would refuse
  // or capitalise it.
  for (const char c : stored) typeable = typeable && InCharSet(NameSet(), static_cast<uint8_t>(c));
  EXPECT_FALSE(typeable) << stored;
  // The marker is skipped. The rest uses 26 letters and 6 digits, 32 symbols in all, so each
  // character can carry five bits.
  for (const char c : stored.substr(1)) {
    EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '2' && c <= '7')) << stored;
  }
}

TEST_F(PasswordHashTest, TheSamePasswordTwiceGivesTwoFormsThatBothMatch) {
  const std::string first = HashPassword("SECRET").value();
  const std::string second = HashPassword("SECRET").value();
  // The salt differs each time, so two stored forms cannot be compared with each other to see
  // whether their passwords are equal.
  EXPECT_NE(first, second);
  EXPECT_TRUE(PasswordMatches(first, "SECRET"));
  EXPECT_TRUE(PasswordMatches(second, "SECRET"));
}

TEST_F(PasswordHashTest, OtherTextsDoNotMatch) {
  const std::string stored = HashPassword("SECRET").value();
  // Case counts here: "secret" fails because capitals are made by the input line, not by the
  // check. The stored form itself is no password either.
  for (const std::string typed : {"", "SECRE", "SECRETS", "secret", "TERCES", stored.c_str()}) {
    EXPECT_FALSE(PasswordMatches(stored, typed)) << typed;
  }
}

TEST_F(PasswordHashTest, LongestPasswordsAreHashedWhole) {
  const std::string stored = HashPassword("ABCDEFGHIJKLMNOPQRST").value();
  EXPECT_TRUE(PasswordMatches(stored, "ABCDEFGHIJKLMNOPQRST"));
  // Only the last of the 20 characters differs, so a hash that cut its input short would wrongly
  // match.
  EXPECT_FALSE(PasswordMatches(stored, "ABCDEFGHIJKLMNOPQRSX"));
}

TEST_F(PasswordHashTest, ClearTextIsComparedExactly) {
  EXPECT_TRUE(PasswordMatches("SECRET", "SECRET"));
  EXPECT_FALSE(PasswordMatches("SECRET", "secret"));
  EXPECT_FALSE(PasswordMatches("SECRET", "SECRET "));
  EXPECT_TRUE(PasswordMatches("", ""));
  EXPECT_FALSE(PasswordMatches("", "X"));
}

TEST_F(PasswordHashTest, OnlyTheWholeShapeCountsAsHashed) {
  const std::string stored = HashPassword("X").value();
  // Each text breaks one rule: no marker, nothing at all, too short, too long, another first
  // character, and a digit or a capital outside the alphabet.
  const std::string cases[] = {"SECRET",
                               "",
                               stored.substr(0, 19),
                               stored + "a",
                               "H" + stored.substr(1),
                               stored.substr(0, 10) + "0" + stored.substr(11),
                               stored.substr(0, 10) + "A" + stored.substr(11)};
  for (const std::string& text : cases) EXPECT_FALSE(IsHashedPassword(text)) << text;
  EXPECT_TRUE(IsHashedPassword(stored));
}

TEST_F(PasswordHashTest, EmptyStaysEmpty) {
  // An empty password means that none is set; a hash of it would make the entry ask for one.
  EXPECT_EQ(HashPassword("").value(), "");
}

TEST_F(PasswordHashTest, ClearPasswordsOfAListAreHashedOthersKept) {
  TConfigList list;
  const std::string hashed = HashPassword("OLD").value();
  list.Insert(std::make_unique<TConfigEntry>("One", "ONE", 0, 1, "SECRET", "", ""));
  list.Insert(std::make_unique<TConfigEntry>("Two", "TWO", 0, 1, "", "", ""));
  list.Insert(std::make_unique<TConfigEntry>("Three", "THREE", 0, 1, hashed, "", ""));
  // The third entry must stay as it is: hashing it again would turn its stored form into the
  // password, and OLD would no longer match.
  HashClearPasswords(list);
  EXPECT_TRUE(IsHashedPassword(list.EntryAt(0)->Password()));
  EXPECT_TRUE(PasswordMatches(list.EntryAt(0)->Password(), "SECRET"));
  EXPECT_EQ(list.EntryAt(1)->Password(), "");
  EXPECT_EQ(list.EntryAt(2)->Password(), hashed);
}

// Without memory for a hash nothing is hashed and nothing is stored in clear instead; a
// check that needs a hash says it could not be made rather than "wrong".
TEST_F(PasswordHashTest, WhenAHashCannotBeMade) {
  // This has to be made before the failing limits are set, as no hash can be made under them.
  const std::string hashed = HashPassword("SECRET").value();
  TConfigList list;
  list.Insert(std::make_unique<TConfigEntry>("One", "ONE", 0, 1, "OLDER", "", ""));
  SetPasswordHashLimitsForTests(testing::kFailingPasswordHashLimits);
  EXPECT_EQ(HashPassword("SECRET1"), std::nullopt);
  EXPECT_EQ(HashPassword(""), "");
  EXPECT_EQ(CheckPassword(hashed, "SECRET"), PasswordCheck::CannotHash);
  // PasswordMatches has only two answers, so it reports "cannot hash" as false; callers that must
  // tell the two apart need CheckPassword.
  EXPECT_FALSE(PasswordMatches(hashed, "SECRET"));
  // Clear text is compared without a hash, so it gets a real answer even now.
  EXPECT_EQ(CheckPassword("OLDER", "OLDER"), PasswordCheck::Matches);
  EXPECT_EQ(CheckPassword("OLDER", "OTHER"), PasswordCheck::DoesNotMatch);
  HashClearPasswords(list);
  EXPECT_EQ(list.EntryAt(0)->Password(), "OLDER") << "kept as it was stored, not lost";
  SetPasswordHashLimitsForTests(testing::kFastPasswordHashLimits);
  EXPECT_EQ(CheckPassword(hashed, "SECRET"), PasswordCheck::Matches);
  EXPECT_EQ(CheckPassword(hashed, "SECRET1"), PasswordCheck::DoesNotMatch);
}

TEST(PasswordHashLimitsTest, DefaultsAreTheInteractiveLimitsAndAreUsed) {
  const PasswordHashLimits defaults = DefaultPasswordHashLimits();
  EXPECT_EQ(defaults.opsLimit, 2u);
  // This is 64 MiB, or 67,108,864 bytes.
  EXPECT_EQ(defaults.memLimit, 64u * 1024 * 1024);

  // A form made under the defaults matches under them only.
  const std::string stored = HashPassword("SECRET").value();
  EXPECT_TRUE(PasswordMatches(stored, "SECRET"));
  SetPasswordHashLimitsForTests(testing::kFastPasswordHashLimits);
  EXPECT_FALSE(PasswordMatches(stored, "SECRET"));
  // This test has no fixture to restore the limits, so it must do so itself or later tests would
  // run with the cheap ones.
  SetPasswordHashLimitsForTests(defaults);
}

}  // namespace
}  // namespace qvl
