/*
 * Moves a drone up and down along a curve until something hits it, then hands it to physics to
 * fall. kickedHelicopter separates the two states: while it is set, OnEnable starts no hover and
 * further collisions are ignored. ResetAdd looks up the components on first use, undoes the fall
 * and puts the drone back into its hovering state.
 */
#include "modes/endless/EndlessHelicopterControl.h"

#include "core/SoundClipOf.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU1.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "play/ParticlesManager.h"
#include "progression/DailyQuestsControl.h"

namespace thunk {

void EndlessHelicopterControl::Init() {
  if (inited) return;
  gameManager_ = ServiceProvider::GameManager();
  particlesManager_ = ServiceProvider::ParticlesManager();
  helicopterRig_ = GetComponent<engine::Rigidbody>();
  aSource_ = GetComponent<engine::AudioSource>();
  if (aSource_ && !aSource_->Clip()) aSource_->SetClip(SoundClipOf("droneEngine"));
  animator_ = GetComponent<engine::Animator>();
  movedTransform_ = &GetTransform();
  inited = true;
}

bool EndlessHelicopterControl::SoundOn() const {
  return gameManager_ && gameManager_->pdCollector && gameManager_->DataU1().sound;
}

void EndlessHelicopterControl::SetSettings() {
  // The two ranges do not overlap, so the start height is below the end height whatever is drawn.
  startY = static_cast<float>(draws->Range(0, 30));
  endY = static_cast<float>(draws->Range(40, 70));
  if (aSource_) aSource_->SetEnabled(SoundOn());
}

void EndlessHelicopterControl::OnEnable() {
  if (kickedHelicopter) return;
  SetSettings();
  // The old hover is stopped first, or two loops would both set the height each frame.
  StopTask(hover_);
  hover_ = StartTask(Move());
}

// Uses movedTransform_, so Init has to have run before. Time counts from the start of this hover;
// with heights 10 and 50, a curve value of 0.5 gives 30.
engine::Task EndlessHelicopterControl::Move() {
  const double began = engine::Time::Now();
  for (;;) {
    const float t = static_cast<float>(engine::Time::Now() - began);
    const float y = startY + (endY - startY) * moveCurve.Evaluate(t);
    movedTransform_->SetPosition({movedTransform_->Position().x, y, 0});
    co_await engine::NextFrame();
  }
}

void EndlessHelicopterControl::OnCollisionEnter(const engine::Collision&) {
  if (kickedHelicopter) return;
  kickedHelicopter = true;
  SoundManager::Play("droneAction");
  SoundManager::Play("droneFalls");
  if (particlesManager_ && helicopterFallParticlesGo) {
    helicopterFallParticlesGo->GetTransform().SetPosition(movedTransform_->Position());
    particlesManager_->EmitSystem(helicopterFallParticlesGo, true);
  }
  // The hover sets the position every frame and would hold the drone up against the fall.
  StopTask(hover_);
  if (animator_) animator_->SetEnabled(false);
  if (aSource_) aSource_->SetEnabled(false);
  if (helicopterRig_) {
    // A kinematic body does not respond to forces, so this comes before the push and the spin.
    // VelocityChange makes both independent of mass.
    helicopterRig_->SetIsKinematic(false);
    helicopterRig_->AddForce({static_cast<float>(draws->Range(-50, 50)), 0, 0}, engine::ForceMode::VelocityChange);
    helicopterRig_->AddTorque({0, static_cast<float>(draws->Range(-10, 10)), 0}, engine::ForceMode::VelocityChange);
  }
  if (shadow) shadow->SetActive(false);
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->ArcadeHelicopterKick();
}

void EndlessHelicopterControl::ResetAdd() {
  Init();
  SetSettings();
  if (helicopterRig_) {
    // The speed of the last fall is cleared while the body can still move freely, before it
    // becomes kinematic again.
    helicopterRig_->SetVelocity({0, 0, 0});
    helicopterRig_->SetAngularVelocity({0, 0, 0});
    helicopterRig_->SetIsKinematic(true);
  }
  kickedHelicopter = false;
  movedTransform_->SetLocalPosition({0, 0, 0});
  movedTransform_->SetLocalRotation(engine::Quaternion::Identity());
  if (shadow) shadow->SetActive(true);
  if (animator_) animator_->SetEnabled(true);
  StopTask(hover_);
  // A hidden drone waits for OnEnable, which can start the hover now that the kicked flag is
  // clear.
  if (GetGameObject().ActiveInHierarchy()) hover_ = StartTask(Move());
}

}  // namespace thunk
