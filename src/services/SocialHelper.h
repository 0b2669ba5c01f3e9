#pragma once
// The game's front to the games service: signs in at start (unless an earlier automatic
// sign-in failed), hands the player's id to the two cloud components, reports the four mode
// bests to their boards and opens the service's board and achievement windows, signing in
// first when needed. The service answers by polling, read once a frame.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/object/Component.h"
#include "platform/GamesServiceDevice.h"

namespace thunk {

class GameManager;
class CloudStorageControl;
class CloudSaveWrapper;
enum class GameMode;

class SocialHelper : public engine::Component, public Singleton<SocialHelper> {
 public:
  struct Leaderboard {
    std::string id;
    std::string timeScope;  // "AllTime"
  };

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnProcessAuthentication(bool success);
  void ReportScore(int64_t score, GameMode mode);
  void PushLeadersBoards();
  virtual void ShowLeaderBoard();
  void NeedAuthenticate();
  void ShowAchievements();
  void LoadAchievements();
  const std::vector<platform::GameAchievement>& GetAchievements() const { return achievements; }
  void UnlockAchievement(const std::string& id);
  platform::GameAchievement* FindAchievement(const std::string& id);
  void LoadLeaderboard();
  std::string GetLocalUserId() const;
  void LogOut();

  // Settings of the games service.
  std::string leaderboardIdZen = "meditation";
  std::string leaderboardIdCabin = "endless";
  std::string leaderboardIdSequoia = "trees";
  std::string leaderboardIdTarget = "target";

  // LoadLeaderboard's handle; the board window loads the scores it shows.
  Leaderboard leaderboard;
  std::vector<platform::GameAchievement> achievements;

 private:
  // What a sign-in asked by the game leads to once it ends.
  enum class After { None, Start, LeaderBoard, Authenticate, Achievements };
  void Authenticate(After after, bool interactive);
  void SignInEnded(bool success);
  std::string BoardOf(GameMode mode) const;
  bool SignedIn() const;

  GameManager* gameManager_ = nullptr;
  CloudStorageControl* cloudStorageControl_ = nullptr;
  CloudSaveWrapper* cloudSaveWrapper_ = nullptr;
  After after_ = After::None;
  bool loadingAchievements_ = false;
  // Reports waiting for the service's answer: the log line's text by report id.
  std::map<int, std::string> reports_;
};

}  // namespace thunk
