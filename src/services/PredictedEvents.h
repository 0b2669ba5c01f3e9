#pragma once
// Sends the predicted rewarded-video target once per profile, when a remote fetch says so.
#include "engine/object/Component.h"

namespace thunk {

class GameManager;

class PredictedEvents : public engine::Component {
 public:
  std::string TypeName() const override { return "PredictedEvents"; }
  void Awake() override;
  void OnDestroy() override;
  void CheckNeedSendPredictedEvents();

 private:
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
