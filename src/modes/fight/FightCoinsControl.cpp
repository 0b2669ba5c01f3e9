/*
 * Takes a coin on its first touch by a weapon part and plays the outcome in tasks. Fly and Grow
 * run side by side for the player's layer, Shrink alone for any other. Each samples its curve by
 * the time since it began; Fly and Shrink finish by hiding the object, while Grow only scales it.
 * OnEnable makes the coin free again at full scale.
 */
#include "modes/fight/FightCoinsControl.h"

#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "play/GamePlayModule.h"
#include "progression/DailyQuestsControl.h"

namespace thunk {

void FightCoinsControl::Awake() {
  gm = ServiceProvider::GameManager();
  thisTransform = &GetTransform();
  // The effect is found by position, so it must stay the coin's second child.
  if (engine::Transform* second = thisTransform->GetChild(1)) takeEffect = &second->GetGameObject();
  moveCurveLenght = moveCurve.LastKeyTime();
  scaleCurveLenght = scaleCurve.LastKeyTime();
  mpScaleCurveLenght = mpScaleCurve.LastKeyTime();
  if (auto* renderer = GetComponentInChildren<engine::Renderer>(true)) renderer->sortingOrder = 1;
}

void FightCoinsControl::OnEnable() {
  taken = false;
  thisTransform->SetLocalScale(engine::Vector3::One());
}

void FightCoinsControl::OnDisable() {
  if (takeEffect) takeEffect->SetActive(false);
}

void FightCoinsControl::OnTriggerEnter(engine::Collider& other) {
  // A weapon can touch with several tagged colliders; without this check each contact could start
  // another flight and payment.
  if (taken) return;
  if (!other.CompareTag("Blade") && !other.CompareTag("NonHitBlade") && !other.CompareTag("Handle")) return;
  taken = true;
  if (takeEffect) takeEffect->SetActive(true);
  SoundManager::Play("coinUp");
  if (other.GetGameObject().layer == kPlayerLayer) {
    StartTask(Fly());
    StartTask(Grow());
    if (DailyQuestsControl* quests = DailyQuestsControl::Instance()) quests->FightCoins();
  } else {
    StartTask(Shrink());
  }
}

engine::Task FightCoinsControl::Fly() {
  const engine::Vector3 start = thisTransform->Position();
  const double t0 = engine::Time::Now();
  // The time is tested before the wait, so one sample falls just past the curve's length before
  // the loop ends.
  while (engine::Time::Now() - t0 <= moveCurveLenght) {
    co_await engine::NextFrame();
    const float t = static_cast<float>(engine::Time::Now() - t0);
    // Read on each frame, so the coin follows a target that moves; with no target it stays in
    // place.
    const engine::Vector3 to = targetMoveTransform ? targetMoveTransform->Position() : start;
    thisTransform->SetPosition(engine::Vector3::Lerp(start, to, moveCurve.Evaluate(t)));
  }
  if (gm) {
    const GamePlayModule* play = gm->gamePlayModule.Get();
    // A cost of 2 with multipliers 3 and 2 pays 12. The payment precedes hiding the coin, since
    // hiding it ends its tasks.
    const int amount = cost * (play ? play->GetKnifeCoinsMultiplier() : 1) * gm->GetProfessionalClubCoinsMultiplier();
    paid += amount;
    gm->SetMoney(amount);
  }
  GetGameObject().SetActive(false);
}

engine::Task FightCoinsControl::Grow() {
  const engine::Vector3 start = thisTransform->LocalScale();
  const double t0 = engine::Time::Now();
  while (engine::Time::Now() - t0 <= scaleCurveLenght) {
    co_await engine::NextFrame();
    const float t = static_cast<float>(engine::Time::Now() - t0);
    // At the default factor a coin of scale 1 reaches 1.6 when the curve gives 1.
    thisTransform->SetLocalScale(engine::Vector3::Lerp(start, start * scaleFactor, scaleCurve.Evaluate(t)));
  }
}

engine::Task FightCoinsControl::Shrink() {
  const engine::Vector3 start = thisTransform->LocalScale();
  const double t0 = engine::Time::Now();
  while (engine::Time::Now() - t0 <= mpScaleCurveLenght) {
    co_await engine::NextFrame();
    const float t = static_cast<float>(engine::Time::Now() - t0);
    // Unclamped: the curve may overshoot past zero and back.
    const float k = mpScaleCurve.Evaluate(t);
    // A k of 0 keeps the full size, 1 gives zero, and 1.1 gives -0.1 of the starting scale.
    thisTransform->SetLocalScale(start * (1 - k));
  }
  GetGameObject().SetActive(false);
}

}  // namespace thunk
