#pragma once
// The cask platform's add-on: rocks and creaks while idle, falls silent once a weapon sticks
// into it or is put on it, and rocks again when the row reuses its platform. Its sound plays
// only while the player's sound setting is on.
#include "play/BasePlatformAdd.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;

class RaceCaskControl : public BasePlatformAdd {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ResetAdd() override;

  void OnNewThrust(engine::Collider* col, bool newPlatform);
  void OnFirstGeneration(engine::Transform* spawn);

  // Taken at creation: its own animator and audio source, its first child and that child's
  // collider (the one a weapon lands on).
  engine::Animator* anim = nullptr;
  engine::AudioSource* aSource = nullptr;
  engine::Transform* colliderTransform = nullptr;
  engine::Collider* thisCollider = nullptr;
  GameManager* gameManager = nullptr;

 private:
  bool SoundOn() const;
  void Silence();
};

}  // namespace thunk
