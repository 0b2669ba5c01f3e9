#include "services/AnalyticsManager.h"

#include <charconv>

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "platform/Platform.h"
#include "services/AdsManager.h"
#include "services/CloudSaveService.h"

namespace thunk {

void AnalyticsManager::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  cloudSaveService_ = ServiceProvider::CloudSaveService();
  adsManager_ = ServiceProvider::AdsManager();
}

void AnalyticsManager::Update() {
  if (!onAdvertisingId_) return;
  const platform::TextAnswer answer = platform::Platform::Current().Attribution().PollAdvertisingId();
  if (answer.progress == platform::Progress::Pending) return;
  auto onAnswer = std::move(onAdvertisingId_);
  onAdvertisingId_ = nullptr;
  if (answer.progress == platform::Progress::Done) onAnswer(answer.value);
}

void AnalyticsManager::AddSuperProperties(Parameters& parameters) {
  if (!gameManager_ || !gameManager_->pdCollector) return;
  const PlayerData& data = gameManager_->Data();
  parameters.emplace_back("total_knives", std::to_string(data.allWeapons.size() + 1));
  parameters.emplace_back("hard_balance", std::to_string(data.coins));
  parameters.emplace_back("session_time", std::to_string(gameManager_->GetCurrentSessionTime()));
  parameters.emplace_back("in_game_time", std::to_string(gameManager_->GetAllGameTime()));
  parameters.emplace_back("ad_views", std::to_string(adsManager_ ? adsManager_->rewardedShows : 0));
  parameters.emplace_back("is_active_subscriber", gameManager_->IsAnyPremiumActivated() ? "1" : "0");
  parameters.emplace_back("cspid", cloudSaveService_ ? cloudSaveService_->PrimaryId : std::string());
}

void AnalyticsManager::Send(const std::string& token, Parameters parameters) {
  platform::Platform::Current().Attribution().TrackEvent({token, std::move(parameters)});
}

void AnalyticsManager::TrackUserStatusAttribution() {
  Parameters parameters;
  AddSuperProperties(parameters);
  Send(userStatusToken, std::move(parameters));
}

void AnalyticsManager::TrackQuestAttribution(int quest, const std::string& result) {
  Parameters parameters{{"quest", std::to_string(quest)}, {"result", result}};
  AddSuperProperties(parameters);
  Send(questToken, std::move(parameters));
}

void AnalyticsManager::TrackModeChangedAttribution(int modeIndex, int maxStage, int currentStage) {
  Parameters parameters{{"mode", std::to_string(modeIndex)},
                        {"max_stage", std::to_string(maxStage)},
                        {"current_stage", std::to_string(currentStage)}};
  AddSuperProperties(parameters);
  Send(modeChangedToken, std::move(parameters));
}

void AnalyticsManager::TrackKnifeOpenAttribution(const std::string& knife, bool video, float amount,
                                                 const std::string& currency) {
  char written[32];
  auto [end, ec] = std::to_chars(written, written + sizeof written, amount);
  Parameters parameters{{"knife", knife},
                        {"bought", video ? "add" : "gold"},
                        {"amount", ec == std::errc() ? std::string(written, end) : std::string("0")},
                        {"currency", currency}};
  AddSuperProperties(parameters);
  Send(knifeOpenToken, std::move(parameters));
}

void AnalyticsManager::TrackSessionEndAttribution(int realSessionTime) {
  Parameters parameters{{"real_session_time", std::to_string(realSessionTime)}};
  AddSuperProperties(parameters);
  Send(sessionEndToken, std::move(parameters));
}

void AnalyticsManager::RequestAdvertisingId(std::function<void(const std::string&)> onAnswer) {
  onAdvertisingId_ = std::move(onAnswer);
  platform::Platform::Current().Attribution().RequestAdvertisingId();
}

}  // namespace thunk
