#pragma once
// Typed getters of the remote-configuration values: each reads the activated remote value,
// or its registered default while none has arrived.
#include <map>
#include <string>

#include "engine/json/Json.h"
#include "engine/object/Component.h"

namespace thunk {

class RemoteConfigPropertiesCollectorModule : public engine::Component {
 public:
  int InstallRewardKnifeNumber() const { return IntValue("InstallRewardKnifeNumber", 95); }
  int OnFocusAdsTime() const { return IntValue("OnFocusAdsTime", 5); }
  int ClimbReviveAvailableHeight() const { return IntValue("ClimbReviveAvailableHeight", 10); }

  // The values the remote service activated, by key.
  void SetActivatedValue(const std::string& key, engine::Json value) { activated_[key] = std::move(value); }

 private:
  int IntValue(const std::string& key, int fallback) const {
    auto it = activated_.find(key);
    if (it == activated_.end() || !it->second.is_number()) return fallback;
    return it->second.get<int>();
  }
  std::map<std::string, engine::Json> activated_;
};

}  // namespace thunk
