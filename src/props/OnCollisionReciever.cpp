#include "props/OnCollisionReciever.h"

#include "engine/physics/Collision.h"
#include "modes/trees/DroneControl.h"

namespace thunk {

void OnCollisionReciever::OnCollisionEnter(const engine::Collision& collision) {
  if (reciever && !collision.contacts.empty()) reciever->SetCollision(collision.contacts.front().thisCollider);
}

}  // namespace thunk
