#pragma once
// The game-facing ad front: every screen, mode and controller offers its rewarded videos,
// interstitials and banner moves through it. It hands the work to the ad service
// (AdsManager) and adds the pause lock while an ad is on screen, the run's rewarded count
// with the cross-promotion substitution and the first-visit target event, the saved portion
// limit of weapon videos, the refresh of the video buttons and the mode-change countdown.
#include <functional>
#include <string>

#include "engine/base/Object.h"
#include "engine/object/Component.h"

namespace thunk {

class AdsManager;
class DailyPrizeControl;
class GachaControl;
class GameManager;
class GoldenShopControl;
class GuiManager;
class RewardedCrossPromoControl;
class ShopManager;

class AdsModule : public engine::Component {
 public:
  void Awake() override;

  // Shows a rewarded video (or the cross-promotion clip in its place); callback runs once on
  // a later frame if it pays out. With nothing to show it only starts a load: no lock, no
  // count, no event.
  void ShowRewardedVideo(std::function<void()> callback, const std::string& placement);
  // Uses one video of the portion (stamped before it shows), then ShowRewardedVideo; with
  // nothing to show the portion is left as it was.
  void ShowLimitedRewardedVideo(std::function<void()> callback, const std::string& placement);
  // Whether a limited (weapon) video may be offered now; refills the portion once its pause
  // has passed since the last limited video.
  bool CheckVideoLimit();
  // Whether a rewarded video is ready; when not, also asks the service to load one.
  bool IsRewardedVideoLoaded();
  // From the ad service: a video became ready (true) or failed (false); refreshes the
  // video buttons.
  void RewardedVideoLoaded(bool available);
  // When an interstitial is ready: sets LockPause and ShowAds and shows it; else nothing.
  void ShowInterstitial(const std::string& placement);
  void CacheInterstitial();
  bool IsInterstitialLoaded();
  // Starts the ad service (with consent, from onboarding state 30 on).
  void ActivateADS();
  void EnableBanner();
  // Hides and destroys the banner.
  void DisableBanner();
  void HideBanner();
  void ShowBanner();
  int GetRewardedSessionCounter() const;
  // One step of the mode-change interstitial countdown.
  void ShowAds();
  // Restarts the countdown: 4 while the player has visited 10 times or less, else 2.
  void SetAdsCD();
  void ShowOfferwall() {}
  bool IsOfferwallAvailable() const { return false; }
  void OfferwallAvailable();

  // Taken from the registry at creation.
  engine::Ref<AdsManager> adsManager;
  engine::Ref<GuiManager> guiManager;
  engine::Ref<ShopManager> shopManager;
  engine::Ref<GachaControl> gachaControl;
  engine::Ref<GoldenShopControl> goldenShopControl;
  engine::Ref<DailyPrizeControl> dailyPrizeControl;
  engine::Ref<RewardedCrossPromoControl> rewardedCrossPromoControl;

  int sessionWatchedRewardedVideo = 0;
  int adsCD = 0;

 private:
  // Whether the next rewarded request is the cross-promotion clip's.
  bool NextIsCrossPromo() const;

  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
