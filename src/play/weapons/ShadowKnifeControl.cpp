/*
 * Hides and shows a weapon's renderers in step with the game's events. A landing or a loss starts
 * one delayed hiding task, and a swipe or a mode switch cancels it, so two countdowns do not
 * overlap. The ready flag, set by a swipe and cleared by a mode switch or deactivation, decides
 * whether that task may start.
 */
#include "play/weapons/ShadowKnifeControl.h"

#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace thunk {

namespace {
constexpr int kPuffParticles = 20;
}

void ShadowKnifeControl::Init() { GetGameObject().GetComponentsInChildren(renderers_, true); }

void ShadowKnifeControl::Bind(bool on) {
  BindOne(EventManager::onKnifeSwiped, this, &ShadowKnifeControl::OnKnifeSwiped, on);
  BindOne(EventManager::onGameOver, this, &ShadowKnifeControl::OnGameOver, on);
  BindOne(EventManager::onKnifeThrusted, this, &ShadowKnifeControl::OnKnifeThrusted, on);
  BindOne(EventManager::onSwitchMode, this, &ShadowKnifeControl::OnSwitchMode, on);
}

// The first renderer speaks for the whole list, since Show and Invis set them alike; an empty list
// counts as not hidden.
bool ShadowKnifeControl::Hidden() const { return !renderers_.empty() && renderers_.front()->Hidden(); }

void ShadowKnifeControl::Show() {
  for (engine::MeshRenderer* r : renderers_) r->SetHidden(false);
}

void ShadowKnifeControl::OnKnifeSwiped(float&) {
  StopTask(invisTask_);
  if (Hidden()) {
    if (particlesEnter) particlesEnter->Emit(kPuffParticles);
    Show();
  }
  ready = true;
}

void ShadowKnifeControl::OnKnifeThrusted(engine::Vector3, bool) { StartInvis(); }
void ShadowKnifeControl::OnGameOver(engine::Collider*) { StartInvis(); }

void ShadowKnifeControl::StartInvis() {
  // Stopping first restarts the wait: a second landing 1 s after the first hides the knife 3.2 s
  // after the first.
  StopTask(invisTask_);
  if (ready) invisTask_ = StartTask(Invis());
}

engine::Task ShadowKnifeControl::Invis() {
  co_await wait3s;
  SoundManager::Play("rikiPuf");
  if (particlesExit) particlesExit->Emit(kPuffParticles);
  // A swipe in this gap cancels the hiding and, as the renderers are still shown, emits no entry
  // puff.
  co_await wait02s;
  for (engine::MeshRenderer* r : renderers_) r->SetHidden(true);
}

void ShadowKnifeControl::OnSwitchMode(GameMode) {
  StopTask(invisTask_);
  Show();
  ready = false;
}

void ShadowKnifeControl::Deactivated() {
  Show();
  ready = false;
}

}  // namespace thunk
