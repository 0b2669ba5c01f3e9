/*
 * Asks BoomGeneration for the explosion either when something touches the trigger or when a
 * repeating check, running while the object is enabled, finds it pushed too far along z.
 */
#include "modes/boom/BoomTNTControl.h"

#include "core/hub/ServiceProvider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "modes/boom/BoomGeneration.h"

namespace thunk {

void BoomTNTControl::Awake() {
  thisTransform = &GetTransform();
  boomGeneration = ServiceProvider::BoomGeneration();
}

void BoomTNTControl::OnEnable() { checkTask_ = StartTask(CheckPosition()); }

void BoomTNTControl::OnDisable() { StopTask(checkTask_); }

engine::Task BoomTNTControl::CheckPosition() {
  while (true) {
    const float z = thisTransform->Position().z;
    // The limits themselves count: z of 1.5 or -1.5 explodes, while 1.4 waits another second.
    if (z >= explosionOffset || z <= -explosionOffset) {
      if (boomGeneration) boomGeneration->Explosion();
      co_return;
    }
    co_await engine::WaitForSeconds(1);
  }
}

void BoomTNTControl::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("TurnTrigger")) return;
  if (boomGeneration) boomGeneration->Explosion();
}

}  // namespace thunk
