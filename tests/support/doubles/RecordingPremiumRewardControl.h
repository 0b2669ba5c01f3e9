#pragma once
// The premium daily reward of tests: counts the notices opened; none stays open.
#include "progression/PremiumRewardControl.h"

namespace test {

class RecordingPremiumRewardControl : public thunk::PremiumRewardControl {
 public:
  void SetPremiumDailyRewardNotify() override { ++notices; }
  bool NoticeShown() const override { return false; }
  int notices = 0;
};

}  // namespace test
