#pragma once
// The ad service: banner, interstitial and rewarded video. There is no ad-mediation service
// on the desktop yet, so the service never initialises: nothing is ever ready, loads are
// only asked for, and a rewarded video's reward never comes. The queries are virtual so
// tests can put a service with ads in its place.
#include <functional>
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class AdsManager : public engine::Component {
 public:
  // Brings the ad-mediation service up; without one it stays uninitialised.
  virtual void ActivateADS() { ++activations; }
  virtual bool IsInterstitialLoaded() const { return false; }
  // Starts loading an interstitial when initialised and none is ready.
  virtual void CacheInterstitial() { ++interstitialLoadRequests; }
  virtual void ShowInterstitial(const std::string& /*placement*/) {}
  virtual bool IsRewardedVideoLoaded() const { return false; }
  virtual void CacheRewardedVideo() { ++rewardedLoadRequests; }
  // Shows a rewarded video; callback runs on a later frame once it paid out. With no video
  // ready the callback is dropped.
  virtual void ShowRewardVideo(std::function<void()> /*callback*/, const std::string& /*placement*/) {}
  virtual void DisableBanner() { bannerOn = false; }

  // The ad service has been initialised.
  bool Inited = false;
  bool bannerOn = false;
  int activations = 0;
  int interstitialLoadRequests = 0;
  int rewardedLoadRequests = 0;
};

}  // namespace thunk
