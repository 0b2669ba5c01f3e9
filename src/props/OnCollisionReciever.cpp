#include "props/OnCollisionReciever.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "modes/trees/DroneControl.h"

namespace thunk {

void OnCollisionReciever::OnCollisionEnter(const engine::Collision& collision) {
  if (!reciever || collision.ContactCount() == 0) return;
  const engine::ContactPoint& contact = collision.GetContact(0);
  // The relay's own collider: the one of the contact that belongs to this object.
  engine::Collider* own = contact.thisCollider;
  if (own && &own->GetGameObject() != &GetGameObject()) own = contact.otherCollider;
  reciever->SetCollision(own);
}

}  // namespace thunk
