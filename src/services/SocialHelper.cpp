/*
 * Links the game to the platform's games service for sign-in, leaderboards and achievements.
 * Requests are only started by the calls here; Update polls for their answers each frame. after_
 * holds what a pending sign-in is for, and SignInEnded acts on it once. reports_ maps the number
 * of each pending report to the start of its log line. The saved skipSocialAuthenticate flag
 * decides whether Start tries to sign in at all.
 */
#include "services/SocialHelper.h"

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "platform/GamesSession.h"
#include "platform/Platform.h"
#include "services/CloudSaveWrapper.h"
#include "services/CloudStorageControl.h"

namespace thunk {

namespace {

platform::GamesServiceDevice& Service() { return platform::Platform::Current().GamesService(); }

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

void SocialHelper::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  cloudStorageControl_ = ServiceProvider::CloudStorageControl();
  cloudSaveWrapper_ = ServiceProvider::CloudSaveWrapper();
}

void SocialHelper::Start() {
  // The ids are the scene's settings; the service keeps its own logging quiet.
  const bool skip = gameManager_ && gameManager_->pdCollector &&
                    gameManager_->pdCollector->playerDataU3.skipSocialAuthenticate;
  // The sign-in at start is not interactive; the ones the player asks for are.
  if (!skip) Authenticate(After::Start, false);
}

bool SocialHelper::SignedIn() const { return Service().SignedIn(); }

// There is one slot for the purpose: a call made while a sign-in is pending replaces it, and the
// answer is then handled for the newer one.
void SocialHelper::Authenticate(After after, bool interactive) {
  after_ = after;
  Service().SignIn(interactive);
}

void SocialHelper::Update() {
  if (after_ != After::None) {
    const platform::TextAnswer answer = Service().PollSignIn();
    if (answer.progress != platform::Progress::Pending) SignInEnded(answer.progress == platform::Progress::Done);
  }
  // The iterator is moved by hand because erasing ends the life of the current one; erase returns
  // the next entry.
  for (auto it = reports_.begin(); it != reports_.end();) {
    const platform::Progress progress = Service().PollReport(it->first);
    if (progress == platform::Progress::Pending) {
      ++it;
      continue;
    }
    engine::Log::Info(it->second + Flag(progress == platform::Progress::Done));
    it = reports_.erase(it);
  }
  if (loadingAchievements_) {
    std::vector<platform::GameAchievement> loaded;
    const platform::Progress progress = Service().PollAchievements(loaded);
    if (progress != platform::Progress::Pending) {
      loadingAchievements_ = false;
      // A failed load keeps the list loaded before.
      if (progress == platform::Progress::Done) achievements = std::move(loaded);
      engine::Log::Info(std::string("Achievements loaded: ") + Flag(progress == platform::Progress::Done));
    }
  }
}

void SocialHelper::SignInEnded(bool success) {
  // The purpose is taken and cleared before anything is called, so a sign-in started from below
  // would keep its own purpose, and this answer is not handled twice.
  const After after = after_;
  after_ = After::None;
  // The sign-in at start did not set LockPause, so it leaves before the release below.
  if (after == After::Start) return OnProcessAuthentication(success);
  // The sign-in window has closed: the game never left, so the next real pause must count.
  if (gameManager_) gameManager_->LockPause = false;
  if (!success) return;
  if (after == After::Achievements) {
    Service().ShowAchievements();
  } else {
    Service().ShowLeaderboard(BoardOf(gameManager_ ? gameManager_->GetGeneratorMode() : GameMode::Meditation));
    if (after == After::LeaderBoard) OnProcessAuthentication(true);
  }
  // A successful sign-in that the player asked for lifts the flag, so the next start signs in by
  // itself again. A failed one has returned above and leaves the flag as it was.
  if (gameManager_ && gameManager_->pdCollector) gameManager_->pdCollector->playerDataU3.skipSocialAuthenticate = false;
}

void SocialHelper::OnProcessAuthentication(bool success) {
  engine::Log::Info(std::string("Authentication: ") + Flag(success));
  if (success) {
    const std::string id = Service().PlayerId();
    engine::Log::Info("User signed in " + platform::MaskedId(id));
    if (cloudStorageControl_) cloudStorageControl_->Init(id);
    if (cloudSaveWrapper_) cloudSaveWrapper_->SetLoginId(id);
  } else if (gameManager_ && gameManager_->pdCollector) {
    // After a failed sign-in at start, later starts do not try again while this flag stays set.
    gameManager_->pdCollector->playerDataU3.skipSocialAuthenticate = true;
  }
}

// A mode without a board gives an empty id.
std::string SocialHelper::BoardOf(GameMode mode) const {
  switch (mode) {
    case GameMode::Endless: return leaderboardIdCabin;
    case GameMode::Meditation: return leaderboardIdZen;
    case GameMode::Trees: return leaderboardIdSequoia;
    case GameMode::Target: return leaderboardIdTarget;
    default: return {};
  }
}

void SocialHelper::ReportScore(int64_t score, GameMode mode) {
  // A score reported while signed out is dropped, not queued.
  if (!SignedIn()) return;
  const int report = Service().ReportScore(BoardOf(mode), score);
  // Update completes this text with "True" or "False" once the service has answered.
  reports_[report] = "Report score " + std::to_string(score) + " result: ";
}

void SocialHelper::PushLeadersBoards() {
  if (!gameManager_ || !gameManager_->pdCollector) return;
  const PlayerData& data = gameManager_->pdCollector->playerData;
  // Zero stands for no record yet and is not sent. The cast drops the fraction, so a height of
  // 12.7 goes out as 12.
  if (data.treesMaxHeight != 0) ReportScore(static_cast<int64_t>(data.treesMaxHeight), GameMode::Trees);
  if (data.endlessTotalObjects != 0) ReportScore(data.endlessTotalObjects, GameMode::Endless);
  if (data.meditationMaxThrust != 0) ReportScore(data.meditationMaxThrust, GameMode::Meditation);
  if (data.targetMaxCombo != 0) ReportScore(data.targetMaxCombo, GameMode::Target);
}

void SocialHelper::ShowLeaderBoard() {
  // The records are reported before the board is opened. Signed out, this sends nothing, because
  // ReportScore returns at once.
  PushLeadersBoards();
  if (SignedIn()) {
    Service().ShowLeaderboard(BoardOf(gameManager_ ? gameManager_->GetGeneratorMode() : GameMode::Meditation));
    return;
  }
  // Set before the sign-in window opens, so that the pause it causes is not taken for the player
  // leaving; SignInEnded clears it on success and on failure.
  if (gameManager_) gameManager_->LockPause = true;
  Authenticate(After::LeaderBoard, true);
}

void SocialHelper::NeedAuthenticate() {
  if (SignedIn()) return;
  if (gameManager_) gameManager_->LockPause = true;
  Authenticate(After::Authenticate, true);
}

void SocialHelper::ShowAchievements() {
  if (SignedIn()) {
    Service().ShowAchievements();
    return;
  }
  if (gameManager_) gameManager_->LockPause = true;
  Authenticate(After::Achievements, true);
}

void SocialHelper::LoadAchievements() {
  loadingAchievements_ = true;
  Service().LoadAchievements();
}

// The result points into achievements, so it must not be kept across a load, which replaces the
// list. Until a load has succeeded the list is empty and every id is logged as not found.
platform::GameAchievement* SocialHelper::FindAchievement(const std::string& id) {
  for (platform::GameAchievement& achievement : achievements)
    if (achievement.id == id) return &achievement;
  engine::Log::Error("Failed to find achievement with id: " + id);
  return nullptr;
}

void SocialHelper::UnlockAchievement(const std::string& id) {
  platform::GameAchievement* achievement = FindAchievement(id);
  // An unknown achievement or one already completed is not reported.
  if (!achievement || achievement->completed) return;
  achievement->percentCompleted = 100;
  const int report = Service().ReportAchievement(id, 100);
  reports_[report] = "achievement " + id + " report status: ";
}

// Only notes which board and time span are meant; no request goes to the service.
void SocialHelper::LoadLeaderboard() { leaderboard = {leaderboardIdZen, "AllTime"}; }

std::string SocialHelper::GetLocalUserId() const { return Service().PlayerId(); }

// Leaves the service's session as it is and only keeps the next Start from signing in.
void SocialHelper::LogOut() {
  if (gameManager_ && gameManager_->pdCollector) gameManager_->pdCollector->playerDataU3.skipSocialAuthenticate = true;
}

}  // namespace thunk
