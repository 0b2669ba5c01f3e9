#pragma once
// The onboarding of tests: counts the hooks play calls, in order, and moves the state as the
// real one does.
#include <algorithm>
#include <string>
#include <vector>

#include "screens/FirstDateModule.h"

namespace test {

class RecordingFirstDateModule : public thunk::FirstDateModule {
 public:
  void KnifeSwiped() override {
    hooks.emplace_back("swiped");
    FirstDateModule::KnifeSwiped();
  }
  void KnifeThrusted() override {
    hooks.emplace_back("thrusted");
    FirstDateModule::KnifeThrusted();
  }
  void KnifeFailed() override {
    hooks.emplace_back("failed");
    FirstDateModule::KnifeFailed();
  }
  void ComboGoldRushSuccess() override {
    hooks.emplace_back("rushSuccess");
    FirstDateModule::ComboGoldRushSuccess();
  }
  void ComboGoldRushCongrats() override {
    hooks.emplace_back("rushCongrats");
    FirstDateModule::ComboGoldRushCongrats();
  }
  // Puts the onboarding in a state the start would not keep (24 to 31 finish at start).
  void ForceState(thunk::FirstDateState state) {
    state_ = state;
    stateKnown_ = true;
  }
  int Count(const std::string& hook) const { return static_cast<int>(std::count(hooks.begin(), hooks.end(), hook)); }
  std::vector<std::string> hooks;
};

}  // namespace test
