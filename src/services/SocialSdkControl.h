#pragma once
// Initialises the social-network service and reports app activation at start and on every
// resume from a pause.
#include "engine/object/Component.h"

namespace thunk {

class SocialSdkControl : public engine::Component {
 public:
  std::string TypeName() const override { return "SocialSdkControl"; }
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  enum class Init { Waiting, Done, Failed };
  Init init_ = Init::Waiting;
};

}  // namespace thunk
