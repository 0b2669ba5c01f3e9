/*
 * Shakes the grass and plays a sound when something enters its trigger, then ignores further
 * entries until canVibrate is set again, as OnEnable does.
 */
#include "props/GrassControll.h"

#include "engine/object/GameObject.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "engine/physics/Collider.h"

namespace thunk {

void GrassControll::Awake() {
  curveLenght = curve.LastKeyTime();
  canVibrate = true;
}

void GrassControll::OnEnable() {
  canVibrate = true;
  EventManager::onRestart.Add(this, &GrassControll::Restart);
}

void GrassControll::OnDisable() { EventManager::onRestart.Remove(this, &GrassControll::Restart); }

void GrassControll::OnTriggerEnter(engine::Collider& other) {
  // The two excluded tags do not use up the shake.
  if (!canVibrate || other.CompareTag("TurnTrigger") || other.CompareTag("GameOverTrigger")) return;
  SoundManager::Play("leafsFall");
  canVibrate = false;
  shake.Start(*this, curve, curveLenght, {1, 1, 0});
}

}  // namespace thunk
