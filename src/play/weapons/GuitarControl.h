#pragma once
// The guitar takes over the music: its first swipe with music on plays the guitar theme in
// place of the main theme (remembered through a golden rush) and strums its strings; a loss,
// a mode switch or another weapon gives the main theme back and forgets the wish.
#include "play/weapons/WeaponPart.h"

namespace engine {
class Animator;
}

namespace thunk {

class SoundController;

class GuitarControl : public WeaponPart {
 public:
  void OnKnifeSwiped(float& value);
  void OnGameOver(engine::Collider* col);
  void OnSwitchMode(GameMode mode);
  void OnKnifeThrusted(engine::Vector3, bool) {}
  void ResetGuitar();
  std::string TypeName() const override { return "GuitarControl"; }

  SoundController* soundController = nullptr;
  engine::Animator* animator = nullptr;

 protected:
  void Init() override;
  void Bind(bool on) override;
  void Deactivated() override { ResetGuitar(); }
};

}  // namespace thunk
