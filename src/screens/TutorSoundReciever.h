#pragma once
// Sound events of the step tutorial's hint animations. ButtonWave keeps one looped wave:
// a second wave stops the first before keeping its own link, and the kept loop stops when
// the receiver is disabled or destroyed, so no loop outlives its hint.
#include <optional>
#include <string>

#include "engine/object/Component.h"

namespace thunk {

class TutorSoundReciever : public engine::Component {
 public:
  void OnDisable() override;
  void OnDestroy() override;

  void ButtonWave();
  void StopButtonWave();
  void BuyNewKnives();
  void TryNextModes();
  void CollectCombo();
  void ShopFirst();
  void ShopSecond();
  void ShopThird();
  void Swipe();
  void Tap();

  std::string TypeName() const override { return "TutorSoundReciever"; }

  std::optional<int> buttonWaveSoundLink;
};

}  // namespace thunk
