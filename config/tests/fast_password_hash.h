// A fixture for tests that hash passwords: the cheapest limits libsodium allows while the
// test runs, the program's defaults again afterwards.
#pragma once

#include <gtest/gtest.h>

#include "config/password_hash.h"

namespace qvl::testing {

inline constexpr PasswordHashLimits kFastPasswordHashLimits{1, 8192};

class FastPasswordHashTest : public ::testing::Test {
 protected:
  void SetUp() override { SetPasswordHashLimitsForTests(kFastPasswordHashLimits); }
  void TearDown() override { SetPasswordHashLimitsForTests(DefaultPasswordHashLimits()); }
};

}  // namespace qvl::testing
