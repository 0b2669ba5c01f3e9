/*
 * Turns weapon hits on the figure's two side colliders into either a fall or a coin. OnEnable
 * calls ResetAdd, which restores the pose, hides the coins and draws a new count; OnCollisionEnter
 * then tells the sides apart, and PopCoin works through the pool in child order.
 */
#include "props/MarioControl.h"

#include "core/SoundManager.h"
#include "engine/animation/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "progression/DailyQuestsControl.h"

namespace thunk {

namespace {
bool IsWeaponPart(const engine::Collider* c) {
  return c && (c->CompareTag("Blade") || c->CompareTag("NonHitBlade") || c->CompareTag("Handle"));
}
}  // namespace

void MarioControl::Awake() { Init(); }

void MarioControl::OnEnable() { ResetAdd(); }

void MarioControl::Init() {
  // The pose is recorded once, before any fall; a second run from a later reset would take the
  // fallen pose as the set-up one.
  if (inited) return;
  animator = GetComponent<engine::Animator>();
  thisRig = GetComponent<engine::Rigidbody>();
  thisTransform = &GetTransform();
  setUpPosition = thisTransform->LocalPosition();
  setUpRotation = thisTransform->LocalRotation();
  inited = true;
}

// The figure stands again in the pose it was set up in, not where it fell to.
void MarioControl::ResetAdd() {
  Init();
  // Stops a waiting Unpause, which could otherwise end a pause that belongs to the new round.
  StopAllTasks();
  engine::Vector3 p = setUpPosition;
  p.z = 0;
  thisTransform->SetLocalPosition(p);
  thisTransform->SetLocalRotation(setUpRotation);
  if (thisRig) thisRig->SetIsKinematic(true);
  const int coins = coinsPool ? coinsPool->ChildCount() : 0;
  for (int i = 0; i < coins; ++i) {
    engine::Transform* coin = coinsPool->GetChild(i);
    coin->SetLocalPosition({});
    coin->SetLocalRotation(engine::Quaternion::Identity());
    coin->GetGameObject().SetActive(false);
  }
  // Range leaves out its upper bound for integers, hence the + 1: three coins in the pool give a
  // count from 1 to 3.
  coinsCount = coins > 0 ? engine::Random::Main().Range(1, coins + 1) : 0;
  indexCoin = 0;
  pause = false;
}

// Only a weapon part counts: a figure knocked over onto the floor neither counts the quest
// nor pops a coin.
void MarioControl::OnCollisionEnter(const engine::Collision& collision) {
  if (!IsWeaponPart(collision.collider) || collision.contacts.empty()) return;
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->RaceMario();
  const engine::Collider* own = collision.contacts.front().thisCollider;
  if (own == left) {
    if (animator) animator->SetTrigger("left");
    if (thisRig) thisRig->SetIsKinematic(false);
    SoundManager::Play("marioLeft");
  } else if (own == right && !pause) {
    if (animator) animator->SetTrigger("right");
    // Blocks further right-side hits; when a coin pops, Unpause lifts the block a second later.
    pause = true;
    PopCoin();
  }
}

void MarioControl::PopCoin() {
  if (coinsCount <= 0) {
    SoundManager::Play("marioLeft");
    return;
  }
  SoundManager::Play("marioRight");
  if (coinsPool && indexCoin < coinsPool->ChildCount()) coinsPool->GetChild(indexCoin)->GetGameObject().SetActive(true);
  --coinsCount;
  ++indexCoin;
  StartTask(Unpause());
}

engine::Task MarioControl::Unpause() {
  co_await engine::WaitForSeconds(1);
  pause = false;
}

}  // namespace thunk
