#pragma once
// The ad-mediation service: banner, interstitial and rewarded ads on the game's ad units.
// The game hands it the SDK key, starts it, asks for loads and shows, and hears back
// through one listener with the service's nineteen events. Calls return at once; events come
// later (on a frame) or, where the service knows at once, from inside the call. The null
// device never initialises, so nothing is ever ready.
#include <string>

namespace thunk::platform {

enum class AdFormat { Banner, Interstitial, Rewarded };

struct AdsSdkConfiguration {
  std::string consentDialogState;  // the service's name for its consent dialog's state
};

// Error codes the services report with a failed load or show.
namespace AdError {
constexpr int kNoFill = 204;
constexpr int kFileMissing = -5001;  // a picture of the ad could not be read
constexpr int kFileBroken = -5002;   // ... was not a picture
constexpr int kNotReady = -5003;     // shown while none was loaded
constexpr int kBadUnit = -5004;      // the ad unit is not of the service's form
}  // namespace AdError

// The service's events, in the order the game registers them.
class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void Initialized(const AdsSdkConfiguration& configuration) = 0;
  virtual void OnRewardedAdLoadedEvent(const std::string& unit) = 0;
  virtual void OnRewardedAdFailedEvent(const std::string& unit, int errorCode) = 0;
  virtual void OnRewardedAdFailedToDisplayEvent(const std::string& unit, int errorCode) = 0;
  virtual void OnRewardedAdDisplayedEvent(const std::string& unit, const std::string& networkName) = 0;
  virtual void OnRewardedAdClickedEvent(const std::string& unit) = 0;
  virtual void OnRewardedAdDismissedEvent(const std::string& unit) = 0;
  virtual void OnRewardedAdReceivedRewardEvent(const std::string& unit, const std::string& label, int amount) = 0;
  virtual void OnInterstitialLoadedEvent(const std::string& unit) = 0;
  virtual void OnInterstitialFailedEvent(const std::string& unit, int errorCode) = 0;
  virtual void InterstitialFailedToDisplayEvent(const std::string& unit, int errorCode) = 0;
  virtual void OnInterstitialDismissedEvent(const std::string& unit) = 0;
  virtual void OnInterstitialDisplayedEvent(const std::string& unit, const std::string& networkName) = 0;
  virtual void OnInterstitialClickedEvent(const std::string& unit) = 0;
  virtual void OnBannerAdClickedEvent(const std::string& unit) = 0;
  virtual void OnBannerAdCollapsedEvent(const std::string& unit) = 0;
  virtual void OnBannerAdExpandedEvent(const std::string& unit) = 0;
  virtual void OnBannerAdLoadedEvent(const std::string& unit) = 0;
  virtual void OnBannerAdLoadFailedEvent(const std::string& unit, int errorCode) = 0;
};

class AdsDevice {
 public:
  virtual ~AdsDevice() = default;
  // The listener hears every event from now on; nullptr stops them.
  void SetListener(AdsListener* listener) { listener_ = listener; }
  AdsListener* Listener() const { return listener_; }

  virtual void SetSdkKey(const std::string& key) = 0;
  // Starts the service; Initialized follows once it is up.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual bool HasUserConsent() const = 0;
  virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;

  // Interstitial and rewarded ads on a unit.
  virtual void Load(AdFormat format, const std::string& unit) = 0;
  virtual bool IsReady(AdFormat format, const std::string& unit) const = 0;
  // The network that served the unit's loaded ad ("" when none is loaded).
  virtual std::string NetworkName(AdFormat format, const std::string& unit) const = 0;
  virtual void Show(AdFormat format, const std::string& unit, const std::string& placement) = 0;

  // The banner: created at the bottom centre of the screen on a clear background, then shown,
  // hidden or destroyed.
  virtual void CreateBanner(const std::string& unit) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;

  // Opens the service's own debugging screen (a developer tool); nothing where it has none.
  virtual void ShowMediationDebugger() {}
  // Moves the service on by dt seconds of real time; the platform calls it once a frame,
  // also while the scene is suspended under a full-screen ad.
  virtual void Frame(double /*dt*/) {}

 protected:
  AdsListener* listener_ = nullptr;
};

class NullAdsDevice final : public AdsDevice {
 public:
  void SetSdkKey(const std::string&) override {}
  void Initialize() override {}
  bool IsInitialized() const override { return false; }
  void SetHasUserConsent(bool) override {}
  bool HasUserConsent() const override { return false; }
  void SetIsAgeRestrictedUser(bool) override {}
  void SetDoNotSell(bool) override {}
  void Load(AdFormat, const std::string&) override {}
  bool IsReady(AdFormat, const std::string&) const override { return false; }
  std::string NetworkName(AdFormat, const std::string&) const override { return ""; }
  void Show(AdFormat, const std::string&, const std::string&) override {}
  void CreateBanner(const std::string&) override {}
  void ShowBanner(const std::string&) override {}
  void HideBanner(const std::string&) override {}
  void DestroyBanner(const std::string&) override {}
};

}  // namespace thunk::platform
