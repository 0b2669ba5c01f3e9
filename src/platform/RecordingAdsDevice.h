#pragma once
// The ads device of tests: records every call and serves what the test made ready.
// Initialize reports the service up at once unless initializes is off; loads make nothing
// ready by themselves (the test does, and the loaded event follows); a show stays on screen
// until the test ends it, and the end sends the events a real service would.
#include <map>
#include <string>
#include <vector>

#include "platform/AdsDevice.h"

namespace thunk::platform {

// How the test ends a show.
enum class AdShow {
  Watched,  // a rewarded ad seen to the end (reward, then close), or an interstitial closed
  Closed,   // a rewarded ad closed early: close only
  Failed,   // the show failed on screen
};

class RecordingAdsDevice final : public AdsDevice {
 public:
  struct Call {
    std::string method;
    AdFormat format = AdFormat::Banner;
    std::string placement;  // Show only
    std::string unit;
  };

  void SetSdkKey(const std::string& key) override { sdkKey = key; }
  void Initialize() override {
    calls_.push_back({"Initialize"});
    if (!initializes || initialized_) return;
    initialized_ = true;
    if (listener_) listener_->Initialized({"DoesNotApply"});
  }
  bool IsInitialized() const override { return initialized_; }
  void SetHasUserConsent(bool consent) override { consent_ = consent; }
  bool HasUserConsent() const override { return consent_; }
  void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted = restricted; }
  void SetDoNotSell(bool value) override { doNotSell = value; }

  void Load(AdFormat format, const std::string& unit) override { calls_.push_back({"Load", format, "", unit}); }
  bool IsReady(AdFormat format, const std::string& = "") const override {
    auto it = ready_.find(format);
    return initialized_ && it != ready_.end() && it->second;
  }
  std::string NetworkName(AdFormat format, const std::string& unit) const override {
    return IsReady(format, unit) ? networkName : "";
  }
  void Show(AdFormat format, const std::string& unit, const std::string& placement) override {
    calls_.push_back({"Show", format, placement, unit});
    if (!IsReady(format)) {
      if (!listener_) return;
      if (format == AdFormat::Rewarded) listener_->OnRewardedAdFailedToDisplayEvent(unit, AdError::kNotReady);
      if (format == AdFormat::Interstitial) listener_->InterstitialFailedToDisplayEvent(unit, AdError::kNotReady);
      return;
    }
    ready_[format] = false;
    shows_[++lastShow_] = {format, unit};
    if (!listener_) return;
    if (format == AdFormat::Rewarded) listener_->OnRewardedAdDisplayedEvent(unit, networkName);
    if (format == AdFormat::Interstitial) listener_->OnInterstitialDisplayedEvent(unit, networkName);
  }

  void CreateBanner(const std::string& unit) override {
    calls_.push_back({"BannerCreate", AdFormat::Banner, "", unit});
    bannerCreated = true;
    bannerVisible = false;
  }
  void ShowBanner(const std::string& unit) override {
    calls_.push_back({"BannerOn", AdFormat::Banner, "", unit});
    bannerVisible = bannerCreated;
  }
  void HideBanner(const std::string& unit) override {
    calls_.push_back({"BannerOff", AdFormat::Banner, "", unit});
    bannerVisible = false;
  }
  void DestroyBanner(const std::string& unit) override {
    calls_.push_back({"BannerDestroy", AdFormat::Banner, "", unit});
    bannerCreated = bannerVisible = false;
  }
  void ShowMediationDebugger() override { calls_.push_back({"ShowMediationDebugger"}); }

  // The test's side.
  // Makes an ad of the format ready (the loaded event follows when the service is up) or
  // takes it away.
  void SetReady(AdFormat format, bool ready = true) {
    ready_[format] = ready;
    if (!ready || !initialized_ || !listener_) return;
    if (format == AdFormat::Rewarded) listener_->OnRewardedAdLoadedEvent(unitOf(format));
    if (format == AdFormat::Interstitial) listener_->OnInterstitialLoadedEvent(unitOf(format));
    if (format == AdFormat::Banner) listener_->OnBannerAdLoadedEvent(unitOf(format));
  }
  // A load that failed with the error code.
  void FailLoad(AdFormat format, int errorCode = AdError::kNoFill) {
    if (!listener_) return;
    if (format == AdFormat::Rewarded) listener_->OnRewardedAdFailedEvent(unitOf(format), errorCode);
    if (format == AdFormat::Interstitial) listener_->OnInterstitialFailedEvent(unitOf(format), errorCode);
    if (format == AdFormat::Banner) listener_->OnBannerAdLoadFailedEvent(unitOf(format), errorCode);
  }
  // Ends a show the way the player left it.
  void EndShow(int show, AdShow how) {
    auto it = shows_.find(show);
    if (it == shows_.end() || !listener_) return;
    const auto [format, unit] = it->second;
    shows_.erase(it);
    if (format == AdFormat::Rewarded) {
      if (how == AdShow::Failed) return listener_->OnRewardedAdFailedToDisplayEvent(unit, AdError::kNoFill);
      if (how == AdShow::Watched) listener_->OnRewardedAdReceivedRewardEvent(unit, "coins", 1);
      listener_->OnRewardedAdDismissedEvent(unit);
    } else {
      if (how == AdShow::Failed) return listener_->InterstitialFailedToDisplayEvent(unit, AdError::kNoFill);
      listener_->OnInterstitialDismissedEvent(unit);
    }
  }
  // Only the reward report of a show (a service may send it before or after the close).
  void RewardShow(int show) {
    auto it = shows_.find(show);
    if (it != shows_.end() && listener_) listener_->OnRewardedAdReceivedRewardEvent(it->second.second, "coins", 1);
  }
  // Only the close report of a show.
  void CloseShow(int show) {
    auto it = shows_.find(show);
    if (it == shows_.end() || !listener_) return;
    const auto [format, unit] = it->second;
    if (format == AdFormat::Rewarded) listener_->OnRewardedAdDismissedEvent(unit);
    else listener_->OnInterstitialDismissedEvent(unit);
  }
  int LastShow() const { return lastShow_; }
  const std::vector<Call>& Calls() const { return calls_; }
  int Count(const std::string& method, AdFormat format, const std::string& placement) const {
    int n = 0;
    for (const Call& c : calls_) n += c.method == method && c.format == format && c.placement == placement;
    return n;
  }
  int Count(const std::string& method) const {
    int n = 0;
    for (const Call& c : calls_) n += c.method == method;
    return n;
  }

  bool initializes = true;
  bool bannerCreated = false;
  bool bannerVisible = false;
  bool ageRestricted = true;
  bool doNotSell = true;
  std::string sdkKey;
  std::string networkName = "recording";

 private:
  std::string unitOf(AdFormat format) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
      if (it->format == format && !it->unit.empty()) return it->unit;
    return "";
  }

  bool initialized_ = false;
  bool consent_ = false;
  std::map<AdFormat, bool> ready_;
  std::map<int, std::pair<AdFormat, std::string>> shows_;
  int lastShow_ = 0;
  std::vector<Call> calls_;
};

}  // namespace thunk::platform
