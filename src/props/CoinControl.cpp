/*
 * Runs a coin from touch to payment. The first weapon part to touch it sets taken, counts towards
 * the daily quests and starts two tasks side by side: Swell for the size and Fly for the movement.
 * Only Fly leads on to Pay, which passes on the money and then gives the coin back to its owner.
 * OnEnable resets the coin for its next use.
 */
#include "props/CoinControl.h"

#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "modes/endless/EndlessGeneration.h"
#include "modes/race/RaceGeneration.h"
#include "modes/trees/DroneControl.h"
#include "play/GamePlayModule.h"
#include "progression/DailyQuestsControl.h"

namespace thunk {

namespace {
bool IsWeaponPart(const engine::Collider& c) {
  return c.CompareTag("Blade") || c.CompareTag("NonHitBlade") || c.CompareTag("Handle");
}
}  // namespace

void CoinControl::Awake() {
  gm = ServiceProvider::GameManager();
  // Only the owner matching coinsType is looked up; the other pointers stay null.
  switch (coinsType) {
    case CoinsType::Race: raceGenerator = ServiceProvider::RaceGeneration(); break;
    case CoinsType::Trees: droneControl = ServiceProvider::DroneControl(); break;
    case CoinsType::Endless: endlessGeneration = ServiceProvider::EndlessGeneration(); break;
    case CoinsType::Fight: break;
  }
  thisTransform = &GetTransform();
  // The effect object must be the coin's second child.
  if (engine::Transform* second = thisTransform->GetChild(1)) particles = &second->GetGameObject();
  moveCurveLenght = moveCurve.LastKeyTime();
  scaleCurveLenght = scaleCurve.LastKeyTime();
  if (auto* renderer = GetComponentInChildren<engine::Renderer>(true)) renderer->sortingOrder = 1;
}

void CoinControl::OnEnable() {
  taken = false;
  // Swell grows from the current scale, so without this reset a reused coin would swell from 1.5
  // to 2.25 at the default factor.
  thisTransform->SetLocalScale(engine::Vector3::One());
}

void CoinControl::OnDisable() {
  if (particles) particles->SetActive(false);
}

void CoinControl::OnTriggerEnter(engine::Collider& other) {
  if (taken || !IsWeaponPart(other)) return;
  // Set before anything else, so a weapon with several colliders collects the coin once.
  taken = true;
  if (particles) particles->SetActive(true);
  SoundManager::Play("coinUp");
  StartTask(Swell());
  StartTask(Fly());
  DailyQuestsControl* quests = DailyQuestsControl::Instance();
  // The tasks have already started, so the coin still pays when there are no quests.
  if (!quests) return;
  switch (coinsType) {
    case CoinsType::Endless: quests->ArcadeCoins(); break;
    case CoinsType::Trees: quests->ClimbCoins(); break;
    case CoinsType::Race: quests->RaceCoins(); break;
    case CoinsType::Fight: break;
  }
}

engine::Task CoinControl::Swell() {
  const engine::Vector3 start = thisTransform->LocalScale();
  const engine::Vector3 end = start * scaleFactor;
  const double t0 = engine::Time::Now();
  // The time is tested before the wait, so the last step reads the curve at or past its end and
  // the coin reaches its final size.
  while (engine::Time::Now() - t0 <= scaleCurveLenght) {
    co_await engine::NextFrame();
    const float t = static_cast<float>(engine::Time::Now() - t0);
    thisTransform->SetLocalScale(engine::Vector3::Lerp(start, end, scaleCurve.Evaluate(t)));
  }
}

engine::Task CoinControl::Fly() {
  const engine::Vector3 start = thisTransform->Position();
  const double t0 = engine::Time::Now();
  while (engine::Time::Now() - t0 <= moveCurveLenght) {
    co_await engine::NextFrame();
    const float t = static_cast<float>(engine::Time::Now() - t0);
    // Read again each frame, so the coin follows a moving target. Without a target it stays in
    // place and still pays when the time is up.
    const engine::Transform* target = targetMoveTransform;
    const engine::Vector3 to = target ? target->Position() : start;
    thisTransform->SetPosition(engine::Vector3::Lerp(start, to, moveCurve.Evaluate(t)));
  }
  Pay();
}

void CoinControl::Pay() {
  if (gm) {
    const GamePlayModule* play = gm->gamePlayModule.Get();
    const int weapon = play ? play->GetKnifeCoinsMultiplier() : 1;
    // A cost of 2 with a weapon multiplier of 3 and a club multiplier of 2 comes to 12. Without a
    // play module the weapon counts as 1.
    gm->SetMoney(cost * weapon * gm->GetProfessionalClubCoinsMultiplier());
  }
  engine::Transform* self = thisTransform;
  switch (coinsType) {
    case CoinsType::Endless:
      if (endlessGeneration) endlessGeneration->RemoveCoin(self);
      break;
    case CoinsType::Trees:
      if (droneControl) droneControl->RemoveCoin(self);
      break;
    case CoinsType::Race:
      if (raceGenerator) raceGenerator->RemoveCoin(self);
      break;
    case CoinsType::Fight:
      // Nothing takes a Fight coin back: it hides, so it cannot pay twice.
      GetGameObject().SetActive(false);
      break;
  }
}

}  // namespace thunk
