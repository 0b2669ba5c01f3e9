#pragma once
// The game-facing ad front. It keeps the run's rewarded-video count and the lock flags of
// the game manager and hands the requests to the ad service (AdsManager).
#include <functional>
#include <string>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace thunk {

class AdsManager;
class GameManager;

class AdsModule : public engine::Component {
 public:
  void Awake() override;

  // Whether a rewarded video is ready; when not, also asks the service to load one.
  bool IsRewardedVideoLoaded();
  // Sets LockPause and ShowAds, counts the run's videos and shows one; callback runs only
  // when a video paid out.
  void ShowRewardedVideo(std::function<void()> callback, const std::string& placement);
  // Whether a limited (weapon) video may be offered now; refills the portion once its pause
  // has passed since the last limited video.
  bool CheckVideoLimit();
  // Uses one video of the portion (stamped before it shows), then ShowRewardedVideo.
  void ShowLimitedRewardedVideo(std::function<void()> callback, const std::string& placement);
  bool IsInterstitialLoaded();
  void CacheInterstitial();
  // When an interstitial is ready: sets LockPause and ShowAds and shows it; else nothing.
  void ShowInterstitial(const std::string& placement);
  // Starts the ad service from onboarding state 30 on.
  void ActivateADS();
  void DisableBanner();
  // Game-over interstitial step: 4 while the player has visited 10 times or less, else 2.
  void SetAdsCD();

  // Taken from the registry at creation.
  engine::Ref<AdsManager> adsManager;

  int adsCD = 0;
  int sessionWatchedRewardedVideo = 0;

 private:
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
