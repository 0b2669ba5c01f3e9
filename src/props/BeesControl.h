#pragma once
// A bees' nest that falls when something strikes it and lets everything through from then
// on. It hangs again only when it is shown 30 s or more after the last fall of any nest;
// that time is kept in the player records as a UTC instant.
#include "engine/object/Component.h"

namespace engine {
class Animator;
class BoxCollider;
}  // namespace engine

namespace thunk {

class GameManager;

class BeesControl : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override { Init(); }
  void OnCollisionEnter(const engine::Collision&) override { BeginFall(); }
  void Init();
  bool IsFall() const { return isFall; }

  // Set in the scene: the bees, shown while the nest hangs.
  engine::Transform* particles = nullptr;

 private:
  void BeginFall();

  static constexpr double beesFallSpan = 30;
  GameManager* gm = nullptr;
  engine::Animator* animator = nullptr;
  engine::BoxCollider* boxCollider = nullptr;
  bool isFall = false;
};

}  // namespace thunk
