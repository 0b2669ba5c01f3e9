#include "services/AdsManager.h"

#include "platform/Platform.h"

namespace thunk {

namespace {

platform::AdsDevice& Device() { return platform::Platform::Current().Ads(); }

}  // namespace

void AdsManager::Update() {
  if (!Inited) Inited = Device().IsInitialized();
  if (rewardedShow_ == 0) return;
  const platform::AdShow show = Device().PollShow(rewardedShow_);
  if (show == platform::AdShow::Showing) return;
  rewardedShow_ = 0;
  auto onRewarded = std::move(onRewarded_);
  onRewarded_ = nullptr;
  if (show == platform::AdShow::Watched && onRewarded) onRewarded();
}

void AdsManager::ActivateADS() {
  Device().Initialize({});
  Inited = Device().IsInitialized();
}

bool AdsManager::IsInterstitialLoaded() const { return Inited && Device().IsReady(platform::AdFormat::Interstitial); }

void AdsManager::CacheInterstitial() {
  if (Inited && !IsInterstitialLoaded()) Device().Load(platform::AdFormat::Interstitial);
}

void AdsManager::ShowInterstitial(const std::string& placement) {
  Device().Show(platform::AdFormat::Interstitial, placement);
}

bool AdsManager::IsRewardedVideoLoaded() const { return Inited && Device().IsReady(platform::AdFormat::Rewarded); }

void AdsManager::CacheRewardedVideo() {
  if (Inited && !IsRewardedVideoLoaded()) Device().Load(platform::AdFormat::Rewarded);
}

void AdsManager::ShowRewardVideo(std::function<void()> callback, const std::string& placement) {
  const int show = Device().Show(platform::AdFormat::Rewarded, placement);
  if (show == 0) return;
  ++rewardedShows;
  rewardedShow_ = show;
  onRewarded_ = std::move(callback);
}

void AdsManager::DisableBanner() { Device().SetBanner(false); }

void AdsManager::ShowMediationDebugger() { Device().ShowMediationDebugger(); }

}  // namespace thunk
