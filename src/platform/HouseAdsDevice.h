#pragma once
// The desktop's ad-mediation service: house ads of the game itself, from data/Ads. An
// interstitial is a picture and a headline whose close button comes after its countdown; a
// rewarded ad is a clip (a frame sequence) with a caption that counts its length down with a
// close button from the start: closed early it is a close without reward, at the end the
// reward is reported and the player closes it. A load decodes the ad's pictures (a missing
// or broken file fails with an error code); a show opens a full-screen layer above every
// canvas that takes all input, delivers the phone's focus loss and pause to the scene and
// suspends it until the close, which delivers the resume and the focus. The banner rotates
// three strips at the bottom centre. Events come on the next frame of the service.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/json/JsonFwd.h"
#include "platform/AdsDevice.h"

namespace engine {
struct FrameSequence;
class GameObject;
struct Sprite;
class World;
}  // namespace engine

namespace thunk::platform {

class HouseAdLayer;
class HouseBanner;

// One house ad of the catalogue.
struct HouseAd {
  std::string id;
  AdFormat format = AdFormat::Interstitial;
  std::string picture;  // interstitial: the picture's asset path
  std::string sheet;    // rewarded: the clip's sheet
  int columns = 1, rows = 1, frames = 1;
  double seconds = 15;      // rewarded: the ad's length
  double clipSeconds = 15;  // rewarded: one run of the clip, looped for the ad's length
  std::string headline;  // interstitial headline or rewarded caption, in the device's language
  std::string link;
};

class HouseAdsDevice final : public AdsDevice {
 public:
  static constexpr const char* kNetworkName = "house";
  static constexpr int kSortingOrder = 32100;       // above every canvas of the game
  static constexpr int kBannerSortingOrder = 31000;  // above the game, below the ad layer
  // The banner's box in canvas units (of 1080 x 1920).
  static constexpr float kBannerWidth = 1000, kBannerHeight = 50;

  // `catalogue`: the asset path of the house ads (data/Ads/HouseAds.json).
  explicit HouseAdsDevice(engine::World& world, std::string catalogue = "Ads/HouseAds");
  ~HouseAdsDevice() override;

  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void SetHasUserConsent(bool consent) override { consent_ = consent; }
  bool HasUserConsent() const override { return consent_; }
  void SetIsAgeRestrictedUser(bool) override {}
  void SetDoNotSell(bool) override {}

  void Load(AdFormat format, const std::string& unit) override;
  bool IsReady(AdFormat format, const std::string& unit) const override;
  std::string NetworkName(AdFormat format, const std::string& unit) const override;
  void Show(AdFormat format, const std::string& unit, const std::string& placement) override;

  void CreateBanner(const std::string& unit) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void DestroyBanner(const std::string& unit) override;
  void ShowMediationDebugger() override;
  void Frame(double dt) override;

  // The open layer (nullptr when none): its countdown, close button and picture, for tests
  // and the dump.
  HouseAdLayer* Layer() const;
  HouseBanner* Banner() const;
  const std::vector<HouseAd>& Ads() const { return ads_; }
  // Seconds an interstitial waits before its close button shows.
  double interstitialSeconds = 5;
  // Seconds each banner strip stays.
  double bannerSeconds = 20;

  // Called by the layer.
  void LayerClicked();
  void LayerClosed();
  void LayerRewarded();
  void BannerClicked();

 private:
  struct Loaded {
    const HouseAd* ad = nullptr;
    std::string unit;
    std::shared_ptr<engine::Sprite> picture;
    std::shared_ptr<const engine::FrameSequence> clip;
  };
  bool ReadCatalogue();
  // The pictures of an ad; an error code when one is missing or broken.
  int Decode(const HouseAd& ad, Loaded& out) const;
  void Post(std::function<void()> event);
  void Cover(bool covered);
  std::optional<Loaded>& Slot(AdFormat format) { return format == AdFormat::Rewarded ? rewarded_ : interstitial_; }
  const std::optional<Loaded>& Slot(AdFormat format) const {
    return format == AdFormat::Rewarded ? rewarded_ : interstitial_;
  }

  engine::World& world_;
  std::string catalogue_;
  std::string sdkKey_;
  bool initialized_ = false;
  bool consent_ = false;
  std::vector<HouseAd> ads_;
  struct Strip {
    std::string picture, text, link;
  };
  std::vector<Strip> strips_;
  std::vector<std::shared_ptr<engine::Sprite>> stripPictures_;
  bool bannerVisible_ = false;
  size_t nextInterstitial_ = 0, nextRewarded_ = 0;
  std::optional<Loaded> interstitial_, rewarded_;
  // The show on screen.
  std::optional<Loaded> showing_;
  engine::Ref<engine::GameObject> layer_;
  engine::Ref<engine::GameObject> banner_;
  std::string bannerUnit_;
  std::vector<std::function<void()>> events_, running_;
};

}  // namespace thunk::platform
