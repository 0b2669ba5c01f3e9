#pragma once
// Holds the current mode and forwards level work to the mode generators. It takes the mode
// from onSwitchMode, subscribed at its creation so it runs before the rules of play; every
// launch starts in Meditation.
#include "engine/scene/Component.h"
#include "play/GameMode.h"

namespace thunk {

class Generator : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  GameMode GetGeneratorMode() const { return mode; }
  void SwitchMode(GameMode newMode);

  GameMode mode = GameMode::Meditation;
};

}  // namespace thunk
