/*
 * Subscribes to the remote-config event in Start; each fetch then reads the published version
 * through the game manager's collector and passes it to CheckVersion, which asks for the pop-up.
 * VersionChecker is separate and decides once, from its own currentUpdate.
 */
#include "services/UpdateVersionReceiver.h"

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "services/RemoteConfigPropertiesCollectorModule.h"

namespace thunk {

void UpdateVersionReceiver::Start() {
  gameManager_ = ServiceProvider::GameManager();
  EventManager::OnRemoteConfigFetched.Add(this, &UpdateVersionReceiver::GetUpdateVersionConfig);
  subscribed_ = true;
}

void UpdateVersionReceiver::OnDestroy() {
  // A component destroyed before its Start never subscribed, so there is nothing to remove.
  if (subscribed_) EventManager::OnRemoteConfigFetched.Remove(this, &UpdateVersionReceiver::GetUpdateVersionConfig);
}

void UpdateVersionReceiver::GetUpdateVersionConfig() {
  // With no manager or collector the version reads as 0, which asks nothing unless currentUpdate
  // is negative.
  const int version = gameManager_ && gameManager_->rcPropertiesCollector ? gameManager_->rcPropertiesCollector->StoreVersion() : 0;
  engine::Log::Info("RemoteConfig update version " + std::to_string(version));
  CheckVersion(version);
}

void UpdateVersionReceiver::CheckVersion(int version) {
  // Equal versions ask nothing: with currentUpdate 12, a version of 13 asks and 12 does not.
  if (currentUpdate < version && gameManager_) gameManager_->NeedNewVersion();
}

void UpdateVersionReceiver::HandleRemoteUpdate() {
  // The engine keeps no remote settings of its own: the number reads as 0.
  const int version = 0;
  engine::Log::Info("RemoteSettings update version " + std::to_string(version));
  CheckVersion(version);
}

void VersionChecker::Start() {
  GameManager* gameManager = ServiceProvider::GameManager();
  if (gameManager && gameManager->IsInternetAvaliable && currentUpdate < 0) gameManager->NeedNewVersion();
}

}  // namespace thunk
