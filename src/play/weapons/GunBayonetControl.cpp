/*
 * Turns a strong swipe into a delayed shot with timed effects. OnKnifeSwiped starts Animate, which
 * triggers the animation; the animation's event returns through ReceiveAnimationEvent to Fire,
 * which shows both effects and starts a timed hide for each. The three tasks have a handle each,
 * and the old task is stopped before its successor starts.
 */
#include "play/weapons/GunBayonetControl.h"

#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace thunk {

void GunBayonetControl::Init() {
  animator = GetComponent<engine::Animator>();
  rig = GetComponentInParent<engine::Rigidbody>(true);
}

void GunBayonetControl::OnEnable() {
  if (animator) animator->SetTrigger("reset");
  WeaponPart::OnEnable();
}

void GunBayonetControl::Bind(bool on) { BindOne(EventManager::onKnifeSwiped, this, &GunBayonetControl::OnKnifeSwiped, on); }

void GunBayonetControl::OnKnifeSwiped(float& value) {
  // The swipe must be above animStep; one of exactly that value does not fire.
  if (value <= animStep || Mode() != GameMode::Meditation) return;
  StopTask(animateTask_);
  animateTask_ = StartTask(Animate());
}

// The swipe is heard before the impulse: the rifle first waits to rise, then fires as it
// stops rising.
engine::Task GunBayonetControl::Animate() {
  // In the frame of the swipe a resting rifle still reads a y velocity of 0, so without this wait
  // the loop below would end at once and the shot would come on the ground.
  co_await engine::NextFrame();
  while (rig && rig->Velocity().y > 0) co_await engine::NextFrame();
  if (animator) animator->SetTrigger("fire");
}

void GunBayonetControl::Fire() {
  ShowParticles(particlesGo.Get(), false);
  ShowParticles(cartridgesParticlesGo.Get(), false);
  ShowParticles(particlesGo.Get(), true);
  ShowParticles(cartridgesParticlesGo.Get(), true);
  SoundManager::Play(fireSound);
  // An older hide left running would cut the new effect short: with a shot 0.6 seconds after the
  // last, the flash would go after 0.4 seconds instead of 1.
  StopTask(hideFlashTask_);
  StopTask(hideCartridgeTask_);
  hideFlashTask_ = StartTask(HideAfter(particlesGo.Get(), wait1s));
  hideCartridgeTask_ = StartTask(HideAfter(cartridgesParticlesGo.Get(), wait2s));
}

engine::Task GunBayonetControl::HideAfter(engine::GameObject* object, engine::WaitForSeconds& wait) {
  co_await wait;
  ShowParticles(object, false);
}

bool GunBayonetControl::ReceiveAnimationEvent(const engine::AnimationEvent& e) {
  static const engine::AnimationEventTable<GunBayonetControl> table{{"Fire", &GunBayonetControl::Fire}};
  return table.Call(*this, e);
}

void GunBayonetControl::Deactivated() {
  ShowParticles(particlesGo.Get(), false);
  ShowParticles(cartridgesParticlesGo.Get(), false);
}

}  // namespace thunk
