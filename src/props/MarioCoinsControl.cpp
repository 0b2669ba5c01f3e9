/*
 * Runs a collectable coin from first touch to payout. OnTriggerEnter sets taken and starts Fly, a
 * task that moves the coin in two stages over many frames, pays through the game manager and
 * deactivates the object; the next enabling clears taken, so the same object can be collected
 * again.
 */
#include "props/MarioCoinsControl.h"

#include "core/SoundManager.h"
#include "core/hub/GameManager.h"
#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "play/GamePlayModule.h"

namespace thunk {

void MarioCoinsControl::Awake() {
  gm = ServiceProvider::GameManager();
  thisTransform = &GetTransform();
  if (engine::Transform* second = thisTransform->GetChild(1)) particles = &second->GetGameObject();
  moveCurveLenght = moveCurve.LastKeyTime();
  if (auto* renderer = GetComponentInChildren<engine::Renderer>(true)) renderer->sortingOrder = 1;
}

void MarioCoinsControl::OnEnable() { taken = false; }

void MarioCoinsControl::OnDisable() {
  if (particles) particles->SetActive(false);
}

void MarioCoinsControl::OnTriggerEnter(engine::Collider&) {
  if (taken) return;
  taken = true;
  if (particles) particles->SetActive(true);
  SoundManager::Play("coinUp");
  StartTask(Fly());
}

engine::Task MarioCoinsControl::Fly() {
  // The rise: straight up by riseHeight.
  engine::Vector3 start = thisTransform->Position();
  double t0 = engine::Time::Now();
  while (engine::Time::Now() - t0 <= moveCurveLenght) {
    co_await engine::NextFrame();
    engine::Vector3 p = thisTransform->Position();
    // x and z are read back each frame and kept. With riseHeight 15 and a curve value of 0.5 the
    // coin stands 7.5 above its start.
    p.y = start.y + riseHeight * moveCurve.Evaluate(static_cast<float>(engine::Time::Now() - t0));
    thisTransform->SetPosition(p);
  }
  // The flight to the target, read anew every frame.
  start = thisTransform->Position();
  t0 = engine::Time::Now();
  while (engine::Time::Now() - t0 <= moveCurveLenght) {
    co_await engine::NextFrame();
    // Without a target the end equals the start, so the coin waits in place for the length of the
    // curve and then still pays.
    const engine::Vector3 to = targetMoveTransform ? targetMoveTransform->Position() : start;
    thisTransform->SetPosition(
        engine::Vector3::Lerp(start, to, moveCurve.Evaluate(static_cast<float>(engine::Time::Now() - t0))));
  }
  if (gm) {
    const GamePlayModule* play = gm->gamePlayModule.Get();
    // A cost of 2 with multipliers 3 and 2 passes 12; without a gameplay module its factor is 1.
    gm->SetMoney(cost * (play ? play->GetKnifeCoinsMultiplier() : 1) * gm->GetProfessionalClubCoinsMultiplier());
  }
  GetGameObject().SetActive(false);
}

}  // namespace thunk
