#pragma once
// The games service of the hosts: player accounts on our server (its /games endpoints).
// The silent sign-in checks the session stored by an earlier run (GamesSession); none, or
// one the server refuses, is a failure. The interactive one opens the sign-in window
// (name, password, a create-account switch; closing it is a failure). Scores and
// achievements go with the session's bearer token; the boards open in their own window.
#include <map>
#include <optional>
#include <string>

#include "platform/GamesServiceDevice.h"
#include "platform/GamesSession.h"
#include "platform/HttpDevice.h"

namespace thunk::platform {

class Platform;

class ServerGamesServiceDevice final : public GamesServiceDevice {
 public:
  explicit ServerGamesServiceDevice(Platform& platform) : platform_(platform) {}
  ~ServerGamesServiceDevice() override;

  void SignIn(bool interactive) override;
  TextAnswer PollSignIn() override { return signIn_; }
  bool SignedIn() const override { return session_.has_value(); }
  std::string PlayerId() const override { return session_ ? session_->player : std::string(); }
  int ReportScore(const std::string& leaderboard, int64_t score) override;
  int ReportAchievement(const std::string& achievement, double percentCompleted) override;
  Progress PollReport(int report) override;
  void LoadAchievements() override;
  Progress PollAchievements(std::vector<GameAchievement>& out) override;
  void ShowLeaderboard(const std::string& leaderboard) override;
  void ShowAchievements() override;
  void Pump() override;

  // The sign-in window's OK: signs in, or creates the account first.
  void Submit(const std::string& name, const std::string& password, bool create);
  void Cancel();

 private:
  enum class Kind { Session, SignIn, Score, Achievement, Achievements, Board, AchievementScreen };
  struct Call {
    Kind kind;
    int http = 0;
    Progress progress = Progress::Pending;
  };
  int Send(Kind kind, HttpRequest request, bool withSession);
  void Answered(int id, Call& call, const HttpAnswer& answer);
  void SignedInAs(const HttpAnswer& answer);
  void FailSignIn(const std::string& reason);

  Platform& platform_;
  std::optional<GamesSession> session_;
  TextAnswer signIn_{Progress::Failed, "not asked"};
  std::map<int, Call> calls_;
  std::map<int, bool> creating_;  // sign-in calls that create the account
  int lastCall_ = 0;
  int achievementsCall_ = 0;
  std::vector<GameAchievement> achievements_;
  std::optional<std::string> pendingBoard_;
};

}  // namespace thunk::platform
