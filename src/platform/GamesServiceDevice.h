#pragma once
// The platform games service: sign-in, leaderboards and achievements. The null device has
// no service: sign-in fails and scores go nowhere.
#include <cstdint>
#include <string>

#include "platform/Answer.h"

namespace thunk::platform {

class GamesServiceDevice {
 public:
  virtual ~GamesServiceDevice() = default;
  virtual void SignIn() = 0;
  // Done carries the player's id.
  virtual TextAnswer PollSignIn() = 0;
  virtual void ReportScore(const std::string& leaderboard, int64_t score) = 0;
  virtual void ShowLeaderboard(const std::string& leaderboard) = 0;
  virtual void UnlockAchievement(const std::string& achievement) = 0;
  virtual void ShowAchievements() = 0;
};

class NullGamesServiceDevice final : public GamesServiceDevice {
 public:
  void SignIn() override {}
  TextAnswer PollSignIn() override { return {Progress::Failed, "no games service"}; }
  void ReportScore(const std::string&, int64_t) override {}
  void ShowLeaderboard(const std::string&) override {}
  void UnlockAchievement(const std::string&) override {}
  void ShowAchievements() override {}
};

}  // namespace thunk::platform
