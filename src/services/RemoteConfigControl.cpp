#include "services/RemoteConfigControl.h"

#include "core/EventManager.h"
#include "platform/Platform.h"

namespace thunk {

void RemoteConfigControl::Awake() {
  platform::Platform::Current().RemoteConfig().SetDefaults({
      {"OnFocusAdsTime", "5"},
      {"RewardedVideoPortion", "0"},
      {"RewardedVideoPauseMinutes", "0"},
      {"RewardedVideoFirstSessionTarget", "2"},
      {"ClimbReviveAvailableHeight", "10"},
      {"CrossPromoRewardedVideo", "0"},
      {"InstallRewardKnifeNumber", "95"},
      {"NeedShowOfferwall", "false"},
      {"StoreVersion", "0"},
      {"PredictedRewardedVideoSessionTarget", "false"},
      {"RequestIdfaType", "0"},
      {"BoomInterstitialData", R"({"skipContinueCountValue":3,"skipAdsRewardCountValue":3})"},
      {"FirstDateForceTutorPartData",
       R"({"shortForceModesPartSwipeCountValue":20,"shortForceCollectionPartSwipeCountValue":40})"},
  });
}

void RemoteConfigControl::Start() { FetchRemoteConfig(); }

void RemoteConfigControl::FetchRemoteConfig() {
  platform::Platform::Current().RemoteConfig().Fetch();
  fetching_ = true;
}

void RemoteConfigControl::Update() {
  if (!fetching_) return;
  platform::RemoteConfigDevice& remote = platform::Platform::Current().RemoteConfig();
  const platform::Progress progress = remote.PollFetch();
  if (progress == platform::Progress::Pending) return;
  fetching_ = false;
  if (progress != platform::Progress::Done) return;
  remote.Activate();
  EventManager::RemoteConfigFetched();
}

}  // namespace thunk
