#pragma once
// The platform games service: sign-in, leaderboards and achievements. The null device has
// no service: sign-in fails and scores go nowhere.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Answer.h"

namespace thunk::platform {

struct GameAchievement {
  std::string id;
  bool completed = false;
  double percentCompleted = 0;
};

class GamesServiceDevice {
 public:
  virtual ~GamesServiceDevice() = default;
  // Signs the local user in: silently with what the service kept from an earlier run, or,
  // when interactive, through the service's sign-in window (closing it is a failure).
  virtual void SignIn(bool interactive) = 0;
  // Done carries the player's id.
  virtual TextAnswer PollSignIn() = 0;
  virtual bool SignedIn() const = 0;
  // The signed-in player's id; empty while signed out.
  virtual std::string PlayerId() const = 0;
  // Reports a score or an achievement's completion; the returned id is polled with PollReport.
  virtual int ReportScore(const std::string& leaderboard, int64_t score) = 0;
  virtual int ReportAchievement(const std::string& achievement, double percentCompleted) = 0;
  virtual Progress PollReport(int report) = 0;
  virtual void LoadAchievements() = 0;
  // Done once loaded, with the records in `out`.
  virtual Progress PollAchievements(std::vector<GameAchievement>& out) = 0;
  virtual void ShowLeaderboard(const std::string& leaderboard) = 0;
  virtual void ShowAchievements() = 0;
  // Moves running requests on; the platform calls it once a frame.
  virtual void Pump() {}
};

class NullGamesServiceDevice final : public GamesServiceDevice {
 public:
  void SignIn(bool) override {}
  TextAnswer PollSignIn() override { return {Progress::Failed, "no games service"}; }
  bool SignedIn() const override { return false; }
  std::string PlayerId() const override { return {}; }
  int ReportScore(const std::string&, int64_t) override { return 1; }
  int ReportAchievement(const std::string&, double) override { return 1; }
  Progress PollReport(int) override { return Progress::Failed; }
  void LoadAchievements() override {}
  Progress PollAchievements(std::vector<GameAchievement>&) override { return Progress::Failed; }
  void ShowLeaderboard(const std::string&) override {}
  void ShowAchievements() override {}
};

}  // namespace thunk::platform
