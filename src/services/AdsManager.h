#pragma once
// The ad service: the one component that talks to the ad-mediation service. It starts the
// service once the player has consented and come far enough in the onboarding, holds the
// game's three ad units, loads and shows ads, hears the service's nineteen events, reports
// every ad view to the attribution service, and hands a rewarded video's reward to the game
// on a later frame, never from inside a service event.
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "platform/AdsDevice.h"

namespace thunk {

class GameManager;

class AdsManager : public engine::Component, public platform::AdsListener {
 public:
  void Awake() override;
  void OnDestroy() override;
  // Hands over the reward of a rewarded video once it was both rewarded and closed.
  void Update() override;

  // The player's consent as saved in the records.
  bool PrivacyPolicyAgree() const;
  bool Inited() const { return inited; }
  int RewardedSessionCounter() const { return rewardedSessionCounter; }

  // Starts the service with consent from onboarding state 30 on; later calls pass the
  // consent on.
  void ActivateADS();
  // Registers the events, hands the SDK key over and starts the service (once); refused with
  // a logged error when a setting is malformed.
  void Init();
  void ShowMediationDebugger();
  void CacheRewardedVideo();
  bool IsRewardedVideoLoaded() const;
  // Shows a ready rewarded video; with none ready it starts a load and drops the callback.
  void ShowRewardVideo(std::function<void()> callback, const std::string& placement);
  void ShowInterstitial(const std::string& placement);
  bool IsInterstitialLoaded() const;
  void CacheInterstitial();
  // The banner from onboarding state 32 on, without no-ads.
  void EnableBanner();
  void ShowBanner();
  void InitializeBannerAds();
  void SwapBanners(bool active);
  // Hides and destroys the banner.
  void OffBanner();
  // Tells the service the player's consent as it stands.
  void UpdateConsent();
  void MuteSound(bool) {}

  // Whether a setting has the service's form.
  static bool ValidSdkKey(const std::string& key);
  static bool ValidAdUnitId(const std::string& unit);

  // The service's events.
  void Initialized(const platform::AdsSdkConfiguration& configuration) override;
  void OnRewardedAdLoadedEvent(const std::string& unit) override;
  void OnRewardedAdFailedEvent(const std::string& unit, int errorCode) override;
  void OnRewardedAdFailedToDisplayEvent(const std::string& unit, int errorCode) override;
  void OnRewardedAdDisplayedEvent(const std::string& unit, const std::string& networkName) override;
  void OnRewardedAdClickedEvent(const std::string& unit) override;
  void OnRewardedAdDismissedEvent(const std::string& unit) override;
  void OnRewardedAdReceivedRewardEvent(const std::string& unit, const std::string& label, int amount) override;
  void OnInterstitialLoadedEvent(const std::string& unit) override;
  void OnInterstitialFailedEvent(const std::string& unit, int errorCode) override;
  void InterstitialFailedToDisplayEvent(const std::string& unit, int errorCode) override;
  void OnInterstitialDismissedEvent(const std::string& unit) override;
  void OnInterstitialDisplayedEvent(const std::string& unit, const std::string& networkName) override;
  void OnInterstitialClickedEvent(const std::string& unit) override;
  void OnBannerAdClickedEvent(const std::string& unit) override;
  void OnBannerAdCollapsedEvent(const std::string& unit) override;
  void OnBannerAdExpandedEvent(const std::string& unit) override;
  void OnBannerAdLoadedEvent(const std::string& unit) override;
  void OnBannerAdLoadFailedEvent(const std::string& unit, int errorCode) override;

  // Set in the scene: opens the mediation debugger once the service is up.
  bool debug = false;
  std::function<void()> rewardedVideoCallback;
  int interstitialSessionCounter = 0;
  int rewardedSessionCounter = 0;
  bool invokedRewardedCallback = false;
  bool invokedClosedCallback = false;
  bool inited = false;
  bool bannerLoaded = false;
  std::string currentPlacement;
  std::string currentNetworkName;
  // Scene settings: 16 lower-case hex digits each, and the 86-character SDK key.
  std::string rewardedAdUnitId;
  std::string interstitialAdUnitId;
  std::string bannerAdUnitId;
  std::string sdkKey;

  // A failed load is tried again after kRetrySeconds; after kQuickRetries failures in a row
  // the wait doubles up to kMaxRetrySeconds, until a load succeeds.
  static constexpr double kRetrySeconds = 3;
  static constexpr int kQuickRetries = 3;
  static constexpr double kMaxRetrySeconds = 300;
  int rewardedLoadFailures = 0;
  int interstitialLoadFailures = 0;

 private:
  static double RetryDelay(int failures);
  engine::Task ReloadLater(bool rewarded, double seconds);
  void Report(const char* adType, const char* result);

  GameManager* gameManager_ = nullptr;
  bool initStarted_ = false;
};

}  // namespace thunk
