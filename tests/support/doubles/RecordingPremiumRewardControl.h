#pragma once
// The premium daily reward of tests: counts the notices opened.
#include "progression/PremiumRewardControl.h"

namespace test {

class RecordingPremiumRewardControl : public thunk::PremiumRewardControl {
 public:
  void SetPremiumDailyRewardNotify() override { ++notices; }
  int notices = 0;
};

}  // namespace test
