/*
 * Flies one rocket at a time from the rack to the level and blows it up there. The button starts a
 * stocked rocket and LaunchFreeRocket the free one, and both run the Launch task, which climbs
 * along a curve, jumps to the attack pose and flies on until OnTriggerEnter sets activated. The
 * blast then goes to the breakables and bodies that BoomGeneration lists. available blocks the
 * button during a launch, and the saved stock is lowered only after the blast.
 */
#include "modes/boom/RocketsControl.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "core/records/PlayerDataU7.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Time.h"
#include "modes/boom/BoomGeneration.h"
#include "modes/boom/IBoomCrashedObjects.h"
#include "progression/DailyQuestsControl.h"

namespace thunk {

void RocketsControl::Awake() {
  rocketAnimator = GetGameObject().GetComponent<engine::Animator>();
  gameManager = ServiceProvider::GameManager();
  boomGeneration = ServiceProvider::BoomGeneration();
  // The time of the last key is how long the climb lasts.
  rocketLaunchCurveLength = rocketLaunchCurve.LastKeyTime();
  for (Rocket& rocket : rockets)
    if (rocket.rocketTr) rocket.defaultPos = rocket.rocketTr->LocalPosition();
}

void RocketsControl::OnEnable() { EnableRockets(); }

// Leaves the rack ready for another launch. A stocked rocket stopped before its blast is not
// charged, and EnableRockets puts it back in its place on the next enable.
void RocketsControl::OnDisable() {
  activated = false;
  available = true;
  flying = -1;
  if (rocketAnimator) rocketAnimator->SetEnabled(true);
  for (Rocket& rocket : rockets)
    if (rocket.rocketParticles) rocket.rocketParticles->Stop();
  StopTask(launchTask_);
}

int RocketsControl::RocketCount() const {
  // Limited to the rack, so a saved 5 with three rockets reads as 3; without a GameManager the
  // stock is 0.
  const int stock = gameManager ? gameManager->DataU7().boomRocketsCount : 0;
  return std::clamp(stock, 0, static_cast<int>(rockets.size()));
}

void RocketsControl::SetRocketCount(int value) {
  if (gameManager) gameManager->DataU7().boomRocketsCount = std::clamp(value, 0, static_cast<int>(rockets.size()));
}

int RocketsControl::ShownRockets() const {
  int n = 0;
  for (const Rocket& rocket : rockets) n += rocket.rocketTr && rocket.rocketTr->GetGameObject().ActiveSelf();
  return n;
}

void RocketsControl::EnableRockets() {
  // A stock saved above the rack reads as the whole rack.
  if (gameManager && gameManager->DataU7().boomRocketsCount > static_cast<int>(rockets.size())) SetRocketCount(RocketCount());
  const int stock = RocketCount();
  // An empty stock shows the full rack: with three rockets, a stock of 2 shows the first two and a
  // stock of 0 shows all three.
  const int shown = stock > 0 ? stock : static_cast<int>(rockets.size());
  for (size_t i = 0; i < rockets.size(); ++i) {
    if (!rockets[i].rocketTr) continue;
    rockets[i].rocketTr->GetGameObject().SetActive(static_cast<int>(i) < shown);
    rockets[i].rocketTr->SetLocalPosition(rockets[i].defaultPos);
  }
}

void RocketsControl::OnPointerDown(engine::PointerEventData&) {
  if (buttonAnimator) buttonAnimator->SetTrigger("Action");
  if (RocketCount() > 0) SoundManager::Play("rocketLaunchButton");
}

void RocketsControl::OnPointerUp(engine::PointerEventData&) {
  if (available && RocketCount() > 0) Start(false);
}

void RocketsControl::LaunchFreeRocket() { Start(true); }

void RocketsControl::Start(bool free) {
  // Only one launch may drive the rack, so a task still running is stopped first.
  StopTask(launchTask_);
  launchTask_ = StartTask(Launch(free));
}

void RocketsControl::OnTriggerEnter(engine::Collider& other) {
  // These tags mark triggers the rocket has to pass through without exploding.
  if (other.CompareTag("TurnTrigger") || other.CompareTag("GameOverTrigger")) return;
  activated = true;
}

engine::Task RocketsControl::Launch(bool free) {
  if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->BoomRocket();
  available = false;
  if (rocketAnimator) rocketAnimator->SetEnabled(false);
  int index;
  if (free) {
    co_await engine::WaitForSeconds(1);
    index = static_cast<int>(rockets.size()) - 1;
  } else {
    // The highest rocket shown: a stock of 2 launches index 1.
    index = RocketCount() - 1;
  }
  if (index < 0 || index >= static_cast<int>(rockets.size()) || !rockets[static_cast<size_t>(index)].rocketTr) {
    available = true;
    co_return;
  }
  Rocket& rocket = rockets[static_cast<size_t>(index)];
  engine::Transform& tr = *rocket.rocketTr;
  tr.GetGameObject().SetActive(true);
  flying = index;
  if (rocket.rocketParticles) rocket.rocketParticles->Play();
  SoundManager::Play("rocketLaunch");
  const double start = engine::Time::Now();
  while (engine::Time::Now() - start <= rocketLaunchCurveLength) {
    co_await engine::NextFrame();
    const float t = static_cast<float>(engine::Time::Now() - start);
    // The curve gives a speed, not a height. Multiplying by the frame time keeps the climb the
    // same at different frame rates, so a curve value of 0.5 moves at 0.5 * 70 = 35 units per
    // second.
    tr.Translate(tr.Up() * (rocketLaunchCurve.Evaluate(t) * static_cast<float>(engine::Time::DeltaTime()) * deltaTimeFix));
  }
  if (rocketAttackPositionTr) {
    // Local values are copied, so the rocket matches the marker only if both have parents with the
    // same pose and scale.
    tr.SetLocalPosition(rocketAttackPositionTr->LocalPosition());
    tr.SetLocalRotation(rocketAttackPositionTr->LocalRotation());
  }
  SoundManager::Play("rocketFly");
  // Contacts during the climb may already have set this; without the reset the rocket would
  // explode at the attack pose.
  activated = false;
  while (!activated) {
    co_await engine::NextFrame();
    tr.Translate(tr.Up() * (rocketAttackSpeed * static_cast<float>(engine::Time::DeltaTime()) * deltaTimeFix));
  }
  SoundManager::Play("tntExplosion");
  // Kept now because both the push and the explosion effect need the point of impact, and the
  // rocket is hidden in between.
  const engine::Vector3 at = tr.Position();
  if (boomGeneration) {
    // A copy: a break may not change the list, but the blast must not depend on it.
    for (IBoomCrashedObjects* crashed : boomGeneration->GetCurrentCrashedObjects()) crashed->BulletBreak();
    // The push follows the breaks, so bodies that a break has just hidden are skipped and those it
    // has just shown are thrown.
    for (const BoomObject& object : boomGeneration->GetCurrentBoomObjects())
      for (engine::Rigidbody* body : object.rigidbodys)
        if (body->GetGameObject().ActiveInHierarchy())
          body->AddExplosionForce(explosionForce, at, explosionRadius, explosionUpwardsModifier);
  }
  if (rocket.rocketParticles) rocket.rocketParticles->Stop();
  tr.GetGameObject().SetActive(false);
  flying = -1;
  if (boomGeneration) boomGeneration->BoomEffects();
  if (explosionParticles) {
    explosionParticles->GetTransform().SetPosition(at);
    explosionParticles->Play();
  }
  if (rocketAnimator) rocketAnimator->SetEnabled(true);
  activated = false;
  available = true;
  // The free rocket leaves the stock as it was.
  if (free) {
    // Nothing else decides a round whose last attempt is gone: wait for rest again.
    if (boomGeneration) boomGeneration->FreeRocketFlown();
    launchTask_ = {};
    co_return;
  }
  // The rocket hidden above is the one this takes off: from a stock of 3, index 2 is gone and
  // indexes 0 and 1 stay shown.
  SetRocketCount(RocketCount() - 1);
  // After the last stocked rocket the rack gets a second to go down before EnableRockets shows it
  // full again, so the refill happens between the two animations.
  if (RocketCount() == 0) {
    if (rocketAnimator) rocketAnimator->SetTrigger("Down");
    co_await engine::WaitForSeconds(1);
    EnableRockets();
    if (rocketAnimator) rocketAnimator->SetTrigger("Up");
  }
  launchTask_ = {};
}

}  // namespace thunk
