/*
 * Builds the attribution events and passes each to the platform's attribution device. A tracking
 * method turns its arguments into text pairs and calls Send, or SendWithSuper when the event
 * should also carry the player and session properties; both end in the token check inside Send.
 * Two of the events also tell AnalyticsEventsControl. The services found in Awake feed the shared
 * properties, so an event sent before Awake goes out without them. The advertising identifier
 * takes a separate path: a request stores a callback, and Update polls the device each frame until
 * there is an answer.
 */
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <charconv>

#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerData.h"
#include "platform/Platform.h"
#include "services/AdsManager.h"
#include "services/AnalyticsEventsControl.h"
#include "services/CloudSaveService.h"
#include "engine/log/Log.h"

namespace thunk {

void AnalyticsManager::Awake() {
  // Any of these may be null; the code below tests each pointer before using it.
  gameManager_ = ServiceProvider::GameManager();
  cloudSaveService_ = ServiceProvider::CloudSaveService();
  adsManager_ = ServiceProvider::AdsManager();
}

// A stored callback is the only sign that a request is waiting, so without one the device is not
// polled.
void AnalyticsManager::Update() {
  if (!onAdvertisingId_) return;
  const platform::TextAnswer answer = platform::Platform::Current().Attribution().PollAdvertisingId();
  if (answer.progress == platform::Progress::Pending) return;
  // The callback is moved out and the member cleared before the call, so a callback that asks for
  // the identifier again does not have its new request wiped.
  auto onAnswer = std::move(onAdvertisingId_);
  onAdvertisingId_ = nullptr;
  // Any other final answer drops the callback without running it.
  if (answer.progress == platform::Progress::Done) onAnswer(answer.value);
}

void AnalyticsManager::AddSuperProperties(Parameters& parameters) {
  if (!gameManager_ || !gameManager_->pdCollector) return;
  const PlayerData& data = gameManager_->Data();
  // The sent number is one above the list's length: 4 listed weapons give "5".
  parameters.emplace_back("total_knives", std::to_string(data.allWeapons.size() + 1));
  parameters.emplace_back("hard_balance", std::to_string(data.coins));
  parameters.emplace_back("session_time", std::to_string(gameManager_->GetCurrentSessionTime()));
  parameters.emplace_back("in_game_time", std::to_string(gameManager_->GetAllGameTime()));
  parameters.emplace_back("ad_views", std::to_string(adsManager_ ? adsManager_->rewardedSessionCounter : 0));
  parameters.emplace_back("is_active_subscriber", gameManager_->IsAnyPremiumActivated() ? "1" : "0");
  parameters.emplace_back("cspid", cloudSaveService_ ? cloudSaveService_->PrimaryId() : std::string());
}

// Accepts exactly six characters from a-z and 0-9: "abc123" passes, while "ABC123", "abc12" and an
// empty token do not.
bool AnalyticsManager::ValidToken(const std::string& token) {
  return token.size() == 6 && std::all_of(token.begin(), token.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
         });
}

void AnalyticsManager::Send(const std::string& token, Parameters parameters, const char* operation) {
  // A token the scene's check refused, or none, sends nothing.
  if (!ValidToken(token)) return;
  if (debug) engine::Log::Info(std::string("[AnalyticsManager] ") + operation);
  platform::Platform::Current().Attribution().TrackEvent({token, std::move(parameters)});
}

void AnalyticsManager::SendWithSuper(const std::string& token, Parameters parameters, const char* operation) {
  // Appended after the event's own parameters, which keep their places at the front.
  AddSuperProperties(parameters);
  Send(token, std::move(parameters), operation);
}

void AnalyticsManager::TrackAdView(const std::string& adType, const std::string& result, int counter,
                                   const std::string& placement, const std::string& networkName) {
  SendWithSuper(adViewToken,
                {{"counter", std::to_string(counter)},
                 {"ad_type", adType},
                 {"result", result},
                 {"placement", placement},
                 {"network_name", networkName}},
                "TrackAdView");
}

void AnalyticsManager::TrackRewardedVideoSessionTarget() {
  Send(firstSessionVideoTargetToken, {}, "TrackRewardedVideoSessionTarget");
  // Runs even if the token was refused, since Send then just returns.
  if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance()) analytics->RewardedVideoSessionTarget();
}

void AnalyticsManager::TrackWatchRewardedVideoAttribution() {
  SendWithSuper(rewardedVideoWatchedToken, {}, "TrackWatchRewardedVideoAttribution");
}

void AnalyticsManager::TrackPredictedRewardedVideoSessionTarget() {
  Send(predictedVideoTargetToken, {}, "TrackPredictedRewardedVideoSessionTarget");
  if (AnalyticsEventsControl* analytics = AnalyticsEventsControl::Instance())
    analytics->PredictedRewardedVideoSessionTarget();
}

void AnalyticsManager::TrackTutorialCompleteAttribution() {
  Send(tutorialCompleteToken, {}, "TrackTutorialCompleteAttribution");
}

void AnalyticsManager::TrackQuestAttribution(int quest, const std::string& result) {
  SendWithSuper(questToken, {{"quest", std::to_string(quest)}, {"result", result}}, "TrackQuestAttribution");
}

void AnalyticsManager::TrackChestsAttribution(const std::string& loot, int amount) {
  SendWithSuper(chestsToken, {{"loot", loot}, {"loot_amount", std::to_string(amount)}}, "TrackChestsAttribution");
}

void AnalyticsManager::TrackUserStatusAttribution() {
  SendWithSuper(userStatusToken, {}, "TrackUserStatusAttribution");
}

void AnalyticsManager::TrackModeChangedAttribution(int modeIndex, int maxStage, int currentStage) {
  SendWithSuper(modeChangedToken,
                {{"mode", std::to_string(modeIndex)},
                 {"max_stage", std::to_string(maxStage)},
                 {"current_stage", std::to_string(currentStage)}},
                "TrackModeChangedAttribution");
}

void AnalyticsManager::TrackKnifeOpenAttribution(const std::string& knife, bool video, float amount,
                                                 const std::string& currency) {
  char written[32];
  // to_chars writes the shortest text that reads back as the same float, whatever the locale: 2.0f
  // becomes "2" and 0.5f "0.5". It adds no terminator, so the string is built from the range up to
  // end.
  auto [end, ec] = std::to_chars(written, written + sizeof written, amount);
  Parameters parameters{{"knife", knife},
                        {"bought", video ? "add" : "gold"},
                        {"amount", ec == std::errc() ? std::string(written, end) : std::string("0")},
                        {"currency", currency}};
  SendWithSuper(knifeOpenToken, std::move(parameters), "TrackKnifeOpenAttribution");
}

void AnalyticsManager::TrackSessionEndAttribution(int realSessionTime) {
  SendWithSuper(sessionEndToken, {{"real_session_time", std::to_string(realSessionTime)}}, "TrackSessionEndAttribution");
}

// Only one callback is kept: a second request before the answer replaces the first, whose callback
// then never runs.
void AnalyticsManager::RequestAdvertisingId(std::function<void(const std::string&)> onAnswer) {
  onAdvertisingId_ = std::move(onAnswer);
  platform::Platform::Current().Attribution().RequestAdvertisingId();
}

}  // namespace thunk
