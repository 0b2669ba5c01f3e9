#pragma once
// The ads device of tests: records every call and serves what the test made ready.
// Initialize succeeds at once unless initializes is off; loads make nothing ready by
// themselves; a show stays on screen until the test ends it.
#include <map>
#include <string>
#include <vector>

#include "platform/AdsDevice.h"

namespace thunk::platform {

class RecordingAdsDevice final : public AdsDevice {
 public:
  struct Call {
    std::string method;
    AdFormat format = AdFormat::Banner;
    std::string placement;  // Show only
  };

  void Initialize(const AdConsent& consent) override {
    calls_.push_back({"Initialize"});
    lastConsent = consent;
    if (initializes) initialized_ = true;
  }
  bool IsInitialized() const override { return initialized_; }
  void Load(AdFormat format) override { calls_.push_back({"Load", format}); }
  bool IsReady(AdFormat format) const override {
    auto it = ready_.find(format);
    return initialized_ && it != ready_.end() && it->second;
  }
  int Show(AdFormat format, const std::string& placement) override {
    calls_.push_back({"Show", format, placement});
    if (!IsReady(format)) return 0;
    ready_[format] = false;
    shows_[++lastShow_] = AdShow::Showing;
    return lastShow_;
  }
  AdShow PollShow(int show) override {
    auto it = shows_.find(show);
    return it == shows_.end() ? AdShow::Failed : it->second;
  }
  void SetBanner(bool visible) override {
    calls_.push_back({visible ? "BannerOn" : "BannerOff", AdFormat::Banner});
    bannerVisible = visible;
  }

  void ShowMediationDebugger() override { calls_.push_back({"ShowMediationDebugger"}); }

  // The test's side.
  void SetReady(AdFormat format, bool ready = true) { ready_[format] = ready; }
  void EndShow(int show, AdShow how) { shows_[show] = how; }
  int LastShow() const { return lastShow_; }
  const std::vector<Call>& Calls() const { return calls_; }
  int Count(const std::string& method, AdFormat format, const std::string& placement) const {
    int n = 0;
    for (const Call& c : calls_) n += c.method == method && c.format == format && c.placement == placement;
    return n;
  }

  bool initializes = true;
  bool bannerVisible = false;
  AdConsent lastConsent;

 private:
  bool initialized_ = false;
  std::map<AdFormat, bool> ready_;
  std::map<int, AdShow> shows_;
  int lastShow_ = 0;
  std::vector<Call> calls_;
};

}  // namespace thunk::platform
