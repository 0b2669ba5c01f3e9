/*
 * Passes the exit of a part tagged "TurnTrigger" on to EventManager and ignores other colliders.
 */
#include "play/TurnTrigger.h"

#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"

namespace thunk {

void TurnTrigger::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("TurnTrigger")) EventManager::KnifeTurned();
}

}  // namespace thunk
