#include "play/PlatformControl.h"

#include "core/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/object/GameObject.h"
#include "play/BasePlatformAdd.h"

namespace thunk {

void PlatformControl::Awake() {
  if (!anim) anim = GetComponent<engine::Animator>();
  thisGo = &GetGameObject();
  // The add-on on the platform itself, else the first one it carries (a figure, a wheel).
  if (resetAdd) baseAdd = GetComponent<BasePlatformAdd>();
  if (resetAdd && !baseAdd) baseAdd = GetGameObject().GetComponentInChildren<BasePlatformAdd>(true);
  // Room for the player's weapon and the Fight opponent, so sharing a platform takes no memory.
  inside_.reserve(2);
}

void PlatformControl::OnEnable() { EventManager::onKnifeThrusted.Add(this, &PlatformControl::KnifeThrusted); }
void PlatformControl::OnDisable() {
  EventManager::onKnifeThrusted.Remove(this, &PlatformControl::KnifeThrusted);
  inside_.clear();  // a disabled platform hears no exits
}

void PlatformControl::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("HeightTrigger")) return;
  std::erase_if(inside_, [](const Inside& i) { return !i.collider; });
  for (Inside& i : inside_)
    if (i.collider == &other) {
      ++i.count;
      return;
    }
  inside_.push_back({&other, 1});
}

void PlatformControl::OnTriggerExit(engine::Collider& other) {
  // Any weapon's height trigger; each weapon checks that it is its own.
  if (!other.CompareTag("HeightTrigger")) return;
  for (auto it = inside_.begin(); it != inside_.end(); ++it)
    if (it->collider == &other) {
      if (--it->count > 0) return;  // left the surface, still inside the volume
      inside_.erase(it);
      break;
    }
  EventManager::KnifeForced(&other);
}

void PlatformControl::KnifeThrusted(engine::Vector3, bool) {
  if (thisGo && thisGo->ActiveInHierarchy() && playAnim && anim) anim->SetTrigger("Action");
}

void PlatformControl::ResetAdd() {
  if (resetAdd && baseAdd) baseAdd->ResetAdd();
}

}  // namespace thunk
