/*
 * Awake settles which collider counts as the platform's surface, and while enabled NewThrust plays
 * the sound for hits on that one only; an empty key keeps it silent.
 */
#include "play/PlatformThrustSound.h"

#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "engine/physics/Collider.h"
#include "engine/object/GameObject.h"

namespace thunk {

void PlatformThrustSound::Awake() {
  engine::Transform& t = GetTransform();
  if (t.ChildCount() > 0) {
    colliderTransform = t.GetChild(0);
    thisCollider = colliderTransform->GetGameObject().GetComponent<engine::Collider>();
  }
  // Also catches a first child without a collider, whose lookup has just left thisCollider null.
  if (!thisCollider) thisCollider = GetComponent<engine::Collider>();
}

void PlatformThrustSound::OnEnable() { EventManager::onNewThrust.Add(this, &PlatformThrustSound::NewThrust); }
void PlatformThrustSound::OnDisable() { EventManager::onNewThrust.Remove(this, &PlatformThrustSound::NewThrust); }

void PlatformThrustSound::NewThrust(engine::Collider* col, bool) {
  if (col && col == thisCollider && !soundKey.empty()) SoundManager::Play(soundKey);
}

}  // namespace thunk
