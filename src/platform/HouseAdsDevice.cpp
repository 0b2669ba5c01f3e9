/*
 * Runs an ad service from a local catalogue: Initialize reads the ads and banner strips, Load
 * decodes one ad into the slot of its format, and Show moves that slot into showing_ and opens the
 * layer over the scene. The layer reports back through the Layer methods, and LayerClosed ends the
 * show and uncovers the scene. Listener calls are queued by Post and run only from Frame, so no
 * caller gets its result inside its own call. The slots and showing_ point into ads_, which must
 * therefore stay unchanged once Initialize has filled it.
 */
#include "platform/HouseAdsDevice.h"

#include <algorithm>
#include <cctype>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/World.h"
#include "engine/ui/AtlasUiFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FrameSequencePlayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "platform/HouseAdLayer.h"
#include "platform/Platform.h"

namespace thunk::platform {

namespace {

void Log(const std::string& text) { engine::Log::Info("[house] " + text); }

bool ValidKey(const std::string& key) {
  // The lambda takes unsigned char because isalnum is undefined for the negative values a plain
  // char can hold for bytes above 127.
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

// Sixteen lower-case hex digits: "0123456789abcdef" passes, the same text in capitals does not.
bool ValidUnit(const std::string& unit) {
  return unit.size() == 16 &&
         std::all_of(unit.begin(), unit.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The text for the device's language, else the English one.
std::string InLanguage(const engine::Json& texts) {
  // A plain string serves whatever the language. Other values that are not objects, such as the
  // null passed for an absent headline, give an empty text.
  if (texts.is_string()) return texts.get<std::string>();
  if (!texts.is_object()) return "";
  const std::string& language = engine::Application::SystemLanguage();
  if (auto it = texts.find(language); it != texts.end() && it->is_string()) return it->get<std::string>();
  return texts.value("English", std::string());
}

// A picture of the catalogue, decoded; nullopt with the error code.
int ReadPicture(const std::string& asset, engine::Image& out) {
  const auto file = engine::Resources::FindFile(asset);
  if (!file) {
    engine::Log::Error("[house] the ad picture " + asset + " is missing");
    return AdError::kFileMissing;
  }
  if (!engine::Png::Read(*file, out)) {
    engine::Log::Error("[house] the ad picture " + asset + " is not a picture");
    return AdError::kFileBroken;
  }
  // Callers test the result with `if (int error = ...)`, so 0 has to stay reserved for success.
  return 0;
}

}  // namespace

HouseAdsDevice::HouseAdsDevice(engine::World& world, std::string catalogue)
    : world_(world), catalogue_(std::move(catalogue)) {}

HouseAdsDevice::~HouseAdsDevice() = default;

bool HouseAdsDevice::ReadCatalogue() {
  ads_.clear();
  strips_.clear();
  const auto json = engine::Resources::LoadJson(catalogue_);
  if (!json || !json->is_object()) {
    engine::Log::Error("[house] the house ads " + catalogue_ + " are missing or broken: no ad will fill");
    return false;
  }
  // The member's present value is the default, so a catalogue without the key keeps it: 5 seconds
  // here and 20 for the banner unless someone set another.
  interstitialSeconds = json->value("interstitialSeconds", interstitialSeconds);
  bannerSeconds = json->value("bannerSeconds", bannerSeconds);
  for (const engine::Json& a : json->value("ads", engine::Json::array())) {
    if (!a.is_object()) continue;
    HouseAd ad;
    ad.id = a.value("id", std::string());
    const std::string format = a.value("format", std::string());
    if (format != "interstitial" && format != "rewarded") {
      engine::Log::Error("[house] the ad " + ad.id + " has no format interstitial or rewarded; left out");
      continue;
    }
    ad.format = format == "rewarded" ? AdFormat::Rewarded : AdFormat::Interstitial;
    ad.picture = a.value("picture", std::string());
    ad.sheet = a.value("sheet", std::string());
    ad.columns = a.value("columns", 1);
    ad.rows = a.value("rows", 1);
    ad.frames = a.value("frames", 1);
    ad.seconds = a.value("seconds", 15.0);
    // Falls back to the ad's own length: with "seconds" 30 and no "clipSeconds" the clip's single
    // run takes 30 seconds.
    ad.clipSeconds = a.value("clipSeconds", ad.seconds);
    ad.link = a.value("link", std::string());
    ad.headline = InLanguage(a.value("headline", engine::Json()));
    ads_.push_back(std::move(ad));
  }
  for (const engine::Json& b : json->value("banners", engine::Json::array()))
    if (b.is_object())
      strips_.push_back({b.value("picture", std::string()), InLanguage(b.value("text", engine::Json())), b.value("link", std::string())});
  return true;
}

void HouseAdsDevice::Initialize() {
  if (initialized_) return;
  // A rejected key posts no event and leaves initialized_ false, so Initialize can be called again
  // after another SetSdkKey.
  if (!ValidKey(sdkKey_)) {
    engine::Log::Error("[house] the SDK key is not 86 letters, digits or '-': the service does not start");
    return;
  }
  // The result is not needed here: after a failed read the service still starts, with empty lists,
  // and a load with a valid unit then ends in kNoFill.
  ReadCatalogue();
  initialized_ = true;
  Log("initialised with " + std::to_string(ads_.size()) + " ads and " + std::to_string(strips_.size()) + " banner strips");
  Post([this] {
    if (listener_) listener_->Initialized({"DoesNotApply"});
  });
}

// Fills the picture, and for a rewarded ad the clip too, and returns 0. On an error `out` is left
// as it was, so Load can drop it and keep its slot empty.
int HouseAdsDevice::Decode(const HouseAd& ad, Loaded& out) const {
  engine::Image image;
  if (ad.format == AdFormat::Interstitial) {
    if (int error = ReadPicture(ad.picture, image)) return error;
    auto texture = std::make_shared<engine::Texture>();
    texture->image = std::move(image);
    texture->name = ad.id;
    out.picture = engine::Sprite::Create(std::move(texture));
    return 0;
  }
  if (int error = ReadPicture(ad.sheet, image)) return error;
  auto clip = engine::FrameSequence::FromSheet(std::move(image), ad.columns, ad.rows, ad.frames, ad.clipSeconds);
  if (!clip) {
    engine::Log::Error("[house] the clip " + ad.sheet + " does not hold " + std::to_string(ad.frames) + " frames");
    return AdError::kFileBroken;
  }
  // The first frame doubles as the layer's picture. It has to be taken before the move below,
  // which leaves `clip` null.
  out.picture = clip->frames.front();
  out.clip = std::move(clip);
  return 0;
}

// Checks run from cheap to costly: the unit, the slot, the candidates, then the decoding. Decoding
// happens inside this call; just the outcome waits for the next Frame.
void HouseAdsDevice::Load(AdFormat format, const std::string& unit) {
  // A load before Initialize, or one for a banner, ends without any event.
  if (!initialized_ || format == AdFormat::Banner) return;
  const bool rewarded = format == AdFormat::Rewarded;
  // The unit is captured by value, since the caller's string may be gone when Frame runs the
  // event. The listener is looked up at delivery, not here.
  auto fail = [this, rewarded, unit](int code) {
    Post([this, rewarded, unit, code] {
      if (!listener_) return;
      if (rewarded)
        listener_->OnRewardedAdFailedEvent(unit, code);
      else
        listener_->OnInterstitialFailedEvent(unit, code);
    });
  };
  if (!ValidUnit(unit)) return fail(AdError::kBadUnit);
  // Each format holds one loaded ad. While it waits to be shown, a further load keeps it and posts
  // nothing, whichever unit was asked for.
  if (Slot(format)) return;
  std::vector<const HouseAd*> candidates;
  for (const HouseAd& ad : ads_)
    if (ad.format == format) candidates.push_back(&ad);
  if (candidates.empty()) return fail(AdError::kNoFill);
  size_t& next = rewarded ? nextRewarded_ : nextInterstitial_;
  // Takes the candidates in turn: with three of them, successive loads pick 0, 1, 2, 0. The
  // counter moves on before decoding, so after a broken file the next load tries the next ad. The
  // reference is to the element in ads_, not to the local list, and so stays valid in the slot.
  const HouseAd& ad = *candidates[next++ % candidates.size()];
  Loaded loaded{&ad, unit, nullptr, nullptr};
  if (int error = Decode(ad, loaded)) return fail(error);
  Slot(format) = std::move(loaded);
  Post([this, rewarded, unit] {
    if (!listener_) return;
    if (rewarded)
      listener_->OnRewardedAdLoadedEvent(unit);
    else
      listener_->OnInterstitialLoadedEvent(unit);
  });
}

bool HouseAdsDevice::IsReady(AdFormat format, const std::string& unit) const {
  const auto& slot = Slot(format);
  // The unit must be the one the ad was loaded for; the slot does not serve other units of the
  // same format.
  return initialized_ && format != AdFormat::Banner && slot && slot->unit == unit;
}

std::string HouseAdsDevice::NetworkName(AdFormat format, const std::string& unit) const {
  return IsReady(format, unit) ? kNetworkName : "";
}

void HouseAdsDevice::Show(AdFormat format, const std::string& unit, const std::string& placement) {
  const bool rewarded = format == AdFormat::Rewarded;
  if (format == AdFormat::Banner) return;
  // One show at a time. A refusal while another ad is up leaves a loaded ad in its slot, so it can
  // be shown later.
  if (!IsReady(format, unit) || showing_) {
    Post([this, rewarded, unit] {
      if (!listener_) return;
      if (rewarded)
        listener_->OnRewardedAdFailedToDisplayEvent(unit, AdError::kNotReady);
      else
        listener_->InterstitialFailedToDisplayEvent(unit, AdError::kNotReady);
    });
    return;
  }
  showing_ = std::move(Slot(format));
  // Moving from an optional leaves it engaged with an emptied value. Without the reset, Load would
  // take the slot as still full and never refill it.
  Slot(format).reset();
  Log("show " + showing_->ad->id + " for " + placement);
  HouseAdLayer* layer = HouseAdLayer::Open(world_, *this, *showing_->ad, showing_->picture, showing_->clip, interstitialSeconds);
  layer_ = &layer->GetGameObject();
  // Only the object is hidden; bannerVisible_ keeps the game's wish, which LayerClosed reads to
  // bring the banner back.
  if (banner_) banner_->SetActive(false);
  Cover(true);
  Post([this, rewarded, unit] {
    if (!listener_) return;
    if (rewarded)
      listener_->OnRewardedAdDisplayedEvent(unit, kNetworkName);
    else
      listener_->OnInterstitialDisplayedEvent(unit, kNetworkName);
  });
}

// Covering sends focus loss, then pause, then suspends; uncovering undoes that in reverse.
// Suspension goes on last and comes off first, so the scene gets these messages while it is not
// suspended.
void HouseAdsDevice::Cover(bool covered) {
  Platform& platform = Platform::Of(world_);
  if (!covered) world_.SetSuspended(false);
  // A set handler replaces the focus and pause messages, but the suspension still happens around
  // it.
  if (platform.onCovered) {
    platform.onCovered(covered);
  } else if (covered) {
    world_.SendApplicationFocus(false);
    world_.SendApplicationPause(true);
  } else {
    world_.SendApplicationPause(false);
    world_.SendApplicationFocus(true);
  }
  if (covered) world_.SetSuspended(true);
}

HouseAdLayer* HouseAdsDevice::Layer() const { return layer_ ? layer_->GetComponent<HouseAdLayer>() : nullptr; }

HouseBanner* HouseAdsDevice::Banner() const { return banner_ ? banner_->GetComponent<HouseBanner>() : nullptr; }

void HouseAdsDevice::LayerClicked() {
  if (!showing_) return;
  const bool rewarded = showing_->ad->format == AdFormat::Rewarded;
  const std::string unit = showing_->unit;
  // An ad without a link still reports the click; only the browser is skipped.
  if (!showing_->ad->link.empty()) Platform::Of(world_).Browser().OpenUrl(showing_->ad->link);
  Post([this, rewarded, unit] {
    if (!listener_) return;
    if (rewarded)
      listener_->OnRewardedAdClickedEvent(unit);
    else
      listener_->OnInterstitialClickedEvent(unit);
  });
}

// Posts the reward and leaves the show open. Each call posts another one, so the layer has to call
// this once per show, and before LayerClosed, after which it does nothing.
void HouseAdsDevice::LayerRewarded() {
  if (!showing_) return;
  const std::string unit = showing_->unit;
  Post([this, unit] {
    if (listener_) listener_->OnRewardedAdReceivedRewardEvent(unit, "coins", 1);
  });
}

void HouseAdsDevice::LayerClosed() {
  // A second close finds no show and returns, so the scene is uncovered and the dismissal posted
  // once.
  if (!showing_) return;
  // Both values are copied out first because the reset below destroys the show they come from.
  const bool rewarded = showing_->ad->format == AdFormat::Rewarded;
  const std::string unit = showing_->unit;
  showing_.reset();
  if (layer_) world_.Destroy(layer_.Get());
  layer_ = nullptr;
  // Shows the banner again only if the game still wants it; ShowBanner and HideBanner may have
  // changed that during the ad.
  if (banner_ && bannerVisible_) banner_->SetActive(true);
  Cover(false);
  Post([this, rewarded, unit] {
    if (!listener_) return;
    if (rewarded)
      listener_->OnRewardedAdDismissedEvent(unit);
    else
      listener_->OnInterstitialDismissedEvent(unit);
  });
}

void HouseAdsDevice::Post(std::function<void()> event) { events_.push_back(std::move(event)); }

// Delivers the queued events first, then moves the layer on, then the banner. What the layer posts
// while advancing therefore waits for the next call.
void HouseAdsDevice::Frame(double dt) {
  if (!events_.empty()) {
    // The swap lets listeners post while the loop runs: their events go into the emptied events_
    // and come a frame later, without disturbing the iteration.
    running_.swap(events_);
    for (auto& event : running_) event();
    running_.clear();
  }
  // Looked up after the events, since a listener may have just opened an ad. The layer advances
  // even while the world is suspended, or its countdown would stand still.
  if (HouseAdLayer* layer = Layer()) layer->Advance(dt);
  HouseBanner* banner = Banner();
  // The banner's clock stops while it is hidden or the world is suspended. The check for empty
  // strips also keeps the modulo below from dividing by zero.
  if (!banner || !banner_->ActiveSelf() || strips_.empty() || world_.Suspended()) return;
  banner->shownFor += dt;
  if (banner->shownFor < bannerSeconds) return;
  banner->shownFor = 0;
  // CreateBanner decoded one picture per strip, so this index fits both lists. With three strips
  // it runs 0, 1, 2, 0.
  banner->shown = (banner->shown + 1) % static_cast<int>(stripPictures_.size());
  if (banner->strip) banner->strip->SetSprite(stripPictures_[static_cast<size_t>(banner->shown)]);
  if (banner->text) banner->text->SetText(strips_[static_cast<size_t>(banner->shown)].text);
}

// --- the banner ---------------------------------------------------------------------------

void HouseAdsDevice::CreateBanner(const std::string& unit) {
  // An existing banner is kept whatever unit is passed, and no event follows; DestroyBanner has to
  // come first.
  if (!initialized_ || banner_) return;
  bannerUnit_ = unit;
  int error = ValidUnit(unit) ? 0 : AdError::kBadUnit;
  stripPictures_.clear();
  // All strips or none: the first picture that cannot be read ends the loop, and the pictures
  // already decoded are thrown away below. A bad unit skips the decoding altogether.
  for (const Strip& strip : strips_) {
    if (error) break;
    engine::Image image;
    error = ReadPicture(strip.picture, image);
    if (error) break;
    auto texture = std::make_shared<engine::Texture>();
    texture->image = std::move(image);
    stripPictures_.push_back(engine::Sprite::Create(std::move(texture)));
  }
  if (!error && strips_.empty()) error = AdError::kNoFill;
  if (error) {
    stripPictures_.clear();
    Post([this, unit, error] {
      if (listener_) listener_->OnBannerAdLoadFailedEvent(unit, error);
    });
    return;
  }
  engine::GameObject* canvas = world_.CreateGameObject(HouseBanner::kName);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>(engine::CanvasScalerDef{.matchWidthOrHeight = 0.5f});
  canvas->AddComponent<engine::Canvas>(engine::CanvasDef{.sortingOrder = kBannerSortingOrder});
  auto* banner = canvas->AddComponent<HouseBanner>();
  banner->device = this;
  // A strip at the bottom centre, as low as the game's screens leave room for under their
  // down bar: the picture on the left, the line on a dark plate.
  engine::GameObject* stripGo = world_.CreateGameObject("Strip", &canvas->GetTransform());
  stripGo->AddComponent<engine::RectTransform>(engine::RectDef{
      .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 0}, .sizeDelta = {kBannerWidth, kBannerHeight}});
  stripGo->AddComponent<engine::UiImage>(engine::UiImageDef{.color = engine::Color::FromBytes(22, 26, 52, 240)});
  // The button sits on the plate. Picture and text are no raycast targets, so a tap on them goes
  // to the plate.
  stripGo->AddComponent<engine::Button>()->onClick.Add(banner, &HouseBanner::Click);
  engine::GameObject* pictureGo = world_.CreateGameObject("Picture", &stripGo->GetTransform());
  // The anchors split the plate at 36 percent: 360 of its 1000 units for the picture, the other
  // 640 for the text.
  pictureGo->AddComponent<engine::RectTransform>(engine::RectDef{.anchorMin = {0, 0}, .anchorMax = {0.36f, 1}, .sizeDelta = {0, 0}});
  banner->strip = pictureGo->AddComponent<engine::UiImage>(engine::UiImageDef{.sprite = stripPictures_.front(), .raycastTarget = false});
  engine::GameObject* textGo = world_.CreateGameObject("Text", &stripGo->GetTransform());
  textGo->AddComponent<engine::RectTransform>(engine::RectDef{
      .anchorMin = {0.36f, 0}, .anchorMax = {1, 1}, .sizeDelta = {-20, -6}});
  banner->text = textGo->AddComponent<engine::Text>(engine::TextDef{.font = &engine::AtlasUiFont::Standard(),
                                                                      .fontSize = 36,
                                                                      .color = engine::Color::White(),
                                                                      .alignment = engine::TextAnchor::MiddleCenter,
                                                                      .resizeTextForBestFit = true,
                                                                      .resizeTextMinSize = 20,
                                                                      .resizeTextMaxSize = 36,
                                                                      .raycastTarget = false});
  banner->text->SetText(strips_.front().text);
  // Created hidden: loading and showing are separate steps, and ShowBanner must follow.
  canvas->SetActive(false);
  banner_ = canvas;
  bannerVisible_ = false;
  Post([this, unit] {
    if (listener_) listener_->OnBannerAdLoadedEvent(unit);
  });
}

void HouseAdsDevice::ShowBanner(const std::string& unit) {
  if (!banner_ || unit != bannerUnit_) return;
  bannerVisible_ = true;
  // During an ad only the wish is recorded, and LayerClosed then activates the banner.
  if (!showing_) banner_->SetActive(true);
}

void HouseAdsDevice::HideBanner(const std::string& unit) {
  if (!banner_ || unit != bannerUnit_) return;
  // Cleared even when an ad already hides the banner, so that closing the ad does not bring it
  // back.
  bannerVisible_ = false;
  banner_->SetActive(false);
}

void HouseAdsDevice::DestroyBanner(const std::string& unit) {
  if (!banner_ || unit != bannerUnit_) return;
  world_.Destroy(banner_.Get());
  // Emptying the reference is what lets CreateBanner build a new banner.
  banner_ = nullptr;
  bannerVisible_ = false;
}

void HouseAdsDevice::BannerClicked() {
  HouseBanner* banner = Banner();
  if (!banner || strips_.empty()) return;
  const Strip& strip = strips_[static_cast<size_t>(banner->shown) % strips_.size()];
  if (!strip.link.empty()) Platform::Of(world_).Browser().OpenUrl(strip.link);
  const std::string unit = bannerUnit_;
  Post([this, unit] {
    if (listener_) listener_->OnBannerAdClickedEvent(unit);
  });
}

void HouseAdsDevice::ShowMediationDebugger() {
  Log(std::string("mediation debugger: network ") + kNetworkName + ", " + std::to_string(ads_.size()) + " ads, interstitial " +
      (interstitial_ ? "ready" : "not ready") + ", rewarded " + (rewarded_ ? "ready" : "not ready") + ", banner " +
      (banner_ ? (bannerVisible_ ? "shown" : "hidden") : "none"));
}

}  // namespace thunk::platform
