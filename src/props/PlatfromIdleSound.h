#pragma once
// A platform's idle sound: its audio source plays only while the player's sound setting is on.
#include "engine/object/Component.h"

namespace engine {
class AudioSource;
}

namespace thunk {

class GameManager;

class PlatfromIdleSound : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::AudioSource* aSource = nullptr;
  GameManager* gameManager = nullptr;
};

}  // namespace thunk
