#pragma once
// Typed getters of the remote-configuration values: each reads the platform's remote
// configuration on every call (the value in force, or the registered default), and falls
// back to its own default when the value is missing or not of its type. Values in force
// have passed the key table's checks.
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class RemoteConfigPropertiesCollectorModule : public engine::Component {
 public:
  bool NeedShowOfferwall() const { return BoolValue("NeedShowOfferwall", false); }
  int StoreVersion() const { return IntValue("StoreVersion", 0); }
  int InstallRewardKnifeNumber() const { return IntValue("InstallRewardKnifeNumber", 95); }
  int OnFocusAdsTime() const { return IntValue("OnFocusAdsTime", 5); }
  int ClimbReviveAvailableHeight() const { return IntValue("ClimbReviveAvailableHeight", 10); }
  // Limited weapon videos per portion (0: no limit) and the pause after a portion, in minutes.
  int RewardedVideoPortion() const { return IntValue("RewardedVideoPortion", 0); }
  int RewardedVideoPauseMinutes() const { return IntValue("RewardedVideoPauseMinutes", 0); }
  int RewardedVideoFirstSessionTarget() const { return IntValue("RewardedVideoFirstSessionTarget", 2); }
  int CrossPromoRewardedVideo() const { return IntValue("CrossPromoRewardedVideo", 0); }
  bool PredictedRewardedVideoSessionTarget() const { return BoolValue("PredictedRewardedVideoSessionTarget", false); }
  int RequestIdfaType() const { return IntValue("RequestIdfaType", 0); }

 private:
  static int IntValue(const std::string& key, int fallback);
  static bool BoolValue(const std::string& key, bool fallback);
};

}  // namespace thunk
