/*
 * Copies ad settings from parsed JSON into the ads manager and the cross-promotion control,
 * overwriting each listed field, so a missing key resets it to an empty string or false.
 */
#include "scene/AdsBuilder.h"

#include "engine/json/Json.h"
#include "services/AdsManager.h"
#include "services/RewardedCrossPromoControl.h"

namespace thunk::scene {

// The defaults cover missing keys only; tuning itself has to be a JSON object.
void ConfigureAds(const engine::Json& tuning, AdsManager& ads) {
  ads.sdkKey = tuning.value("sdkKey", std::string());
  ads.rewardedAdUnitId = tuning.value("rewardedAdUnitId", std::string());
  ads.interstitialAdUnitId = tuning.value("interstitialAdUnitId", std::string());
  ads.bannerAdUnitId = tuning.value("bannerAdUnitId", std::string());
  ads.debug = tuning.value("debug", false);
}

void ConfigureCrossPromo(const engine::Json& tuning, RewardedCrossPromoControl& promo) {
  promo.colouringAppId = tuning.value("colouringAppId", std::string());
  promo.trackerLink = tuning.value("trackerLink", std::string());
  promo.impressionUrl = tuning.value("impressionUrl", std::string());
}

}  // namespace thunk::scene
