/*
 * Turns thrusts, blasts and bullets into the visible stages of a breakable shelf by switching
 * ready-made child objects on and off. A thrust reaches Break through the onNewThrust event while
 * the shelf is enabled, and a bullet comes in through BulletBreak. In Break, health decides
 * whether a hit cracks the shelf or goes further, and shelfStage then decides where the pieces
 * appear and what later hits do to them. Init must have found the children first, since Break does
 * nothing without them.
 */
#include "modes/boom/BoomShelfControl.h"

#include "core/EventManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "modes/boom/BoomBoxControl.h"
#include "play/GamePlayModule.h"
#include "progression/DailyQuestsControl.h"

namespace thunk {

void BoomShelfControl::Awake() {
  shelfStage = ShelfStage::Full;
  health = 2;
  Init();
}

void BoomShelfControl::Init() {
  // Awake and Restart both come here, so whichever runs first does the lookup and later calls cost
  // nothing.
  if (inited) return;
  thisTransform = &GetTransform();
  childColliders.clear();
  // Inactive children are included, because the broken shelf and the pieces stay hidden until a
  // hit shows them.
  GetGameObject().GetComponentsInChildren(childColliders, true);
  children.clear();
  for (engine::Transform* child : thisTransform->Children()) children.push_back(&child->GetGameObject());
  // With fewer than five children inited stays false, which keeps Break, Restart and
  // SetBasePositions from indexing past the end.
  if (children.size() < 5) return;
  particles.clear();
  // A set without a child leaves a null entry, so the indexes given to EmitParticles still follow
  // the order of the sets.
  for (engine::Transform* set : children[4]->GetTransform().Children())
    particles.push_back(set->ChildCount() > 0 ? set->GetChild(0)->GetGameObject().GetComponent<engine::ParticleSystem>()
                                              : nullptr);
  inited = true;
}

void BoomShelfControl::OnEnable() { EventManager::onNewThrust.Add(this, &BoomShelfControl::OnNewThrust); }
void BoomShelfControl::OnDisable() { EventManager::onNewThrust.Remove(this, &BoomShelfControl::OnNewThrust); }

void BoomShelfControl::OnNewThrust(engine::Collider* col, bool) {
  if (!BoomOwns(childColliders, col)) return;
  GameManager* gm = ServiceProvider::GameManager();
  const int damage = gm && gm->gamePlayModule ? gm->gamePlayModule->GetKnifeWeightDamage() : 1;
  Break(static_cast<float>(damage), col);
}

void BoomShelfControl::MoveTo(engine::GameObject* part, engine::GameObject* to) {
  part->GetTransform().SetPosition(to->GetTransform().Position());
  part->GetTransform().SetRotation(to->GetTransform().Rotation());
}

void BoomShelfControl::EmitParticles(int baseIndex, int setIndex) {
  if (baseIndex < 0 || baseIndex >= static_cast<int>(particles.size()) || !particles[static_cast<size_t>(baseIndex)])
    return;
  if (setIndex < 0 || setIndex >= static_cast<int>(children.size())) return;
  engine::ParticleSystem* system = particles[static_cast<size_t>(baseIndex)];
  if (engine::Transform* holder = system->GetTransform().Parent()) {
    holder->SetPosition(children[static_cast<size_t>(setIndex)]->GetTransform().Position());
    holder->SetRotation(children[static_cast<size_t>(setIndex)]->GetTransform().Rotation());
  }
  system->Play();
}

// With an adjusted damage of 1, health goes 2, 1, 0, -1: the first hit shows the broken shelf, the
// second splits it and the third removes the piece that was hit. A blast of 10 takes health
// straight to -8, so a full shelf splits at once. Health is not raised again until a reset, so
// hits after the split go to the switch.
void BoomShelfControl::Break(float damage, engine::Collider* col) {
  if (!inited) return;
  damage = BoomDamage(damage);
  health -= damage;
  engine::GameObject* whole = children[0];
  engine::GameObject* broken = children[1];
  engine::GameObject* first = children[2];
  engine::GameObject* second = children[3];
  const bool remote = damage == kBlastDamage || damage == kBulletDamage;
  if (health > 0) {
    // The broken shelf takes over the pose the whole one has now, before the swap, so the change
    // does not make it jump.
    MoveTo(broken, whole);
    whole->SetActive(false);
    broken->SetActive(true);
    EmitParticles(0, 0);
    shelfStage = ShelfStage::Broked;
    BoomPoints(remote ? whole : nullptr);
    return;
  }
  whole->SetActive(false);
  broken->SetActive(false);
  int origin = 0;
  switch (shelfStage) {
    case ShelfStage::Crached:
    case ShelfStage::Destroy:
      BoomPoints(remote ? first : nullptr);
      shelfStage = ShelfStage::Destroy;
      // A bullet has no collider to tell the pieces apart, so it removes both.
      if (damage == kBulletDamage) {
        first->SetActive(false);
        second->SetActive(false);
        EmitParticles(1, 2);
        EmitParticles(2, 3);
      } else if (col) {
        engine::GameObject* piece = &col->GetGameObject();
        piece->SetActive(false);
        if (piece == first) {
          EmitParticles(1, 2);
        } else {
          EmitParticles(2, 3);
        }
        // Sent just for hits with a collider, where a weapon is stuck in the part that disappears.
        EventManager::KnifeNeedFall();
      } else {
        StopParticles();
      }
      return;
    case ShelfStage::Broked:
      // The pieces start from the broken shelf here and from the whole one in the Full case, as
      // that is the part that was last in view.
      MoveTo(first, broken);
      MoveTo(second, broken);
      first->SetActive(true);
      second->SetActive(true);
      BoomPoints(remote ? broken : nullptr);
      origin = 1;
      break;
    case ShelfStage::Full:
      MoveTo(first, whole);
      MoveTo(second, whole);
      first->SetActive(true);
      second->SetActive(true);
      BoomPoints(remote ? whole : nullptr);
      origin = 0;
      break;
  }
  shelfStage = ShelfStage::Crached;
  if (col) {
    EmitParticles(0, origin);
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->BoomBoard();
    EventManager::KnifeNeedFall();
  } else {
    StopParticles();
  }
}

void BoomShelfControl::Restart() {
  shelfStage = ShelfStage::Full;
  health = 2;
  Init();
  if (!inited) return;
  children[0]->SetActive(true);
  children[1]->SetActive(false);
  children[2]->SetActive(false);
  children[3]->SetActive(false);
}

void BoomShelfControl::BulletBreak() {
  // Shelves in the Broked and Destroy stages ignore bullets.
  if (shelfStage == ShelfStage::Full || shelfStage == ShelfStage::Crached) Break(kBulletDamage, nullptr);
}

void BoomShelfControl::StopParticles() {
  for (engine::ParticleSystem* system : particles) {
    if (!system) continue;
    system->Stop(true);
    system->Clear();
  }
}

void BoomShelfControl::ResetStages() {
  shelfStage = ShelfStage::Full;
  health = 2;
}

void BoomShelfControl::SetBasePositions() {
  if (!inited) return;
  // Copies positions only; the parts keep their own rotation until MoveTo sets it.
  for (int i = 1; i <= 3; ++i) children[static_cast<size_t>(i)]->GetTransform().SetPosition(children[0]->GetTransform().Position());
}

}  // namespace thunk
