#pragma once
// The onboarding of tests: counts the hooks play calls, in order.
#include <algorithm>
#include <string>
#include <vector>

#include "screens/FirstDateModule.h"

namespace test {

class RecordingFirstDateModule : public thunk::FirstDateModule {
 public:
  void KnifeSwiped() override { hooks.emplace_back("swiped"); }
  void KnifeThrusted() override { hooks.emplace_back("thrusted"); }
  void KnifeFailed() override { hooks.emplace_back("failed"); }
  void ComboGoldRushSuccess() override { hooks.emplace_back("rushSuccess"); }
  void ComboGoldRushCongrats() override { hooks.emplace_back("rushCongrats"); }
  // Puts the onboarding in a state the start would not keep (24 to 31 finish at start).
  void ForceState(thunk::FirstDateState state) {
    state_ = state;
    stateKnown_ = true;
  }
  int Count(const std::string& hook) const { return static_cast<int>(std::count(hooks.begin(), hooks.end(), hook)); }
  std::vector<std::string> hooks;
};

}  // namespace test
