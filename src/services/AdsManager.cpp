/*
 * Drives the platform's ad service: start-up behind consent and progress gates, then loading,
 * showing and reporting of rewarded, interstitial and banner ads. ActivateADS leads to Init, and
 * the service answers through Initialized, after which the `inited` flag opens the other calls.
 * Showing an ad records its placement and network for the reports sent by later events. A rewarded
 * video's callback is not run by the events themselves: they set two flags, and Update runs it
 * once both are set.
 */
#include "services/AdsManager.h"

#include "screens/FirstDateGates.h"

#include <algorithm>
#include <cctype>

#include "core/PlayerDataCollectorModule.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "platform/Platform.h"
#include "services/AdsModule.h"
#include "services/AnalyticsManager.h"

namespace thunk {

namespace {

platform::AdsDevice& Device() { return platform::Platform::Current().Ads(); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

void Log(const std::string& text) { engine::Log::Info("[AdsManager] " + text); }

AdsModule* Front() {
  GameManager* gm = ServiceProvider::GameManager();
  return gm ? gm->adsModule.Get() : nullptr;
}

}  // namespace

void AdsManager::Awake() {
  gameManager_ = ServiceProvider::GameManager();
  invokedRewardedCallback = false;
  invokedClosedCallback = false;
}

// Unregisters just when this object is still the listener, so that a successor's registration
// survives.
void AdsManager::OnDestroy() {
  if (auto* platform = GetWorld().GetSystem<platform::Platform>(); platform && platform->Ads().Listener() == this)
    platform->Ads().SetListener(nullptr);
}

// A missing game manager or data collector counts as no consent.
bool AdsManager::PrivacyPolicyAgree() const {
  return gameManager_ && gameManager_->pdCollector && gameManager_->DataU6().policyAgree;
}

bool AdsManager::ValidSdkKey(const std::string& key) {
  // The lambda takes unsigned char because std::isalnum is undefined for negative values.
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

bool AdsManager::ValidAdUnitId(const std::string& unit) {
  return unit.size() == 16 &&
         std::all_of(unit.begin(), unit.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void AdsManager::ActivateADS() {
  // Without consent, or before the required progress, nothing is started; a later call can still
  // pass.
  if (!PrivacyPolicyAgree() || !gameManager_ || gameManager_->FirstDateState() < first_date_gates::kAdsFrom) return;
  // Once the service runs, a repeated call just passes on the current consent.
  if (inited) {
    UpdateConsent();
    return;
  }
  Init();
}

// The ids are all checked before giving up, so one run logs each malformed one. A failed check
// leaves initStarted_ false, and a later call checks again.
void AdsManager::Init() {
  if (inited || initStarted_) return;
  bool valid = true;
  if (!ValidSdkKey(sdkKey)) {
    engine::Log::Error("[AdsManager] the SDK key is not 86 letters, digits or '-'; the ad service is not started");
    valid = false;
  }
  for (const auto& [name, unit] : {std::pair<const char*, const std::string&>{"rewarded", rewardedAdUnitId},
                                   {"interstitial", interstitialAdUnitId}, {"banner", bannerAdUnitId}})
    if (!ValidAdUnitId(unit)) {
      engine::Log::Error(std::string("[AdsManager] the ") + name +
                         " ad unit is not 16 lower-case hex digits; the ad service is not started");
      valid = false;
    }
  if (!valid) return;
  initStarted_ = true;
  // The listener goes in before Initialize, so the service has somewhere to report from the start.
  Device().SetListener(this);
  Device().SetSdkKey(sdkKey);
  Device().Initialize();
}

void AdsManager::Initialized(const platform::AdsSdkConfiguration& configuration) {
  if (inited) return;
  Log("sdkConfiguration " + configuration.consentDialogState);
  if (debug) ShowMediationDebugger();
  // The privacy flags are set before the first ad is requested, so that request is already made
  // under them.
  Device().SetHasUserConsent(PrivacyPolicyAgree());
  Device().SetIsAgeRestrictedUser(false);
  Device().SetDoNotSell(false);
  Log(std::string("HasUserConsent ") + TrueFalse(Device().HasUserConsent()));
  // Has to come before the two calls below, which do nothing while it is false.
  inited = true;
  CacheRewardedVideo();
  EnableBanner();
}

void AdsManager::UpdateConsent() {
  if (inited) Device().SetHasUserConsent(PrivacyPolicyAgree());
}

void AdsManager::ShowMediationDebugger() { Device().ShowMediationDebugger(); }

void AdsManager::CacheRewardedVideo() {
  if (inited && !IsRewardedVideoLoaded()) Device().Load(platform::AdFormat::Rewarded, rewardedAdUnitId);
}

bool AdsManager::IsRewardedVideoLoaded() const {
  return inited && Device().IsReady(platform::AdFormat::Rewarded, rewardedAdUnitId);
}

// With no video ready, this drops the callback, asks for a load and shows nothing; the caller has
// to try again.
void AdsManager::ShowRewardVideo(std::function<void()> callback, const std::string& placement) {
  if (!IsRewardedVideoLoaded()) {
    CacheRewardedVideo();
    return;
  }
  // A video closed without reward left its close report and callback behind: they belong
  // to that video, not to this one.
  invokedRewardedCallback = false;
  invokedClosedCallback = false;
  rewardedVideoCallback = std::move(callback);
  ++rewardedSessionCounter;
  // Network and placement are stored before Show because the start, click and complete reports
  // read them.
  currentNetworkName = Device().NetworkName(platform::AdFormat::Rewarded, rewardedAdUnitId);
  currentPlacement = placement;
  Device().Show(platform::AdFormat::Rewarded, rewardedAdUnitId, placement);
}

void AdsManager::ShowInterstitial(const std::string& placement) {
  if (!IsInterstitialLoaded()) {
    CacheInterstitial();
    return;
  }
  ++interstitialSessionCounter;
  currentNetworkName = Device().NetworkName(platform::AdFormat::Interstitial, interstitialAdUnitId);
  currentPlacement = placement;
  Device().Show(platform::AdFormat::Interstitial, interstitialAdUnitId, placement);
}

bool AdsManager::IsInterstitialLoaded() const {
  return inited && Device().IsReady(platform::AdFormat::Interstitial, interstitialAdUnitId);
}

void AdsManager::CacheInterstitial() {
  if (inited && !IsInterstitialLoaded()) Device().Load(platform::AdFormat::Interstitial, interstitialAdUnitId);
}

void AdsManager::EnableBanner() {
  // The banner needs a started service, no purchase of ad removal and enough progress.
  if (inited && gameManager_ && !gameManager_->IsNoAdsPurchased() && gameManager_->FirstDateState() >= first_date_gates::kBannerFrom) ShowBanner();
}

void AdsManager::ShowBanner() {
  if (bannerLoaded) {
    SwapBanners(true);
    return;
  }
  InitializeBannerAds();
  // Marks the banner as created, not as loaded by the service; later calls then show the existing
  // one instead of creating another.
  bannerLoaded = true;
}

void AdsManager::InitializeBannerAds() {
  Device().CreateBanner(bannerAdUnitId);
  Device().ShowBanner(bannerAdUnitId);
}

// Hiding keeps the banner for reuse, whereas OffBanner destroys it. After a purchase this does
// nothing, so removal then goes through OffBanner.
void AdsManager::SwapBanners(bool active) {
  if (!inited || !bannerLoaded || !gameManager_ || gameManager_->IsNoAdsPurchased()) return;
  if (active)
    Device().ShowBanner(bannerAdUnitId);
  else
    Device().HideBanner(bannerAdUnitId);
}

void AdsManager::OffBanner() {
  if (!inited) return;
  Log("OffBanner");
  Device().HideBanner(bannerAdUnitId);
  Device().DestroyBanner(bannerAdUnitId);
  // Cleared so that the next ShowBanner creates a new banner instead of showing the destroyed one.
  bannerLoaded = false;
}

void AdsManager::Update() {
  // Reward and close may arrive in either order; the callback waits for both, so it does not run
  // while the video is still open. A close without a reward never runs it.
  if (!invokedRewardedCallback || !invokedClosedCallback) return;
  invokedRewardedCallback = false;
  invokedClosedCallback = false;
  // The callback is moved out and the member emptied before the call, so a callback that shows
  // another video can store its own without it being wiped here.
  auto callback = std::move(rewardedVideoCallback);
  rewardedVideoCallback = nullptr;
  if (callback) callback();
}

// Up to kQuickRetries failures wait kRetrySeconds; each further one doubles the wait. Two failures
// beyond that give four times kRetrySeconds, unless kMaxRetrySeconds caps it.
double AdsManager::RetryDelay(int failures) {
  double delay = kRetrySeconds;
  for (int i = kQuickRetries; i < failures && delay < kMaxRetrySeconds; ++i) delay *= 2;
  return std::min(delay, kMaxRetrySeconds);
}

// The load calls check readiness again after the wait, so an ad that arrived meanwhile is not
// requested twice.
engine::Task AdsManager::ReloadLater(bool rewarded, double seconds) {
  co_await engine::WaitForSeconds(static_cast<float>(seconds));
  if (rewarded)
    CacheRewardedVideo();
  else
    CacheInterstitial();
}

void AdsManager::Report(const char* adType, const char* result) {
  // The first letter picks the session counter, so a new ad type starting with 'r' would count as
  // rewarded.
  const bool rewarded = adType[0] == 'r';
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->TrackAdView(adType, result, rewarded ? rewardedSessionCounter : interstitialSessionCounter,
                           currentPlacement, currentNetworkName);
}

// --- the service's events ---------------------------------------------------------------

void AdsManager::OnRewardedAdLoadedEvent(const std::string&) {
  Log("OnRewardedAdLoadedEvent");
  // Success resets the count, so the next failure starts again from the short delay.
  rewardedLoadFailures = 0;
  if (AdsModule* front = Front()) front->RewardedVideoLoaded(true);
}

void AdsManager::OnRewardedAdFailedEvent(const std::string&, int errorCode) {
  Log("OnRewardedAdFailedEvent " + std::to_string(errorCode));
  if (AdsModule* front = Front()) front->RewardedVideoLoaded(false);
  // Incremented before use: the first failure calls RetryDelay(1).
  StartTask(ReloadLater(true, RetryDelay(++rewardedLoadFailures)));
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, int errorCode) {
  Log("OnRewardedAdFailedToDisplayEvent " + std::to_string(errorCode));
  if (AdsModule* front = Front()) front->RewardedVideoLoaded(false);
  // A display failure asks for a new video at once; the growing delay applies to failed loads.
  CacheRewardedVideo();
}

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&, const std::string& networkName) {
  Log("OnRewardedAdDisplayedEvent " + networkName);
  Report("rewarded", "start");
}

void AdsManager::OnRewardedAdClickedEvent(const std::string&) {
  Log("OnRewardedAdClickedEvent");
  Report("rewarded", "click");
}

void AdsManager::OnRewardedAdDismissedEvent(const std::string&) {
  Log("OnRewardedAdDismissedEvent");
  // Records the close for Update; the next video is requested without waiting for the callback to
  // run.
  invokedClosedCallback = true;
  CacheRewardedVideo();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const std::string&, int amount) {
  Log("OnRewardedAdReceivedRewardEvent " + std::to_string(amount));
  invokedRewardedCallback = true;
  Report("rewarded", "complete");
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&) {
  Log("OnInterstitialLoadedEvent");
  interstitialLoadFailures = 0;
}

void AdsManager::OnInterstitialFailedEvent(const std::string&, int errorCode) {
  Log("OnInterstitialFailedEvent " + std::to_string(errorCode));
  StartTask(ReloadLater(false, RetryDelay(++interstitialLoadFailures)));
}

void AdsManager::InterstitialFailedToDisplayEvent(const std::string&, int errorCode) {
  Log("InterstitialFailedToDisplayEvent " + std::to_string(errorCode));
  CacheInterstitial();
}

void AdsManager::OnInterstitialDismissedEvent(const std::string&) {
  Log("OnInterstitialDismissedEvent");
  // An interstitial has no reward, so closing it counts as complete, while a rewarded video is
  // complete when its reward arrives.
  Report("interstitial", "complete");
  CacheInterstitial();
}

void AdsManager::OnInterstitialDisplayedEvent(const std::string&, const std::string& networkName) {
  Log("OnInterstitialDisplayedEvent " + networkName);
  Report("interstitial", "start");
}

void AdsManager::OnInterstitialClickedEvent(const std::string&) {
  Log("OnInterstitialClickedEvent");
  Report("interstitial", "click");
}

void AdsManager::OnBannerAdClickedEvent(const std::string&) { Log("OnBannerAdClickedEvent"); }
void AdsManager::OnBannerAdCollapsedEvent(const std::string&) { Log("OnBannerAdCollapsedEvent"); }
void AdsManager::OnBannerAdExpandedEvent(const std::string&) { Log("OnBannerAdExpandedEvent"); }

void AdsManager::OnBannerAdLoadedEvent(const std::string&) {
  Log("OnBannerAdLoadedEvent");
  // Consent or the purchase state may have changed while the banner was loading, so both are
  // checked again and an unwanted banner is destroyed.
  if (!PrivacyPolicyAgree() || (gameManager_ && gameManager_->IsNoAdsPurchased())) OffBanner();
}

// Unlike the other two formats, a failed banner load schedules no retry here.
void AdsManager::OnBannerAdLoadFailedEvent(const std::string&, int errorCode) {
  Log("OnBannerAdLoadFailedEvent " + std::to_string(errorCode));
}

}  // namespace thunk
