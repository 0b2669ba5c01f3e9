/*
 * Takes the chest from hanging to burst and back. Awake records the hanging pose and the rest
 * positions of the pieces; a knife hit may switch the hinges off, a contact with the floor swaps
 * the chest for its pieces, and a timed task puts them away. Two flags carry the state: broken
 * means that the chest must be hung again, open that the burst has happened. OnRestart clears
 * both, and acts only while broken is set.
 */
#include "modes/target/TargetChestControl.h"

#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU9.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "play/GamePlayModule.h"
#include "progression/DailyQuestsControl.h"

namespace thunk {

namespace {
constexpr int kChestHit = 8;
}

void TargetChestControl::Awake() {
  thisTransform_ = &GetTransform();
  thisRig_ = GetComponent<engine::Rigidbody>();
  anim_ = GetComponent<engine::Animator>();
  render_ = GetGameObject().GetComponentInChildren<engine::Renderer>(true);
  collider_ = GetComponent<engine::Collider>();
  gameManager_ = ServiceProvider::GameManager();
  startPos_ = thisTransform_->LocalPosition();
  spawnPos_ = startPos_ + engine::Vector3{0, 0, 1};
  startRot_ = thisTransform_->LocalRotation();
  if (parts)
    for (engine::Transform* piece : parts->GetTransform().Children()) partPositions_.push_back(piece->LocalPosition());
}

void TargetChestControl::OnEnable() {
  EventManager::onKnifeTarget.Add(this, &TargetChestControl::OnKnifeTarget);
  EventManager::onRestart.Add(this, &TargetChestControl::OnRestart);
  broken = true;  // hang it afresh
  OnRestart();
}

void TargetChestControl::OnDisable() {
  EventManager::onKnifeTarget.Remove(this, &TargetChestControl::OnKnifeTarget);
  EventManager::onRestart.Remove(this, &TargetChestControl::OnRestart);
  // A chest hidden in the middle of a burst gets its pieces back now, without the waits in
  // PartsExit.
  ResetParts();
}

void TargetChestControl::OnRestart() {
  if (!broken) return;
  if (anim_) anim_->SetTrigger("reset");
  thisTransform_->SetLocalRotation(startRot_);
  thisTransform_->SetLocalPosition(startPos_);
  if (thisRig_) {
    thisRig_->SetVelocity({0, 0, 0});
    thisRig_->SetIsKinematic(false);
  }
  // The hinges come on while the chest stands in its recorded pose with no velocity; the shift to
  // spawnPos_ follows.
  for (engine::HingeJoint* hinge : {leftHinge, rightHinge})
    if (hinge) hinge->SetEnabled(true);
  thisTransform_->SetLocalPosition(spawnPos_);
  if (collider_) collider_->SetEnabled(true);
  if (render_) render_->SetEnabled(true);
  broken = open = false;
  if (chestParticlesGo) chestParticlesGo->SetActive(true);
}

void TargetChestControl::OnKnifeTarget(int&) {
  // Hanging comes before the count is checked, so the hit after a drop restores the chest whatever
  // its number in the series.
  if (broken) OnRestart();
  GamePlayModule* play = gameManager_ ? gameManager_->gamePlayModule.Get() : nullptr;
  if (!play || play->TargetAttempt() != kChestHit) return;
  for (engine::HingeJoint* hinge : {leftHinge, rightHinge})
    if (hinge) hinge->SetEnabled(false);
  SoundManager::Play("targetChestFall");
  broken = true;
  if (gameManager_->pdCollector) gameManager_->DataU9().targetBoxReceived += 1;
  gameManager_->TargetSessionBoxReceived += 1;
  if (anim_) anim_->SetTrigger("idle");
}

void TargetChestControl::OnCollisionEnter(const engine::Collision& collision) {
  // The open flag lets one burst, and so one prize, through per hanging; other contacts fall to
  // the rattle below.
  if (collision.collider && collision.collider->GetGameObject().CompareTag("GameOverTrigger") && !open) {
    if (anim_) anim_->SetTrigger("open");
    open = true;
    if (particles) particles->Play();
    if (thisRig_) thisRig_->SetIsKinematic(true);
    if (collider_) collider_->SetEnabled(false);
    if (render_) render_->SetEnabled(false);
    if (parts) {
      // The pieces appear at the mean x of the contacts, with their own y and z kept: contacts at
      // 1, 2 and 6 give 9 / 3 = 3. With no contacts the chest's own x is used, which also avoids a
      // division by zero.
      float x = 0;
      const int n = collision.ContactCount();
      for (int i = 0; i < n; ++i) x += collision.GetContact(i).point.x;
      engine::Vector3 p = parts->GetTransform().Position();
      parts->GetTransform().SetPosition({n > 0 ? x / static_cast<float>(n) : thisTransform_->Position().x, p.y, p.z});
      parts->SetActive(true);
      const engine::Vector3 centre = parts->GetTransform().Position();
      for (engine::Transform* piece : parts->GetTransform().Children())
        if (auto* body = piece->GetGameObject().GetComponent<engine::Rigidbody>())
          body->AddExplosionForce(10000, centre, 10);
    }
    if (chestParticlesGo) chestParticlesGo->SetActive(false);
    StartTask(PartsExit());
    // The default 50 with a multiplier of 2 pays 100; without a game manager the multiplier is 1.
    int prize = chestCost * (gameManager_ ? gameManager_->GetProfessionalClubCoinsMultiplier() : 1);
    EventManager::GetPrize(prize);
    return;
  }
  SoundManager::Play("chestKnifeAttack");
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->TargetChestKick();
}

// Two seconds after the burst the pieces lose their colliders and can sink through the floor; one
// second later, at 3 s, ResetParts hides them and turns the colliders on again.
engine::Task TargetChestControl::PartsExit() {
  co_await engine::WaitForSeconds(2);
  if (parts)
    for (engine::Transform* piece : parts->GetTransform().Children())
      if (auto* col = piece->GetGameObject().GetComponent<engine::Collider>()) col->SetEnabled(false);
  co_await engine::WaitForSeconds(1);
  ResetParts();
}

void TargetChestControl::ResetParts() {
  if (!parts) return;
  parts->SetActive(false);
  auto& pieces = parts->GetTransform().Children();
  // Pieces and recorded positions are paired by child index, so the order of the children must
  // stay as it was in Awake; the second bound stops at the shorter list.
  for (size_t i = 0; i < pieces.size() && i < partPositions_.size(); ++i) {
    pieces[i]->SetLocalPosition(partPositions_[i]);
    pieces[i]->SetLocalRotation(engine::Quaternion::Identity());
    if (auto* col = pieces[i]->GetGameObject().GetComponent<engine::Collider>()) col->SetEnabled(true);
    if (auto* body = pieces[i]->GetGameObject().GetComponent<engine::Rigidbody>()) body->SetVelocity({0, 0, 0});
  }
}

}  // namespace thunk
