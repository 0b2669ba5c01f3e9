#pragma once
// The shadow knife: 2.2 s after a stick or a loss it puffs away (sound, smoke, then its
// renderers hidden) and comes back with a puff on the next swipe. Once thrown it keeps
// vanishing after every landing until a mode switch or deactivation. The Fight opponent
// drives its own copy through IKnivesActions.
#include <vector>

#include "engine/base/Object.h"
#include "engine/tasks/Task.h"
#include "play/weapons/IKnivesActions.h"
#include "play/weapons/WeaponPart.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace thunk {

class ShadowKnifeControl : public WeaponPart, public IKnivesActions {
 public:
  void OnKnifeSwiped(float& value) override;
  void OnGameOver(engine::Collider* col) override;
  void OnSwitchMode(GameMode mode) override;
  void OnRestart() override {}
  void OnKnifeThrusted(engine::Vector3 pos, bool newThrust) override;
  void OnKnifeTarget(int&) override {}

  std::string TypeName() const override { return "ShadowKnifeControl"; }

  // Set in the scene.
  engine::Ref<engine::ParticleSystem> particlesExit;
  engine::Ref<engine::ParticleSystem> particlesEnter;

  bool ready = false;
  bool Hidden() const;

 protected:
  void Init() override;
  void Bind(bool on) override;
  void Deactivated() override;

 private:
  void StartInvis();
  void Show();
  engine::Task Invis();

  // The weapon's look: every mesh renderer of the object and its children.
  std::vector<engine::MeshRenderer*> renderers_;
  engine::WaitForSeconds wait3s{2};  // named for its old length; it waits 2 s
  engine::WaitForSeconds wait02s{0.2};
  engine::TaskHandle invisTask_;
};

}  // namespace thunk
