/*
 * Listens for remote configuration fetches and, when a remote flag asks for it, tracks one
 * analytics event. A mark in the player's data stops later fetches from sending it again. Awake
 * subscribes and OnDestroy must remove the same method, so that the event does not call a
 * destroyed component.
 */
#include "services/PredictedEvents.h"

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/PlayerDataCollectorModule.h"
#include "engine/log/Log.h"
#include "services/AnalyticsManager.h"
#include "services/RemoteConfigPropertiesCollectorModule.h"

namespace thunk {

void PredictedEvents::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  EventManager::OnRemoteConfigFetched.Add(this, &PredictedEvents::CheckNeedSendPredictedEvents);
}

void PredictedEvents::OnDestroy() {
  EventManager::OnRemoteConfigFetched.Remove(this, &PredictedEvents::CheckNeedSendPredictedEvents);
}

void PredictedEvents::CheckNeedSendPredictedEvents() {
  const bool wanted = gameManager_ && gameManager_->rcPropertiesCollector &&
                      gameManager_->rcPropertiesCollector->PredictedRewardedVideoSessionTarget();
  engine::Log::Info(std::string("[PredictedEvents] ") + (wanted ? "True" : "False"));
  // A true wanted already proves that gameManager_ is set, so only pdCollector still needs its own
  // null test here.
  if (!wanted || !gameManager_->pdCollector || gameManager_->pdCollector->playerDataU10.sendPredictedRewardedVideoSessionTarget) return;
  engine::Log::Info("[PredictedEvents] PredictedRewardedVideoSessionTarget");
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackPredictedRewardedVideoSessionTarget();
  gameManager_->pdCollector->playerDataU10.sendPredictedRewardedVideoSessionTarget = true;
}

}  // namespace thunk
