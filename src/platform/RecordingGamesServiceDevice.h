/*
 * Fakes a games service in memory: the game's calls raise counters or append to public lists, and
 * the Answer methods store what the Poll methods then hand back. Scores and achievements draw
 * their report ids from one counter, so an answer is matched to its report by id alone. Being
 * signed in means only that the player id is not empty, and it is kept apart from the sign-in
 * answer.
 */
#pragma once
// The games-service device of tests: keeps the sign-ins, scores, achievements and screens
// asked for; a sign-in and each report stay Pending until the test answers them.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/GamesServiceDevice.h"

namespace thunk::platform {

class RecordingGamesServiceDevice final : public GamesServiceDevice {
 public:
  void SignIn(bool interactive) override {
    ++signIns;
    if (interactive) ++interactiveSignIns;
    // Drops the former answer but leaves player_, so a player signed in before stays so while this
    // request is Pending.
    signIn_ = {};
  }
  TextAnswer PollSignIn() override { return signIns == 0 ? TextAnswer{Progress::Failed, "not asked"} : signIn_; }
  bool SignedIn() const override { return !player_.empty(); }
  std::string PlayerId() const override { return player_; }
  int ReportScore(const std::string& leaderboard, int64_t score) override {
    scores.emplace_back(leaderboard, score);
    // Ids start at 1 and run on over both kinds: a score, then an achievement, get 1 and 2.
    return ++lastReport_;
  }
  int ReportAchievement(const std::string& achievement, double percent) override {
    reported.emplace_back(achievement, percent);
    return ++lastReport_;
  }
  Progress PollReport(int report) override {
    const auto it = reports_.find(report);
    return it == reports_.end() ? Progress::Pending : it->second;
  }
  void LoadAchievements() override { ++achievementLoads; }
  Progress PollAchievements(std::vector<GameAchievement>& out) override {
    if (achievementLoads == 0) return Progress::Failed;
    if (!achievementsAnswered_) return Progress::Pending;
    // Written on Done only; on Failed and Pending the caller's list keeps what it held.
    out = achievements_;
    return Progress::Done;
  }
  void ShowLeaderboard(const std::string& leaderboard) override { shownLeaderboards.push_back(leaderboard); }
  void ShowAchievements() override { ++achievementScreens; }

  // A Done answer signs the player in with its id.
  void AnswerSignIn(const TextAnswer& answer) {
    signIn_ = answer;
    // A Failed answer does not sign out: player_ keeps its value.
    if (answer.progress == Progress::Done) player_ = answer.value;
  }
  void SetSignedIn(const std::string& player) { player_ = player; }
  void AnswerReport(int report, Progress progress) { reports_[report] = progress; }
  void AnswerAchievements(std::vector<GameAchievement> records) {
    achievements_ = std::move(records);
    // The flag tells an empty list of records from no answer yet.
    achievementsAnswered_ = true;
  }

  int signIns = 0;
  int interactiveSignIns = 0;
  std::vector<std::pair<std::string, int64_t>> scores;
  std::vector<std::pair<std::string, double>> reported;
  std::vector<std::string> shownLeaderboards;
  int achievementLoads = 0;
  int achievementScreens = 0;

 private:
  TextAnswer signIn_;
  std::string player_;
  int lastReport_ = 0;
  std::map<int, Progress> reports_;
  std::vector<GameAchievement> achievements_;
  bool achievementsAnswered_ = false;
};

}  // namespace thunk::platform
