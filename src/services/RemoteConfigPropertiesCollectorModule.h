#pragma once
// Typed getters of the remote-configuration values: each reads the platform's remote
// configuration (the activated value, or the registered default), and falls back to its
// own default when the value is missing or not of its type.
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class RemoteConfigPropertiesCollectorModule : public engine::Component {
 public:
  int InstallRewardKnifeNumber() const { return IntValue("InstallRewardKnifeNumber", 95); }
  int OnFocusAdsTime() const { return IntValue("OnFocusAdsTime", 5); }
  int ClimbReviveAvailableHeight() const { return IntValue("ClimbReviveAvailableHeight", 10); }
  // Limited weapon videos per portion (0: no limit) and the pause after a portion, in minutes.
  int RewardedVideoPortion() const { return IntValue("RewardedVideoPortion", 0); }
  int RewardedVideoPauseMinutes() const { return IntValue("RewardedVideoPauseMinutes", 0); }

 private:
  static int IntValue(const std::string& key, int fallback);
};

}  // namespace thunk
