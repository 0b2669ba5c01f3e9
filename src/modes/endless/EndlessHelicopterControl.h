#pragma once
// A helicopter on an Endless platform: it hovers up and down between heights drawn for each
// placement and, struck once, drops with a kick and a spin. It hovers again only when its
// platform is reused.
#include "engine/animation/AnimationCurve.h"
#include "engine/tasks/Task.h"
#include "modes/LevelDraws.h"
#include "play/BasePlatformAdd.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace thunk {

class GameManager;
class ParticlesManager;

class EndlessHelicopterControl : public BasePlatformAdd {
 public:
  void Awake() override { Init(); }
  void OnEnable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void ResetAdd() override;

  void Init();
  void SetSettings();

  // Set in the scene.
  engine::AnimationCurve moveCurve;
  engine::GameObject* helicopterFallParticlesGo = nullptr;
  engine::GameObject* shadow = nullptr;
  LevelDraws* draws = &LevelDraws::Engine();

  float startY = 0;
  float endY = 0;
  bool kickedHelicopter = false;
  bool inited = false;

 private:
  engine::Task Move();
  bool SoundOn() const;

  engine::Transform* movedTransform_ = nullptr;
  GameManager* gameManager_ = nullptr;
  ParticlesManager* particlesManager_ = nullptr;
  engine::Animator* animator_ = nullptr;
  engine::AudioSource* aSource_ = nullptr;
  engine::Rigidbody* helicopterRig_ = nullptr;
  engine::TaskHandle hover_;
};

}  // namespace thunk
