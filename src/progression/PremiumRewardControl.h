#pragma once
// The premium daily reward.
#include "engine/object/Component.h"

namespace thunk {

class PremiumRewardControl : public engine::Component {
 public:
  // Opens the daily premium notice; its OK button pays the coins. No notice is built yet.
  virtual void SetPremiumDailyRewardNotify() {}
};

}  // namespace thunk
