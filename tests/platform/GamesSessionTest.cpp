/*
 * Stores a games-service session in the preferences, reads it back and builds the bearer header
 * from its token, then checks that stored text which is not a complete session is removed by the
 * load itself.
 */
#include "platform/GamesSession.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/base/Statics.h"
#include "engine/storage/Preferences.h"

namespace {

using thunk::platform::GamesSession;

class GamesSessionTest : public ::testing::Test {
 protected:
  // Reset on both sides of a test, so a session stored by one cannot be loaded by the next.
  GamesSessionTest() { engine::Statics::ResetAll(); }
  ~GamesSessionTest() override { engine::Statics::ResetAll(); }
};

TEST_F(GamesSessionTest, KeepsTheSessionAndHandsOutItsBearerHeader) {
  EXPECT_FALSE(GamesSession::Load());
  EXPECT_FALSE(GamesSession::AuthorizationHeader());
  GamesSession{.player = "0123456789abcdef0123456789ab1a2b", .name = "Alice", .token = "ff00", .expires = 1900000000}
      .Store();
  const auto loaded = GamesSession::Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->player, "0123456789abcdef0123456789ab1a2b");
  EXPECT_EQ(loaded->name, "Alice");
  EXPECT_EQ(loaded->expires, 1900000000);
  EXPECT_EQ(GamesSession::AuthorizationHeader(), (std::pair<std::string, std::string>{"Authorization", "Bearer ff00"}));
  GamesSession::Clear();
  EXPECT_FALSE(GamesSession::Load());
  // Only the last four characters stay readable; an id as short as "abc" is masked whole, since
  // its tail would give all of it away.
  EXPECT_EQ(thunk::platform::MaskedId("0123456789abcdef0123456789ab1a2b"), "****1a2b");
  EXPECT_EQ(thunk::platform::MaskedId("abc"), "****");
}

TEST_F(GamesSessionTest, AStoredSessionThatDoesNotReadIsDroppedWithAWarning) {
  engine::LogCapture log;
  // Four ways to fail: no JSON at all, a number as the token, an empty player, and an array in
  // place of the object.
  for (const char* text : {"not json", R"({"player":"p","name":"n","token":7,"expires":1})",
                           R"({"player":"","name":"n","token":"t","expires":1})", "[]"}) {
    engine::Preferences::Main().SetString(GamesSession::kKey, text);
    EXPECT_FALSE(GamesSession::Load()) << text;
    EXPECT_FALSE(engine::Preferences::Main().HasKey(GamesSession::kKey)) << text;
  }
  EXPECT_TRUE(log.Contains("The stored games-service session does not read; it is dropped"));
}

}  // namespace
