#pragma once
// The moving part of an Endless platform (its first child, tagged "EndlessMovedPlatform",
// carrying the collider the weapon lands on): it moves by its animation, stops while the
// weapon stands on it or is put on it, and moves again after a stick anywhere else.
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/object/Component.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;

class EndlessMovedPlatformControl : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

  void OnNewThrust(engine::Collider* col, bool newPlatform);
  void FirstGeneration(engine::Transform* spawn);
  // Called by the motion animation.
  void AnimationSound();

  engine::Animator* anim = nullptr;
  engine::Collider* curCollider = nullptr;
  engine::Transform* colliderTransform = nullptr;
  // Whether it moves now, for the dump and tests.
  bool moving = true;

 private:
  void SetMoving(bool on);
  bool SoundOn() const;

  engine::AudioSource* aSource_ = nullptr;
  GameManager* gameManager_ = nullptr;
};

}  // namespace thunk
