#pragma once
// The ad service: banner, interstitial and rewarded video, through the platform's ads
// device. It is initialised once the device says so; until then nothing is ready and
// loads are not asked for. A rewarded video's callback runs on the frame the device
// reports it watched to the end, never when it was closed early or could not show.
#include <functional>
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class AdsManager : public engine::Component {
 public:
  void Update() override;

  // Brings the ad-mediation service up.
  void ActivateADS();
  bool IsInterstitialLoaded() const;
  // Starts loading an interstitial when initialised and none is ready.
  void CacheInterstitial();
  void ShowInterstitial(const std::string& placement);
  bool IsRewardedVideoLoaded() const;
  void CacheRewardedVideo();
  // Shows a rewarded video; callback runs on a later frame once it paid out. With no video
  // ready the callback is dropped.
  void ShowRewardVideo(std::function<void()> callback, const std::string& placement);
  void DisableBanner();
  // The ad-mediation service's debugging screen.
  void ShowMediationDebugger();

  // The ad service has been initialised.
  bool Inited = false;
  // Rewarded videos shown in this run.
  int rewardedShows = 0;

 private:
  int rewardedShow_ = 0;  // the running rewarded show, 0 when none
  std::function<void()> onRewarded_;
};

}  // namespace thunk
