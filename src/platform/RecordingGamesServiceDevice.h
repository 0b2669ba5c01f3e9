#pragma once
// The games-service device of tests: keeps the scores, unlocks and screens asked for; a
// sign-in stays Pending until the test answers it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/GamesServiceDevice.h"

namespace thunk::platform {

class RecordingGamesServiceDevice final : public GamesServiceDevice {
 public:
  void SignIn() override {
    ++signIns;
    signIn_ = {};
  }
  TextAnswer PollSignIn() override { return signIns == 0 ? TextAnswer{Progress::Failed, "not asked"} : signIn_; }
  void ReportScore(const std::string& leaderboard, int64_t score) override { scores.emplace_back(leaderboard, score); }
  void ShowLeaderboard(const std::string& leaderboard) override { shownLeaderboards.push_back(leaderboard); }
  void UnlockAchievement(const std::string& achievement) override { unlocked.push_back(achievement); }
  void ShowAchievements() override { ++achievementScreens; }

  void AnswerSignIn(const TextAnswer& answer) { signIn_ = answer; }

  int signIns = 0;
  std::vector<std::pair<std::string, int64_t>> scores;
  std::vector<std::string> shownLeaderboards;
  std::vector<std::string> unlocked;
  int achievementScreens = 0;

 private:
  TextAnswer signIn_;
};

}  // namespace thunk::platform
