/*
 * Takes a box from whole to broken under weapon sticks, blasts and bullets. Init looks up the
 * colliders, models and effect once; while enabled, the box listens to onNewThrust and turns a
 * stick on one of its own colliders into a Break with the weapon's weight as damage. Break lowers
 * health, swaps or hides the models, and scores; Restart brings back the whole model and full
 * health. The damage, ownership and points helpers are free functions, so other code can call them
 * too.
 */
#include "modes/boom/BoomBoxControl.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "play/GamePlayModule.h"

namespace thunk {

float BoomDamage(float damage) {
  // Against a health of 2, a roll of 1 leaves 1 and cracks the box, while a 3 leaves -1 and breaks
  // it at once.
  if (damage != 2) return damage;
  return engine::Random::Main().Range(0, 2) == 0 ? 1.0f : 3.0f;
}

bool BoomOwns(const std::vector<engine::Collider*>& colliders, const engine::Collider* col) {
  return col && std::find(colliders.begin(), colliders.end(), col) != colliders.end();
}

void BoomPoints(engine::GameObject* at) {
  GameManager* gm = ServiceProvider::GameManager();
  if (!gm || !gm->gamePlayModule) return;
  gm->gamePlayModule->BoomSpawnPoints(10, at ? at->GetTransform().Position() : engine::Vector3{});
}

void BoomBoxControl::Awake() {
  boxStage = BoxStage::Full;
  health = 2;
  Init();
}

void BoomBoxControl::Init() {
  // Awake and Restart both come here; whichever runs first does the lookup, so a box can be
  // restarted before its Awake.
  if (inited) return;
  thisTransform = &GetTransform();
  childColliders.clear();
  GetGameObject().GetComponentsInChildren(childColliders, true);
  children.clear();
  for (engine::Transform* child : thisTransform->Children()) children.push_back(&child->GetGameObject());
  // The effect is found by position alone: the first child of the first child of children[2].
  // Without it particles stays null and PlayEffect does nothing.
  if (children.size() > 2 && children[2]->GetTransform().ChildCount() > 0) {
    engine::Transform* holder = children[2]->GetTransform().GetChild(0);
    if (holder->ChildCount() > 0) particles = holder->GetChild(0)->GetGameObject().GetComponent<engine::ParticleSystem>();
  }
  inited = true;
}

void BoomBoxControl::OnEnable() { EventManager::onNewThrust.Add(this, &BoomBoxControl::OnNewThrust); }
void BoomBoxControl::OnDisable() { EventManager::onNewThrust.Remove(this, &BoomBoxControl::OnNewThrust); }

void BoomBoxControl::OnNewThrust(engine::Collider* col, bool) {
  // The event reaches each enabled box, so a stick on anything else is dropped here.
  if (!BoomOwns(childColliders, col)) return;
  GameManager* gm = ServiceProvider::GameManager();
  const int damage = gm && gm->gamePlayModule ? gm->gamePlayModule->GetKnifeWeightDamage() : 1;
  Break(static_cast<float>(damage), col);
}

void BoomBoxControl::Points(engine::GameObject* at) { BoomPoints(at); }

void BoomBoxControl::PlayEffect(engine::GameObject* origin) {
  if (!particles || !origin) return;
  if (engine::Transform* holder = particles->GetTransform().Parent()) {
    holder->SetPosition(origin->GetTransform().Position());
    holder->SetRotation(origin->GetTransform().Rotation());
  }
  particles->Play();
}

void BoomBoxControl::Break(float damage, engine::Collider* col) {
  if (children.size() < 2) return;
  damage = BoomDamage(damage);
  health -= damage;
  engine::GameObject* whole = children[0];
  engine::GameObject* broken = children[1];
  if (health > 0) {
    // The broken model takes over the whole one's current position, so the swap shows no jump.
    broken->GetTransform().SetPosition(whole->GetTransform().Position());
    whole->SetActive(false);
    broken->SetActive(true);
    boxStage = BoxStage::Broked;
    Points(damage == kBlastDamage || damage == kBulletDamage ? whole : nullptr);
    PlayEffect(whole);
    return;
  }
  whole->SetActive(false);
  broken->SetActive(false);
  engine::GameObject* origin = nullptr;
  switch (boxStage) {
    case BoxStage::Broked:
      Points(damage == kBlastDamage ? broken : nullptr);
      origin = broken;
      break;
    case BoxStage::Full:
      Points(damage == kBlastDamage ? whole : nullptr);
      origin = whole;
      break;
    case BoxStage::Crached: EventManager::KnifeNeedFall(); return;
  }
  if (!col) {
    StopParticles();
    return;
  }
  PlayEffect(origin);
  boxStage = BoxStage::Crached;
  EventManager::KnifeNeedFall();
}

void BoomBoxControl::Restart() {
  boxStage = BoxStage::Full;
  health = 2;
  Init();
  if (children.size() < 2) return;
  children[0]->SetActive(true);
  children[1]->SetActive(false);
}

void BoomBoxControl::BulletBreak() {
  // A bullet counts only against a whole box; once the stage has moved on it is ignored.
  if (boxStage == BoxStage::Full) Break(kBulletDamage, nullptr);
}

void BoomBoxControl::StopParticles() {
  if (!particles) return;
  particles->Stop(true);
  particles->Clear();
}

void BoomBoxControl::ResetStages() {
  boxStage = BoxStage::Full;
  health = 2;
}

}  // namespace thunk
