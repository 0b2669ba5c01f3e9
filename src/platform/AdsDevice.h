#pragma once
// The ad-mediation service: banner, interstitial and rewarded ads. The game initialises it
// once, asks for loads, and polls whether an ad is ready and how a show went. The null
// device never initialises, so nothing is ever ready.
#include <string>

namespace thunk::platform {

enum class AdFormat { Banner, Interstitial, Rewarded };

// How a show went.
enum class AdShow {
  Showing,  // on screen
  Watched,  // a rewarded ad seen to the end, or an interstitial closed
  Closed,   // a rewarded ad closed early: no reward
  Failed,   // not shown, or an unknown show
};

struct AdConsent {
  bool personalised = false;  // the player agreed to personalised ads
};

class AdsDevice {
 public:
  virtual ~AdsDevice() = default;
  virtual void Initialize(const AdConsent& consent) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Load(AdFormat format) = 0;
  virtual bool IsReady(AdFormat format) const = 0;
  // Starts showing a ready ad under the placement name: a show id above 0, or 0 when none
  // was ready.
  virtual int Show(AdFormat format, const std::string& placement) = 0;
  virtual AdShow PollShow(int show) = 0;
  virtual void SetBanner(bool visible) = 0;
  // Opens the service's own debugging screen (a developer tool); nothing where it has none.
  virtual void ShowMediationDebugger() {}
};

class NullAdsDevice final : public AdsDevice {
 public:
  void Initialize(const AdConsent&) override {}
  bool IsInitialized() const override { return false; }
  void Load(AdFormat) override {}
  bool IsReady(AdFormat) const override { return false; }
  int Show(AdFormat, const std::string&) override { return 0; }
  AdShow PollShow(int) override { return AdShow::Failed; }
  void SetBanner(bool) override {}
};

}  // namespace thunk::platform
